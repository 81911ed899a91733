// The part and sheet list views of the main window.
#include "Mainform.h"

#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "PartListFile.h"
#include "stock/Magazynform.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <initializer_list>

namespace {

// Blue marks a list with hidden records. A call with false writes the application's own colour
// back, so it undoes an earlier call with true.
void setFilterColour(QToolButton* button, bool recordsHidden) {
    // Only the enabled looks take the colour: a disabled button (while a
    // modal box or a run holds the window) looks disabled.
    QPalette palette = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText,
                         recordsHidden ? QColor(Qt::blue)
                                       : QApplication::palette().color(group, QPalette::ButtonText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    button->setPalette(palette);
}

// Names and materials are read whole: a column narrower than its longest text
// grows to it (up to a limit); the material stands left under its header.
void widenToContents(QTreeWidget* view, std::initializer_list<int> columns) {
    // The widths are measured in the view's font. Only the rows' texts count, not the header's,
    // and a column that is already wider is left alone.
    const QFontMetrics metrics(view->font());
    for (const int column : columns) {
        int wanted = 0;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            wanted = std::max(wanted, metrics.horizontalAdvance(view->topLevelItem(i)->text(column)));
        // Room for the cell's margins.
        wanted = std::min(wanted + 2 * metrics.averageCharWidth() + 8, 360);
        if (view->columnWidth(column) < wanted) view->setColumnWidth(column, wanted);
    }
}

// Gives null when nothing is selected, which callers must check.
QTreeWidgetItem* firstSelected(const QTreeWidget* view) {
    const QList<QTreeWidgetItem*> selected = view->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// An empty image of the state images' size: a row without a state image is
// as high as one with, so that rows do not move under the mouse when images
// come and go.
const QIcon& noStateImage() {
    // Built at the first call and shared by the rows afterwards. A QPixmap needs the running
    // application, so this must not become a constant made at start-up.
    static const QIcon blank = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        return QIcon(pixmap);
    }();
    return blank;
}

// The number is stored in the row even when no picture can be shown for it. A negative number, one
// past the end of the image list, an empty picture or no stock window all give the blank icon.
void setStateImage(QTreeWidgetItem* row, int image) {
    row->setData(0, ListViewRole::StateImage, image);
    QIcon icon = noStateImage();
    if (image >= 0 && MagazynWnd && size_t(image) < MagazynWnd->ImageList1.size() &&
        !MagazynWnd->ImageList1[image].isNull())
        icon = MagazynWnd->ImageList1[image];
    row->setIcon(0, icon);
}

// Next direction of a column sort: a click on the column that the list is
// sorted by turns the direction round, a new column starts with direction 1.
uint8_t nextDirection(int32_t currentKey, uint8_t currentDirection, int32_t key) {
    // Sorted by key 3 in direction 1, a click for key 3 gives 0 and the next one 1 again; a click
    // for key 4 gives 1 whatever the direction was.
    if (currentKey == key) return currentDirection == 0 ? 1 : 0;
    return 1;
}

bool isPlusKey(const QKeyEvent* event) {
    // The equals key counts too, because on many keyboards it carries the plus sign, which then
    // works without Shift.
    return event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal;
}

bool isMinusKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Minus;
}

bool isEnterKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Ctrl+A selects every row of the view.
bool selectAllOnCtrlA(QTreeWidget* view, const QKeyEvent* event) {
    // Ctrl is tested as one bit of the modifiers, so other modifiers may be held as well. False
    // tells the caller that the key was not used.
    if (!(event->modifiers() & Qt::ControlModifier) || event->key() != Qt::Key_A) return false;
    view->selectAll();
    return true;
}

} // namespace

// Six significant digits: 12.3456789 becomes 12.3457, and 1234567 turns into 1.23457e+06.
// QString::number always writes a point, so replacing the point is enough for the local separator.
QString TForm1::FormatTotal(double value) const {
    QString text = QString::number(value, 'g', 6);
    text.replace(u'.', LocaleDecimalSeparator);
    return text;
}

// The factor turns square millimetres into square metres: 2500000 shows as 2.5. The perimeter
// total is shown unscaled, so it must already be in metres.
void TForm1::UpdatePartTotals() {
    Label6->setText(QString::number(PartList.TotalPieces()) + u' ' + TLUM->Translate(5));
    Panel21->setText(TLUM->Translate(302) + QStringLiteral(": ") +
                     FormatTotal(PartList.ActiveAreaTotal() * 0.000001) + QStringLiteral(" m2 / ") +
                     TLUM->Translate(303) + QStringLiteral(": ") + FormatTotal(PartList.PerimeterTotal()) +
                     QStringLiteral(" m"));
}

void TForm1::UpdateSheetTotals() {
    Label7->setText(QString::number(SheetList.TotalPieces()) + u' ' + TLUM->Translate(6));
    Panel22->setText(TLUM->Translate(8) + QStringLiteral(": ") +
                     FormatTotal(SheetList.ActiveArea() * 0.000001) + QStringLiteral(" m2 "));
}

