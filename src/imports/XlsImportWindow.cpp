/*
 * Drives the part that workbook import dialogs share: it reads a file into book_, turns the chosen
 * sheet into model_, previews that model and converts single rows through the columns picked by
 * the user. LoadWorkbook fills the sheet list and shows the preferred or first sheet through
 * ListView1DblClick and ShowSheet, then asks the derived window for its stored settings. User
 * changes to a spin box pass through its OnChanging callback, which may correct the position and
 * moves the preview's selection; SetPosition bypasses that callback. The derived constructor must
 * create UpDown5 to UpDown9 before rows are read, since BuildControls leaves them null. Closing
 * goes through done, where FormCloseQuery can keep the window open.
 */
#include "XlsImportWindow.h"

#include "BusyScope.h"
#include "Class_tlumaczenie.h"
#include "ImportSettings.h"
#include "Klasa_bazowa.h"
#include "Logging.h"
#include "Messages.h"
#include "Registry.h"
#include "ScreenFit.h"
#include "WorkbookCells.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr int UpDownMaximum = 30000;

// Reads column letters as a base-26 number without a zero digit, so "A" is 1, "Z" is 26 and "AB"
// is 1 * 26 + 2 = 28. Empty text or a character outside A to Z gives 0, which callers take as "no
// column".
int ColumnNumber(const QString& letters) {
    int number = 0;
    for (const QChar c : letters) {
        const int digit = c.toUpper().unicode() - u'A' + 1;
        if (digit < 1 || digit > 26) return 0;
        // Capping at each step, not at the end, keeps long input from overflowing int: the largest
        // intermediate value is 30000 * 26 + 26 = 780026. "ZZZZ" would be 475254 and becomes
        // 30000.
        number = std::min(number * 26 + digit, UpDownMaximum);
    }
    return number;
}

// Why a workbook was not read, in the user's language.
QString RefusalText(Spreadsheet::Refusal refusal) {
    using Spreadsheet::Refusal;
    switch (refusal) {
    case Refusal::Unsupported:
        return UserText(681);
    case Refusal::PasswordProtected:
        return UserText(682);
    case Refusal::TooManyCells:
        return UserText(683).arg(Spreadsheet::kMaxCells);
    case Refusal::TooLarge:
        return UserText(684);
    case Refusal::TookTooLong:
        return UserText(685);
    case Refusal::CannotOpen:
        return UserText(686);
    case Refusal::NoReader:
        return UserText(687);
    // Damaged shares the final return, which also covers a value outside the enumeration. Without
    // a default label, compilers can warn when a new Refusal has no case here.
    case Refusal::Damaged:
        break;
    }
    return UserText(680);
}

} // namespace

// The preview of a sheet: the column names in the first row, the row numbers
// in the first column and the model's cells, read as they are painted, so
// that the preview takes no memory of its own however large the sheet.
class TSheetGrid : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps only a pointer, so the sheet must outlive its display; show nullptr before the sheet
    // is destroyed. The counts include the heading row and column, and they change inside the
    // reset so that the view never combines old counts with a new sheet.
    void Show(const TExcellSheet* sheet, int rows, int columns) {
        beginResetModel();
        sheet_ = sheet;
        rows_ = rows;
        columns_ = columns;
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns_; }
    // Grid indexes equal the sheet's own numbers because index 0 is the heading on both axes: grid
    // cell (3, 2) is row 3, column B. The corner, missing cells and a grid without a sheet stay
    // blank.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !sheet_ || !index.isValid()) return QVariant();
        const int row = index.row();
        const int column = index.column();
        if (row == 0) return column > 0 ? QVariant(ExcelColumnName(column)) : QVariant();
        if (column == 0) return QString::number(row);
        const TExcellCell* cell = sheet_->Cell(row, column);
        return cell ? QVariant(cell->Text) : QVariant();
    }

private:
    const TExcellSheet* sheet_ = nullptr;
    int rows_ = 0;
    int columns_ = 0;
};

// Captions and pattern lists alternate, separated by '|', with ';' between patterns. QFileDialog
// expects a different layout, so this string cannot be handed to it unchanged.
const QString TXLSImportWindow::WorkbookFilter =
    QStringLiteral("Arkusze (*.xls;*.xlsx;*.ods)|*.xls;*.xlsx;*.ods|Arkusze MsExcell (*.xls)|*.xls|"
                   "Arkusze Excel 2007 (*.xlsx)|*.xlsx|Arkusze OpenDocument (*.ods)|*.ods");

