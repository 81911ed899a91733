/*
 * Shows a check list of materials and carries each check mark over to the Active flag of the
 * matching parts or sheets. The opener sets the target text, the matching list and its refill
 * function, then adds the lines. After that a changed box runs SetActive for its material and then
 * RefillTarget, so the view is rebuilt from flags that are already up to date.
 */
#include "Filtr_f.h"

#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "ScreenFit.h"

#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm5* Form5 = nullptr;

namespace {
const QString PartTarget = QStringLiteral("Formatka");
const QString SheetTarget = QStringLiteral("Arkusz");
} // namespace

TForm5::TForm5(QWidget* owner) : QDialog(owner, Qt::Tool | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Filtr wyświetlania formatek"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Zaznacz wszystko"));
    if (TLUM) {
        setWindowTitle(TLUM->Translate(125));
        SpeedButton2->setText(TLUM->Translate(126));
    }

    auto* bar = new QToolBar(this);
    bar->addWidget(SpeedButton2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(CheckListBox1, 1);
    ScreenFit::Resize(this, 260, 300);

    // This signal also fires when code changes an item, not just on a user's click, so the methods
    // that set check marks themselves block the list's signals meanwhile.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TForm5::CheckListBox1ClickCheck);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm5::SpeedButton2Click);
}

bool TForm5::AddMaterialLine(const QString& material, bool active) {
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (QString::compare(CheckListBox1->item(i)->text(), material, Qt::CaseInsensitive) == 0)
            return false;
    // Without the block, setting the check state would run the click handler, which rewrites the
    // flags and refills the view for every line added. The previous blocking state is put back
    // afterwards, so a caller that had already blocked the signals stays blocked.
    const bool blocked = CheckListBox1->blockSignals(true);
    auto* item = new QListWidgetItem(material, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(active ? Qt::Checked : Qt::Unchecked);
    CheckListBox1->blockSignals(blocked);
    return true;
}

void TForm5::SetActive(const QString& material, bool active) {
    if (FilterTarget == PartTarget && PartList) {
        for (formatka& part : PartList->Parts)
            if (part.Material == material) part.Active = active;
    } else if (FilterTarget == SheetTarget && SheetList) {
        for (arkusz& sheet : SheetList->Sheets)
            if (sheet.Material == material) sheet.Active = active;
    }
}

// Calling an empty std::function throws, so a refill that the opener did not set is skipped; the
// flags have been changed all the same.
void TForm5::RefillTarget() {
    if (FilterTarget == PartTarget && FillPartListView)
        FillPartListView();
    else if (FilterTarget == SheetTarget && FillSheetListView)
        FillSheetListView();
}

void TForm5::CheckListBox1ClickCheck(QListWidgetItem* item) {
    if (!item) return;
    CheckListBox1->setCurrentItem(item);
    SetActive(item->text(), item->checkState() == Qt::Checked);
    RefillTarget();
}

void TForm5::SpeedButton2Click() {
    // With signals blocked the handler does not run per item, so SetActive is called here directly
    // and the view is refilled once at the end: five unchecked materials cost one refill, not
    // five.
    const bool blocked = CheckListBox1->blockSignals(true);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        item->setCheckState(Qt::Checked);
        SetActive(item->text(), true);
    }
    CheckListBox1->blockSignals(blocked);
    RefillTarget();
}
