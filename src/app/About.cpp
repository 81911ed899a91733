/*
 * Shows a picture dialog that opens a web address when the picture is clicked. The constructor
 * first sets up a complete window with a drawn picture and a fixed title, then replaces the title
 * if a translator exists and the picture if a JPEG loads from the program folder.
 */
#include "About.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "WebAddress.h"

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

TAbout1* About1 = nullptr;

namespace {
// The built-in picture: the program's name on a plain ground.
QPixmap builtInPicture() {
    QPixmap picture(498, 313);
    picture.fill(QColor(236, 232, 222));
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(90, 60, 30));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Tarnik"));
    return picture;
}
} // namespace

TAbout1::TAbout1(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("About1"));
    setWindowTitle(QStringLiteral("O Programie (info grafika)"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(builtInPicture());
    // A QLabel has no clicked signal, so the dialog watches the label's events and eventFilter
    // calls Image1Click.
    Image1->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    setFixedSize(498, 313);
    if (TLUM) setWindowTitle(TLUM->Translate(94));
    const QString path = Folders::ProgramFolder() + QStringLiteral("tn4_about.jpg");
    QImage picture;
    // If the file is missing or does not load, the drawn picture and the 498 by 313 size stay.
    if (QFileInfo::exists(path) && picture.load(path, "JPG")) {
        Image1->setPixmap(QPixmap::fromImage(picture));
        setFixedSize(picture.size());
    }
}

void TAbout1::Image1Click() {
    // Without a translator the address is empty and the click does nothing.
    const QString address = TLUM ? TLUM->Translate(405) : QString();
    if (!address.isEmpty()) WebAddress::open(address);
}

bool TAbout1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) Image1Click();
    // The release is passed on to the base class, so handling the click does not consume the
    // event.
    return QDialog::eventFilter(watched, event);
}