// The range and the first value are set before the signal is connected, so construction runs no
// callback and agrees with previous_, which starts at 1.
TImportUpDown::TImportUpDown(QWidget* parent) : QSpinBox(parent) {
    setRange(1, UpDownMaximum);
    setValue(1);
    // valueChanged arrives after the box already holds the new value, so previous_ is the only
    // record of the old one. For example, with the first row at 7, stepping the last row from 7 to
    // 6 makes LastRowChanging return 7, and the box is put back to 7.
    connect(this, &QSpinBox::valueChanged, this, [this](int proposed) {
        const int kept = OnChanging ? OnChanging(proposed, previous_) : proposed;
        previous_ = kept;
        if (kept != proposed) {
            // Without the blocker, restoring the kept value would emit valueChanged again and run
            // OnChanging a second time for one step.
            const QSignalBlocker block(this);
            setValue(kept);
        }
        // The text may depend on more than the position.
        lineEdit()->setText(textFromValue(value()));
    });
}

void TImportUpDown::SetPosition(int position) {
    {
        const QSignalBlocker block(this);
        setValue(position);
    }
    // Stores value() and not the argument, because setValue limits the argument to 1 to 30000: a
    // stored 0 becomes position 1, and that is what a later refusal must return to.
    previous_ = value();
    lineEdit()->setText(textFromValue(value()));
}

QString TImportUpDown::textFromValue(int value) const {
    return Text ? Text(value) : QSpinBox::textFromValue(value);
}

// Inverse of textFromValue for the column controls. Text that is no column name keeps the present
// value instead of jumping to the minimum.
int TImportUpDown::valueFromText(const QString& text) const {
    if (!Text) return QSpinBox::valueFromText(text);
    const int number = ColumnNumber(text.trimmed());
    return number > 0 ? number : value();
}

// The base validator accepts digits only and would reject column letters, so with Text set
// everything passes and valueFromText decides what it means.
QValidator::State TImportUpDown::validate(QString& input, int& pos) const {
    return Text ? QValidator::Acceptable : QSpinBox::validate(input, pos);
}

TXLSImportWindow::TXLSImportWindow(QWidget* owner, const QString& preferredSheet, int panelWidth,
                                   bool clampToSheet)
    : QDialog(owner), DecimalSeparator(Spreadsheet::systemDecimalSeparator()),
      preferredSheet_(preferredSheet), panelWidth_(panelWidth), clampToSheet_(clampToSheet) {
    setWindowTitle(QStringLiteral("Import danych z plików xls"));
    BuildControls();
}

// Leaves Text empty, so the box shows plain numbers and its edit stays writable. The caller
// installs OnChanging where one is needed.
TImportUpDown* TXLSImportWindow::MakeRowUpDown(QWidget* parent) {
    return new TImportUpDown(parent);
}

// Builds one line of the settings panel: label in grid column 0, spin box in 1, optional check box
// in 3. Column 2 stays free for a derived window's own control. Panel5 and PanelGrid must exist
// already.
TImportUpDown* TXLSImportWindow::AddColumnControl(int row, const QString& label, QCheckBox* check) {
    auto* upDown = new TImportUpDown(Panel5);
    // Where positions are not clamped, one may lie past the sheet; the letters then name the last
    // column, so position 9 on a six-column sheet reads "F". With no sheet the count is 0 and the
    // position's own name is shown, since a limit of 0 would name no column.
    upDown->Text = [this](int column) {
        return ExcelColumnName(clampToSheet_ || ColumnCount() == 0 ? column
                                                                   : std::min(column, ColumnCount()));
    };
    // Besides stopping typed input, the read-only state is how RefreshEdits recognises a control
    // that has Text. A read-only edit without Text would make it call an empty std::function,
    // which throws.
    upDown->Edit()->setReadOnly(true);
    upDown->OnChanging = [this, upDown](int proposed, int previous) {
        return ColumnChanging(upDown, proposed, previous);
    };
    PanelGrid->addWidget(new QLabel(label, Panel5), row, 0);
    PanelGrid->addWidget(upDown, row, 1);
    if (check) {
        check->setToolTip(QStringLiteral("Dołączaj do nazwy elementu"));
        PanelGrid->addWidget(check, row, 3);
    }
    return upDown;
}

