#include "PendingForms.h"

#include "Messages.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

TBazaDanych* BazaDanych = nullptr;
TMagazynWnd* MagazynWnd = nullptr;
TBaseView* BaseView = nullptr;
TFiltr_wielkosci* Filtr_wielkosci = nullptr;
TMagazynDod* MagazynDod = nullptr;
TForm14* Form14 = nullptr;
TForm8* Form8 = nullptr;
TForm11* Form11 = nullptr;
TForm16* Form16 = nullptr;
TForm17* Form17 = nullptr;
TFormImportSzaf* FormImportSzaf = nullptr;
TChangeMaterialsForm* ChangeMaterialsForm = nullptr;
TProjectsManagerForm* ProjectsManagerForm = nullptr;
TProjectNameDialog* ProjectNameDialog = nullptr;
TFormWydrukEtykietek* FormWydrukEtykietek = nullptr;

namespace {
// A small filled marker of the given colour.
QIcon marker(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker());
    painter.setBrush(colour);
    painter.drawEllipse(3, 3, 10, 10);
    return QIcon(pixmap);
}
} // namespace

TMagazynWnd::TMagazynWnd() {
    ListaA = new QTreeWidget(this);
    ListaA->setObjectName(QStringLiteral("ListaA"));
    ListaA->setColumnCount(0);
    ListaA1 = new QTreeWidget(this);
    ListaA1->setObjectName(QStringLiteral("ListaA1"));
    ListaA1->setColumnCount(0);
    ImageList1 = {QIcon(), marker(QColor(230, 160, 0)), marker(QColor(200, 30, 30))};
}

int TProjectsManagerForm::SaveCurrent() {
    return Messages::mrCancel;
}