// Rebuilds the view from PartList and brings the parts up to date with the margin and edge edits
// on the way. Code that changes the parts calls it afterwards. The clearing drops the selection,
// so the edit and delete buttons are set again at the end.
void TForm1::FillPartListView() {
    setFilterColour(SpeedButton12, false);
    ListaF->clear();
    // The values of the edits go into the parts before the rows are built and the totals taken.
    PartList.SetOversizeAll(EditInteger(Fmargin_l), EditInteger(Fmargin_p), EditInteger(Fmargin_g),
                            EditInteger(Fmargin_d));
    PartList.ApplyEdgeAllowanceAll(EditInteger(EditBorderParametersThickness),
                                   EditInteger(EditBorderParametersInitialCut));
    bool hidden = false;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < PartList.Count(); ++i) {
        formatka& part = PartList.Parts[size_t(i)];
        // A hidden part gets no row but keeps its number: with the second of three parts hidden,
        // the rows read 1 and 3, and their SourceId values are 0 and 1.
        if (!part.Active) {
            hidden = true;
            continue;
        }
        auto* row = new QTreeWidgetItem(
            QStringList{QString::number(i + 1), part.Name, QString::number(part.NetLength),
                        QString::number(part.NetWidth), QString::number(part.Quantity), GrainText(part),
                        EdgeBandingText(part), part.Material});
        // The link from a row back to its part: the quantity keys use this number as a position in
        // PartList.Parts, so Index must match the part's place there.
        row->setData(0, ListViewRole::Data, part.Index);
        row->setData(0, ListViewRole::ExtraSubItem, QString::number(part.Index + 1));
        for (int column = 2; column < 7; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        setStateImage(row, part.Quantity < 1 ? 2 : -1);
        // Taken before the append, so it equals the row's position in the view. Hidden parts keep
        // their former value.
        part.SourceId = int32_t(rows.size());
        rows.append(row);
    }
    ListaF->addTopLevelItems(rows);
    // Name and material. The rows must already be in the view, since the widths are measured from
    // it.
    widenToContents(ListaF, {1, 7});
    setFilterColour(SpeedButton12, hidden);
    UpdatePartTotals();
    UpdateListButtons();
}

// Shows the sheets and also brings the controls in line with the list: kerf, edge values and
// cutting mode go from the list to the window, while the margins go from the edits to the sheets.
void TForm1::FillSheetListView() {
    ListaA->clear();
    setFilterColour(SpeedButton5, false);
    bool hidden = false;
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < SheetList.Count(); ++i) {
        const arkusz& sheet = SheetList.Sheets[size_t(i)];
        if (!sheet.Active) {
            hidden = true;
            continue;
        }
        auto* row = new QTreeWidgetItem(QStringList{
            QString::number(i + 1), sheet.Name, QString::number(sheet.Length), QString::number(sheet.Width),
            QString::number(sheet.Quantity), GrainText(sheet), sheet.Material});
        row->setData(0, ListViewRole::Data, sheet.Index);
        row->setData(0, ListViewRole::ExtraSubItem, ActiveFlagText(sheet));
        for (int column = 2; column < 6; ++column)
            row->setTextAlignment(column, Qt::AlignCenter);
        rows.append(row);
    }
    ListaA->addTopLevelItems(rows);
    widenToContents(ListaA, {1, 6});
    setFilterColour(SpeedButton5, hidden);

    // Each edit's change handler writes both edge values back into the list:
    // take them before the first edit changes.
    const int32_t thickness = SheetList.EdgeBandThickness;
    const int32_t milling = SheetList.InitialMilling;
    SetKerf(SheetList.Kerf);
    // With 2 and 1 in the list and 0 in both edits, this line's handler stores 2 and 0. Read from
    // the list only now, the second value would be 0 instead of 1.
    EditBorderParametersThickness->setText(QString::number(thickness));
    EditBorderParametersInitialCut->setText(QString::number(milling));
    QRadioButton* modes[] = {RadioButton1, RadioButton2, RadioButton3, RadioButtonAdvanced};
    // Modes 1 to 4 stand for positions 0 to 3 of the array. Any other value leaves the buttons as
    // they are and keeps the index in range.
    if (SheetList.CuttingMode >= 1 && SheetList.CuttingMode <= 4) {
        // The buttons are exclusive; a click runs the mode's handler as a
        // user's click would, also on the hidden advanced mode.
        QRadioButton* chosen = modes[SheetList.CuttingMode - 1];
        if (!chosen->isChecked()) chosen->click();
    }
    // The margins are read from the edits and applied to the sheets before the totals are shown.
    SheetList.SetMarginsAll(EditInteger(Amargin_l), EditInteger(Amargin_p), EditInteger(Amargin_g),
                            EditInteger(Amargin_d));
    UpdateSheetTotals();
    UpdateListButtons();
}

// Must follow each change of the selection, including a refill. A disabled button ignores click(),
// which is how the Delete key does nothing when no row is selected.
void TForm1::UpdateListButtons() {
    const bool part = !ListaF->selectedItems().isEmpty();
    Edycja_formatki->setEnabled(part);
    SpeedButton11->setEnabled(part);
    const bool sheet = !ListaA->selectedItems().isEmpty();
    Edycja_arkusza->setEnabled(sheet);
    SpeedButton15->setEnabled(sheet);
}