// Runs from the constructor, before the derived window adds its column controls. Panel5 has to be
// created before anything parented to it, and PanelGrid gets its owner only when it is added to
// the panel's layout.
void TXLSImportWindow::BuildControls() {
    auto* bar = new QMenuBar(this);
    Opcje1 = bar->addMenu(QStringLiteral("Opcje"));
    Opcje1->setObjectName(QStringLiteral("Opcje1"));
    Ustawieniakolumn1 = Opcje1->addAction(QStringLiteral("Ustawienia kolumn"));
    Ustawieniakolumn1->setObjectName(QStringLiteral("Ustawieniakolumn1"));
    Ustawieniakolumn1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Nazwa arkusza")});
    ListView1->setRootIsDecorated(false);
    ListView1->setToolTip(QStringLiteral("Kliknij na pozycji aby wyświetlić podgląd"));

    PreviewCaption = new QLabel(QStringLiteral("Podgląd arkusza"), this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    grid_ = new TSheetGrid(StringGrid1);
    StringGrid1->setModel(grid_);
    // The model supplies the headings as its row 0 and column 0, so the view's own headers would
    // repeat them with different numbering.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(100);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);

    Panel7 = new QWidget(this);
    UpDown10 = MakeRowUpDown(Panel7);
    Edit10 = UpDown10->Edit();
    UpDown11 = MakeRowUpDown(Panel7);
    Edit11 = UpDown11->Edit();
    Button1 = new QPushButton(QStringLiteral("Importuj do projektu..."), Panel7);
    // Stays hidden here; the visible import button is Button3, which accepts the dialog and so
    // reaches FormCloseQuery.
    Button1->hide();
    Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
    Button3 = new QPushButton(QStringLiteral("Importuj do projektu..."), this);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setWindowTitle(QStringLiteral("Ustawienia kolumn"));
    PanelGrid = new QGridLayout;
    CheckBox3 = new QCheckBox(Panel5);

    // Layout.
    auto* rows = new QHBoxLayout(Panel7);
    rows->addWidget(new QLabel(QStringLiteral("Wiersz startowy:"), Panel7));
    rows->addWidget(UpDown10);
    rows->addWidget(new QLabel(QStringLiteral("Wiersz końcowy:"), Panel7));
    rows->addWidget(UpDown11);
    rows->addStretch();
    rows->addWidget(Button1);
    auto* previewSide = new QWidget(this);
    auto* preview = new QVBoxLayout(previewSide);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->addWidget(PreviewCaption);
    preview->addWidget(StringGrid1);
    preview->addWidget(Panel7);
    auto* split = new QSplitter(this);
    split->addWidget(ListView1);
    split->addWidget(previewSide);
    split->setStretchFactor(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    auto* panel = new QVBoxLayout(Panel5);
    panel->addWidget(
        new QLabel(QStringLiteral("Ustawienia wierszy i kolumn opisujących importowane elementy:"), Panel5));
    panel->addLayout(PanelGrid);
    auto* main = new QVBoxLayout(this);
    main->setMenuBar(bar);
    main->addWidget(split, 1);
    main->addWidget(Panel5);
    main->addLayout(buttons);
    Panel5->hide();
    ScreenFit::Resize(this, 800, 560);

    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    connect(Ustawieniakolumn1, &QAction::triggered, this, &TXLSImportWindow::Ustawieniakolumn1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    UpDown10->OnChanging = [this](int proposed, int previous) {
        return FirstRowChanging(proposed, previous);
    };
    UpDown11->OnChanging = [this](int proposed, int previous) { return LastRowChanging(proposed, previous); };
}

bool TXLSImportWindow::LoadWorkbook(const QString& fileName) {
    FileName = fileName;
    if (QFileInfo::exists(fileName)) {
        QString reason;
        // The initial value gives RefusalText a reason to report even if the reader sets none.
        Spreadsheet::Refusal refusal = Spreadsheet::Refusal::Damaged;
        {
            // The inner block ends the busy state before the error message opens and waits for the
            // user.
            const TBusyScope busy{};
            book_ = Spreadsheet::read(fileName, DecimalSeparator, &reason, &refusal);
        }
        if (!book_) {
            OutputDebugString(fileName + QStringLiteral(": ") + reason);
            Messages::show(
                {RefusalText(refusal), QStringLiteral("UWAGA"), Messages::Icon::Error, Messages::Ok}, this);
            return false;
        }
    }
    // The grid drops its sheet and is left with one column, so that there is a heading column
    // whose width can be set to 30.
    ShowGrid(nullptr, 0, 1);
    StringGrid1->setColumnWidth(0, 30);
    ListView1->clear();
    QTreeWidgetItem* preferred = nullptr;
    if (book_) {
        for (size_t i = 0; i < book_->sheets.size(); ++i) {
            auto* item = new QTreeWidgetItem(ListView1, {book_->sheets[i].name});
            // The item carries its index into book_->sheets, so the displayed name never has to be
            // looked up and two sheets with one name stay distinct.
            item->setData(0, Qt::UserRole, static_cast<int>(i));
            // The first sheet whose name matches wins, ignoring case; an empty preferred name
            // matches nothing and leaves the choice to the first list entry.
            if (!preferred && !preferredSheet_.isEmpty() &&
                item->text(0).compare(preferredSheet_, Qt::CaseInsensitive) == 0)
                preferred = item;
        }
        if (book_->sheetsLeftOut > 0) {
            auto* item = new QTreeWidgetItem(ListView1, {UserText(688).arg(book_->sheetsLeftOut)});
            // The entry that counts the sheets left out is no sheet: -1 makes ListView1DblClick
            // ignore it, and without flags the user cannot select it. This matters too when it is
            // the only entry and becomes the fallback below.
            item->setData(0, Qt::UserRole, -1);
            item->setFlags(Qt::NoItemFlags);
        }
    }
    if (!preferred && ListView1->topLevelItemCount() > 0) preferred = ListView1->topLevelItem(0);
    if (preferred) {
        ListView1->setCurrentItem(preferred);
        ListView1DblClick();
    }
    // Runs even when no sheet could be shown, so the controls still receive their positions. Zero
    // stands for no column limit.
    LoadSettings(0);
    return true;
}

void TXLSImportWindow::ListView1DblClick() {
    const QTreeWidgetItem* item = ListView1->currentItem();
    if (!item || !book_) return;
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || static_cast<size_t>(index) >= book_->sheets.size()) return;
    ShowSheet(book_->sheets[static_cast<size_t>(index)]);
}

void TXLSImportWindow::ShowSheet(const Spreadsheet::Sheet& sheet) {
    // The grid must let go of the old sheet first: assigning model_ destroys it, and a repaint
    // through the old pointer would read freed memory.
    ShowGrid(nullptr, 2, 2);
    model_ = TExcellSheet::Build(sheet);
    const int lastRow = model_->LastUsedRow();
    // An empty sheet leaves the blank two-by-two grid and hides the row controls, and SheetShown
    // is not called. model_ is still set, but its last used row of 0 makes LastRow return 0, so
    // there are no rows to convert.
    if (lastRow == 0) {
        Panel7->hide();
        Messages::show({QStringLiteral("Arkusz jest pusty !"), QStringLiteral("UWAGA"), Messages::Icon::Error,
                        Messages::Ok},
                       this);
        return;
    }
    // One extra row and column hold the headings: 10 used rows and 4 columns give an 11 by 5 grid.
    ShowGrid(model_.get(), lastRow + 1, model_->ColumnCount() + 1);
    UpDown11->SetPosition(lastRow);
    Panel7->show();
    // The derived window may move positions here, and the letters can depend on the new column
    // count, so the texts are refreshed after it.
    SheetShown();
    RefreshEdits();
}

void TXLSImportWindow::ShowGrid(const TExcellSheet* sheet, int rows, int columns) {
    // Widths are taken before the reset and put back after it. Only columns present both before
    // and after are covered; others keep what the view gives them.
    const QByteArray widths = GridColumnWidths();
    grid_->Show(sheet, rows, columns);
    ApplyColumnWidths(widths);
}

void TXLSImportWindow::Ustawieniakolumn1Click() {
    if (Panel5->isVisible()) {
        Panel5->hide();
        return;
    }
    // The window flag turns the panel from part of the layout into a floating window that the
    // dialog still owns. setParent also hides the widget, so show has to come last.
    Panel5->setParent(this, Qt::Tool);
    // Never narrower than its heading and check box texts.
    const int width = std::max(panelWidth_, Panel5->sizeHint().width());
    Panel5->resize(width, Panel5->sizeHint().height());
    const QPoint centre = mapToGlobal(rect().center());
    Panel5->move(centre.x() - width / 2, centre.y() - Panel5->height() / 2);
    Panel5->show();
}

// Accept, reject, Escape and the close box all end in done, which makes this the one place where
// closing can be stopped. Returning without the base call leaves the dialog open.
void TXLSImportWindow::done(int result) {
    if (!FormCloseQuery(result)) return;
    QDialog::done(result);
}

// Returns the position to keep for a column control. On a six-column sheet a proposed 9 becomes 6
// when clamping; otherwise 9 is returned, but column 6 is selected because the grid has no ninth.
// Without a model the change is refused.
int TXLSImportWindow::ColumnChanging(TImportUpDown* upDown, int proposed, int previous) {
    if (proposed < 1 || !model_) return previous;
    int column = proposed;
    if (clampToSheet_ && proposed > ColumnCount()) column = std::max(1, ColumnCount());
    const int shown = std::min(column, std::max(1, ColumnCount()));
    // Only the value columns highlight their cells from the first to the last row. Another control
    // made by AddColumnControl needs its own callback to show a selection.
    if (upDown == UpDown5 || upDown == UpDown6 || upDown == UpDown7 || upDown == UpDown8 || upDown == UpDown9)
        SelectCells(shown, UpDown10->value(), shown, UpDown11->value());
    return column;
}

int TXLSImportWindow::FirstRowChanging(int proposed, int previous) {
    if (proposed < 1 || !model_) return previous;
    int row = proposed;
    if (clampToSheet_ && row > LastUsedRow()) row = std::max(1, LastUsedRow());
    // Moving the first row past the last pulls the last along, so the range never inverts: with
    // rows 7 to 10, a first row of 12 gives 12 to 12. SetPosition is used so that LastRowChanging
    // does not run in the middle of this change.
    if (row > UpDown11->value()) UpDown11->SetPosition(row);
    SelectCells(1, std::min(row, std::max(1, LastUsedRow())), 1, UpDown11->value());
    return row;
}

int TXLSImportWindow::LastRowChanging(int proposed, int previous) {
    // Unlike the first row, the last row does not push its partner: a value below the first row is
    // refused.
    if (proposed < 1 || !model_ || proposed < UpDown10->value()) return previous;
    int row = proposed;
    if (clampToSheet_ && row > LastUsedRow()) row = std::max(1, LastUsedRow());
    SelectCells(1, UpDown10->value(), 1, std::min(row, std::max(1, LastUsedRow())));
    return row;
}

// Takes sheet numbers directly, both ends inclusive. The old selection is cleared because Select
// only adds to it.
void TXLSImportWindow::SelectCells(int left, int top, int right, int bottom) {
    StringGrid1->clearSelection();
    StringGrid1->selectionModel()->select(
        QItemSelection(grid_->index(top, left), grid_->index(bottom, right)), QItemSelectionModel::Select);
}

void TXLSImportWindow::SelectColumn(int column) {
    SelectCells(column, UpDown10->value(), column, UpDown11->value());
}

void TXLSImportWindow::RefreshEdits() {
    for (TImportUpDown* upDown : findChildren<TImportUpDown*>())
        upDown->Edit()->setText(upDown->Edit()->isReadOnly() ? upDown->Text(upDown->value())
                                                             : QString::number(upDown->value()));
}

// A missing cell and an empty one both return empty text, so callers that treat them differently
// must pass exists. Works without a model too.
QString TXLSImportWindow::CellText(int row, int column, bool* exists) const {
    const TExcellCell* cell = model_ ? model_->Cell(row, column) : nullptr;
    if (exists) *exists = cell != nullptr;
    return cell ? cell->Text : QString();
}

int TXLSImportWindow::FirstRow() const {
    return UpDown10->value();
}

// Without a model this is 0 while FirstRow is at least 1, so a loop from first to last does
// nothing.
int TXLSImportWindow::LastRow() const {
    return std::min(UpDown11->value(), LastUsedRow());
}

// Packs each width as four little-endian bytes, making the stored form independent of the machine:
// a width of 30 is 1E 00 00 00, and five columns take 20 bytes. ApplyColumnWidths reads the same
// layout.
QByteArray TXLSImportWindow::GridColumnWidths() const {
    QByteArray data;
    for (int c = 0; c < grid_->columnCount(); ++c) {
        char bytes[4];
        qToLittleEndian<qint32>(StringGrid1->columnWidth(c), bytes);
        data.append(bytes, 4);
    }
    return data;
}

void TXLSImportWindow::ApplyColumnWidths(const QByteArray& widths) {
    // Stops at the shorter of grid and data and ignores an incomplete last entry, so 10 bytes set
    // two columns. The clamp keeps a damaged stored value from producing a negative or huge
    // column.
    for (int c = 0; c < grid_->columnCount() && (c + 1) * 4 <= widths.size(); ++c)
        StringGrid1->setColumnWidth(
            c, std::clamp(qFromLittleEndian<qint32>(widths.constData() + c * 4), 0, 2000));
}

// Material and Quantity are written only when their cells exist, so pass a fresh TRowValues for
// each row or the previous row's values remain. A missing quantity leaves 0 and the row still
// counts, while text in the width cell reads as -1 and rejects it.
bool TXLSImportWindow::ReadRow(int row, TRowValues& values) const {
    bool exists = false;
    const QString material = CellText(row, UpDown6->value(), &exists);
    if (exists) values.Material = material;
    const QString quantity = CellText(row, UpDown9->value(), &exists);
    if (exists)
        values.Quantity = CappedQuantity(Number(quantity), QStringLiteral("workbook row %1").arg(row + 1));
    const int32_t width = Number(CellText(row, UpDown8->value(), &exists));
    values.Width = exists ? width : 0;
    const int32_t length = Number(CellText(row, UpDown7->value(), &exists));
    values.Length = exists ? length : 0;
    return values.Width > 0 && values.Length > 0 && values.Quantity >= 0;
}

// Expects an open key. An absent value leaves its control alone, and positions are set without
// OnChanging, so nothing here limits them to the sheet. The end row is not restored, since
// ShowSheet sets it from the sheet.
void TXLSImportWindow::ReadColumns(const TRegistry& registry) {
    using namespace ImportSettings;
    SetPosition(UpDown5, NameColumn.read(registry));
    if (const std::optional<bool> used = NameUsed.read(registry)) CheckBox3->setChecked(*used);
    SetPosition(UpDown6, MaterialColumn.read(registry));
    SetPosition(UpDown7, LengthColumn.read(registry));
    SetPosition(UpDown8, WidthColumn.read(registry));
    SetPosition(UpDown9, QuantityColumn.read(registry));
    SetPosition(UpDown10, StartRow.read(registry));
    const std::optional<QByteArray> widths = ColumnWidths.read(registry);
    if (widths && !widths->isEmpty()) ApplyColumnWidths(*widths);
}

void TXLSImportWindow::WriteColumns(TRegistry& registry) const {
    using namespace ImportSettings;
    NameColumn.write(registry, UpDown5->value());
    NameUsed.write(registry, CheckBox3->isChecked());
    MaterialColumn.write(registry, UpDown6->value());
    LengthColumn.write(registry, UpDown7->value());
    WidthColumn.write(registry, UpDown8->value());
    QuantityColumn.write(registry, UpDown9->value());
}

// Kept apart from WriteColumns so that a window can store rows and widths at a different moment
// from its column choices.
void TXLSImportWindow::WriteRowsAndWidths(TRegistry& registry) const {
    using namespace ImportSettings;
    StartRow.write(registry, UpDown10->value());
    EndRow.write(registry, UpDown11->value());
    WorkbookFileName.write(registry, FileName);
    ColumnWidths.write(registry, GridColumnWidths());
}

bool TXLSImportWindow::AskYes(const QString& text, bool yesByDefault) {
    return Messages::show({text, QStringLiteral("UWAGA"), Messages::Icon::Question, Messages::YesNo,
                           yesByDefault ? Messages::Yes : Messages::No},
                          this) == Messages::mrYes;
}
