#include "Form_wybierzjezyk.h"

#include "AtomicFile.h"
#include "Messages.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TWybierzJezyk* WybierzJezyk = nullptr;

TWybierzJezyk::TWybierzJezyk(QWidget* parent)
    // A title and nothing else in the title bar: no close, minimise or
    // maximise button; OK is the only way out.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("WybierzJezyk"));
    setWindowTitle(QStringLiteral("Select language"));

    Label1 = new QLabel(QStringLiteral("Select default language :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Box = new QComboBox(this);
    Box->setObjectName(QStringLiteral("Box"));
    Box->setEditable(false);
    Box->addItems(languageItems());
    Box->setMinimumWidth(145);
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(Label1);
    layout->addWidget(Box);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    // A dialog of fixed size gets no maximise button from the window manager;
    // it is wide enough for its whole caption beside the title bar's icon and
    // buttons. The size is fixed here rather than by the layout, which would
    // fix it at the width of the controls alone.
    QFont title = font();
    title.setBold(true);
    const int captionWidth = std::max(177, QFontMetrics(title).horizontalAdvance(windowTitle()) + 120);
    setFixedSize(std::max(captionWidth, sizeHint().width()), sizeHint().height());
    setTabOrder(Box, okButton);

    connect(okButton, &QPushButton::clicked, this, &TWybierzJezyk::okButtonClick);
    FormCreate();
}

QStringList TWybierzJezyk::languageItems() {
    return {QStringLiteral("Polski"),   QStringLiteral("English"),  QStringLiteral("Czech"),
            QStringLiteral("German"),   QStringLiteral("Serb"),     QStringLiteral("Russian"),
            QStringLiteral("Croatian"), QStringLiteral("Hungarian")};
}

void TWybierzJezyk::FormCreate() {
    int index = -1;
    switch (QLocale().language()) {
    case QLocale::Polish:
        index = 0;
        break;
    case QLocale::English:
        index = 1;
        break;
    case QLocale::Czech:
        index = 2;
        break;
    case QLocale::German:
        index = 3;
        break;
    // One primary language on the system the program comes from.
    case QLocale::Serbian:
    case QLocale::Croatian:
    case QLocale::Bosnian:
        index = 4;
        break;
    case QLocale::Russian:
        index = 5;
        break;
    case QLocale::Hungarian:
        index = 7;
        break;
    default:
        break;
    }
    Box->setCurrentIndex(index);
}

QByteArray TWybierzJezyk::iniContent(int index) {
    // The names under lang4, lang8 and lang9 are not the items of the list;
    // readers use only the keys and their positions.
    static const char* const names[IniLanguageCount] = {"Polski",  "English", "Czech",    "German",
                                                        "Bosnian", "Russian", "Croatian", "Hungarian",
                                                        "Italian", "Spanish"};
    QByteArray content = "[jezyki]\n";
    content += "domyslny=lang" + QByteArray::number(index) + "\n";
    content += "ile=" + QByteArray::number(IniLanguageCount) + "\n";
    for (int n = 0; n < IniLanguageCount; ++n)
        content += "lang" + QByteArray::number(n) + "=" + names[n] + "\n";
    return content;
}

void TWybierzJezyk::okButtonClick() {
    ChosenIndex = Box->currentIndex();
    Written = AtomicFile::write(IniPath, iniContent(ChosenIndex));
    // The choice still holds for this run when it cannot be kept: the caller
    // uses it, and the dialog does not come back until the next start.
    if (!Written)
        Messages::error(QStringLiteral("Unable to write to %1").arg(IniPath), QStringLiteral("Error"));
    accept();
}