void TForm1::ListaFColumnClick(int column) {
    // Columns 1..7 of the view and the part list's sort keys.
    static constexpr int32_t keys[] = {0, 1, 3, 2, 4, 6, 7, 5};
    if (column >= 1 && column <= 7) {
        // The view shows length before width, so column 2 gives key 3 and column 3 gives key 2;
        // the material in column 7 has key 5. The first entry only fills the place of column 0,
        // which the test keeps out.
        const int32_t key = keys[column];
        PartList.Sort(key, nextDirection(PartList.SortKey, PartList.SortFlag, key));
    }
    // Runs for a click on column 0 as well, which refills the list without sorting.
    FillPartListView();
}

void TForm1::ListaAColumnClick(int column) {
    static constexpr int32_t sortColumns[] = {0, 1, 3, 2, 4, 5, 6};
    if (column < 1 || column > 6) return;
    // Only length and width change places here: column 2 gives 3, column 3 gives 2, and the others
    // keep their number. A click on column 0 has already returned and refills nothing.
    const int32_t sortColumn = sortColumns[column];
    SheetList.SortByColumn(sortColumn,
                           nextDirection(SheetList.SortColumn, SheetList.SortDirection, sortColumn));
    FillSheetListView();
}

// With no row selected a double click adds a part, otherwise it edits. The Enter key comes here
// too, so both behave alike.
void TForm1::ListaFDblClick() {
    if (ListaF->selectedItems().isEmpty())
        AddElementAction1->trigger();
    else
        Edycja_formatki->click();
}

void TForm1::ListaADblClick() {
    if (ListaA->selectedItems().isEmpty())
        Dodawanie_arkusza->click();
    else
        Edycja_arkusza->click();
}

// The result tells whether the key was used; the other key handlers of both lists answer in the
// same way.
bool TForm1::ListaFKeyDown(QKeyEvent* event) {
    return selectAllOnCtrlA(ListaF, event);
}

bool TForm1::ListaFKeyPress(QKeyEvent* event) {
    if (!isEnterKey(event)) return false;
    ListaFDblClick();
    return true;
}

bool TForm1::ListaFKeyUp(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        // Goes through the button rather than its handler, so without a selected row nothing is
        // deleted.
        SpeedButton11->click();
    } else if (event->key() == Qt::Key_Insert) {
        // Not the edit button: it is disabled while no row is selected, and
        // then Insert adds a part.
        Edycja_formatkiClick();
    } else if (isPlusKey(event)) {
        IncrementSelectedPartQuantity();
    } else if (isMinusKey(event)) {
        DecrementSelectedPartQuantity();
    } else {
        return false;
    }
    return true;
}

bool TForm1::ListaAKeyDown(QKeyEvent* event) {
    return selectAllOnCtrlA(ListaA, event);
}

bool TForm1::ListaAKeyPress(QKeyEvent* event) {
    if (!isEnterKey(event)) return false;
    ListaADblClick();
    return true;
}

bool TForm1::ListaAKeyUp(QKeyEvent* event) {
    if (event->key() != Qt::Key_Delete) return false;
    SpeedButton15->click();
    return true;
}

// Changes the first selected row in place. A refill would clear the view and lose the selection,
// and the key could not be pressed again for the same part.
void TForm1::IncrementSelectedPartQuantity() {
    QTreeWidgetItem* row = firstSelected(ListaF);
    if (!row) return;
    const int index = row->data(0, ListViewRole::Data).toInt();
    // The row carries only a number, so it is checked against the present list before it is used
    // as a position.
    if (index < 0 || index >= PartList.Count()) return;
    formatka& part = PartList.Parts[size_t(index)];
    // At the limit the part stays unchanged and only the message appears.
    if (part.Quantity >= MaxQuantity) {
        Messages::show({BeyondMaxQuantityText(part), UserText(3), Messages::Icon::Warning, Messages::Ok},
                       this);
        return;
    }
    part.Quantity += 1;
    // Takes away the mark of a part that had no pieces before.
    setStateImage(row, -1);
    row->setText(4, QString::number(part.Quantity));
    ListaF->setFocus();
}

// Like the increment, it works in place on the first selected row.
void TForm1::DecrementSelectedPartQuantity() {
    QTreeWidgetItem* row = firstSelected(ListaF);
    if (!row) return;
    const int index = row->data(0, ListViewRole::Data).toInt();
    if (index < 0 || index >= PartList.Count()) return;
    formatka& part = PartList.Parts[size_t(index)];
    // Stops at zero: 1 becomes 0, and 0 or a negative quantity gives 0.
    part.Quantity = part.Quantity >= 1 ? part.Quantity - 1 : 0;
    // A part that has run out stays in the list, marked with image 1, until the next refill sets
    // the images anew.
    setStateImage(row, part.Quantity > 0 ? -1 : 1);
    // Column 4 is the quantity; the cell must be written by hand because the view is not refilled.
    row->setText(4, QString::number(part.Quantity));
    ListaF->setFocus();
}
