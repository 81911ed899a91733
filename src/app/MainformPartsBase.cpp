// The main window's entries of the parts base.

#include "MainformPartsBase.h"

#include "Mainform.h"

#include "stock/Magazyn_formatek.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

// PartListPopupMenu and Opcje1 must exist before this call. The form is the context of both
// connections, so the lambdas holding a reference to it are disconnected when it is destroyed.
void ConnectPartsBaseCommands(TForm1& form) {
    form.Dodajdobazy1 = new QAction(QStringLiteral("Dodaj do magazynu"), &form);
    form.Dodajdobazy1->setObjectName(QStringLiteral("Dodajdobazy1"));
    form.Dodajdobazy1->setVisible(false);
    form.PartListPopupMenu->addAction(form.Dodajdobazy1);
    QObject::connect(form.Dodajdobazy1, &QAction::triggered, &form,
                     [&form] { SendSelectedPartToPartsBase(form); });

    form.Bazaformatek1 = new QMenu(QStringLiteral("Baza formatek"), &form);
    form.Bazaformatek1->setObjectName(QStringLiteral("Bazaformatek1"));
    form.Poka1 = form.Bazaformatek1->addAction(QStringLiteral("Pokaz"));
    form.Poka1->setObjectName(QStringLiteral("Poka1"));
    form.Poka1->setCheckable(true);
    // A submenu is hidden through its menu action, which is the entry that addMenu puts into the
    // parent menu.
    form.Bazaformatek1->menuAction()->setVisible(false);
    form.Opcje1->addMenu(form.Bazaformatek1);
    QObject::connect(form.Poka1, &QAction::triggered, &form, [&form] { ShowOrHidePartsBase(form); });
}

void SendSelectedPartToPartsBase(TForm1& form) {
    if (!Form11 || !Form11->MagazynF) return;
    const QList<QTreeWidgetItem*> selected = form.ListaF->selectedItems();
    if (selected.isEmpty()) return;
    // Only one row is sent, the first in the selection, even when several are selected.
    const int index = selected.front()->data(0, ListViewRole::Data).toInt();
    if (index < 0 || index >= form.PartList.Count()) return;
    const formatka& part = form.PartList.Parts[size_t(index)];
    auto record = std::make_unique<TFormatkaM>();
    record->PartName = part.Name;
    record->Length = part.Length;
    record->Width = part.Width;
    // The base takes over ownership of the record.
    Form11->MagazynF->Add(std::move(record));
}

void ShowOrHidePartsBase(TForm1& form) {
    if (!Form11) return;
    if (form.Poka1->isChecked()) {
        // Closing the window by its own button or frame leaves the item
        // unchecked; the window is made after the main window, so the link
        // is made here, once.
        QObject::disconnect(Form11, &QDialog::finished, form.Poka1, nullptr);
        // Unchecking from code emits toggled but not triggered, so ShowOrHidePartsBase does not
        // run again. Hiding the window with hide() does not emit finished either, so the two
        // directions do not call each other.
        QObject::connect(Form11, &QDialog::finished, form.Poka1, [&form] { form.Poka1->setChecked(false); });
        Form11->show();
    } else
        Form11->hide();
}
