/*
 * Lets the user edit the sheet stock and move quantities between it and a target list, which is
 * the project's list or, when OpenMode is 2, DialogSheets. The constructor builds the controls and
 * loads the stock; FormShow then backs up both lists, clears Changed and fills the views. A row
 * holds in Qt::UserRole the index of its sheet, so a change that shifts or reorders sheets has to
 * be followed by a refill. The lower view shows ProjectSheets, a copy, and projectOrigin_ maps its
 * rows to the project's own list. Edits stay in memory until FormClose asks: yes writes the stock
 * table, no copies the backups back.
 */
#include "Magazynform.h"

#include "Moduldanych.h"
#include "Odliczanie_liczby.h"
#include "ScreenFit.h"
#include "StockHost.h"
#include "StockListView.h"
#include "Zmagazynformatek.h"

#include "StockForms.h"

#include "model/Class_tlumaczenie.h"

#include "model/Class_formatki.h"
#include "model/PartListFile.h"
#include "platform/Messages.h"
#include "platform/Registry.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

TMagazynWnd* MagazynWnd = nullptr;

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

// The column texts of both lists.
const int kColumnTexts[] = {57, 46, 48, 47, 49, 58, 50};

// The sheet list sort key of a column of the lists; 0 for none. The grain
// column sorts only the project list.
int sortKeyOf(int column, bool stockView) {
    // The keys do not follow the column order: column 2 shows the length and sorts by key 3,
    // column 3 shows the width and sorts by key 2. Column 0, the running number, has no key.
    switch (column) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 2;
    case 4:
        return 4;
    case 5:
        return stockView ? 0 : 5;
    case 6:
        return 6;
    default:
        return 0;
    }
}

// ASCII letters only, as the filter compares them.
QString lowerAscii(QString text) {
    // 'A' (65) becomes 'a' (97). A letter outside A to Z, such as "Ł", passes unchanged and so
    // matches only in the case it was typed.
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    }
    return text;
}

} // namespace

TMagazynWnd::TMagazynWnd(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("MagazynWnd"));
    setWindowTitle(QStringLiteral("Zarządzanie magazynem arkuszy"));
    // FillRow picks from this list by position: entry 1 marks a stock row whose quantity is used
    // up.
    ImageList1 = {QIcon(), marker(QColor(230, 160, 0)), marker(QColor(200, 30, 30))};

    auto* toolBar = new QToolBar(this);
    Dodawanie_arkusza = StockForms::ToolButton(toolBar, "Dodawanie_arkusza");
    Edycja_arkusza = StockForms::ToolButton(toolBar, "Edycja_arkusza");
    SpeedButton15 = StockForms::ToolButton(toolBar, "SpeedButton15");
    SpeedButton4 = StockForms::ToolButton(toolBar, "SpeedButton4");
    SpeedButtonOpcyje = StockForms::ToolButton(toolBar, "SpeedButtonOpcyje");
    SpeedButtonExportOdpadow = StockForms::ToolButton(toolBar, "SpeedButtonExportOdpadow");
    SpeedButton3 = StockForms::ToolButton(toolBar, "SpeedButton3");
    connect(SpeedButton3, &QToolButton::clicked, this, &TMagazynWnd::SpeedButton3Click);

    LabelMagazyn = new QLabel(this);
    LabelMagazyn->setObjectName(QStringLiteral("LabelMagazyn"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    RadioWszystkie = new QRadioButton(this);
    RadioWszystkie->setObjectName(QStringLiteral("RadioWszystkie"));
    RadioWszystkie->setChecked(true);
    RadioNowe = new QRadioButton(this);
    RadioNowe->setObjectName(QStringLiteral("RadioNowe"));
    RadioOdpady = new QRadioButton(this);
    RadioOdpady->setObjectName(QStringLiteral("RadioOdpady"));
    MoveToProjectButton = StockForms::PushButton(this, "MoveToProjectButton", QStringLiteral("\u25BC"));

    auto* stockView = new TStockListView(this);
    // Ending a drag runs the same handler as the button, so both ways of moving sheets follow the
    // same rules.
    stockView->EndDrag = [this] { MoveToProjectButtonClick(); };
    ListaA = stockView;
    ListaA->setObjectName(QStringLiteral("ListaA"));
    PopupMenu1 = new QMenu(this);
    Usuzerowepozycje1 = PopupMenu1->addAction(QString());
    Usuzerowepozycje1->setObjectName(QStringLiteral("Usuzerowepozycje1"));
    ListaA->setContextMenuPolicy(Qt::CustomContextMenu);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ProjectLabel = new QLabel(Panel1);
    ProjectLabel->setObjectName(QStringLiteral("ProjectLabel"));
    SelectAllButton = StockForms::PushButton(Panel1, "SelectAllButton", QStringLiteral("*"));
    MoveToMagazineButton = StockForms::PushButton(Panel1, "MoveToMagazineButton", QStringLiteral("\u25B2"));
    auto* projectView = new TStockListView(Panel1);
    projectView->EndDrag = [this] { MoveToMagazineButtonClick(); };
    ListaA1 = projectView;
    ListaA1->setObjectName(QStringLiteral("ListaA1"));

    Button1 = StockForms::PushButton(this, "Button1");
    Button1->setDefault(true);

    PopupMenuOpcje = new QMenu(this);
    PopupOpcjeAutoZerowanieOdpadow = PopupMenuOpcje->addAction(QString());
    PopupOpcjeAutoZerowanieOdpadow->setObjectName(QStringLiteral("PopupOpcjeAutoZerowanieOdpadow"));
    PopupOpcjeAutoZerowanieOdpadow->setCheckable(true);
    PopupOpcjeAutoZerowanieArkuszy = PopupMenuOpcje->addAction(QString());
    PopupOpcjeAutoZerowanieArkuszy->setObjectName(QStringLiteral("PopupOpcjeAutoZerowanieArkuszy"));
    PopupOpcjeAutoZerowanieArkuszy->setCheckable(true);

    // Layout, top to bottom.
    auto* stockPart = new QWidget(this);
    auto* stockLayout = new QVBoxLayout(stockPart);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    stockLayout->addWidget(LabelMagazyn);
    auto* filter = new QHBoxLayout;
    filter->addWidget(ComboBox2);
    filter->addWidget(Edit1, 1);
    filter->addWidget(RadioWszystkie);
    filter->addWidget(RadioNowe);
    filter->addWidget(RadioOdpady);
    stockLayout->addLayout(filter);
    stockLayout->addWidget(ListaA, 1);
    auto* moveDown = new QHBoxLayout;
    moveDown->addStretch();
    moveDown->addWidget(MoveToProjectButton);
    moveDown->addStretch();
    stockLayout->addLayout(moveDown);

    auto* projectLayout = new QVBoxLayout(Panel1);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    auto* projectBar = new QHBoxLayout;
    projectBar->addWidget(ProjectLabel, 1);
    projectBar->addWidget(SelectAllButton);
    projectBar->addWidget(MoveToMagazineButton);
    projectLayout->addLayout(projectBar);
    projectLayout->addWidget(ListaA1, 1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(stockPart);
    Splitter1->addWidget(Panel1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Splitter1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Button1);
    layout->addLayout(bottom);
    ScreenFit::Resize(this, 900, 640);

    // Both views get the same columns, which lets FillRow serve either of them. The column count
    // comes from kColumnTexts, so a new column needs a text there, a cell in FillRow and a case in
    // sortKeyOf.
    for (QTreeWidget* view : {ListaA, ListaA1}) {
        StockForms::SetUpListView(view, int(std::size(kColumnTexts)));
        view->installEventFilter(this);
    }

    setWindowTitle(UserText(158));
    Dodawanie_arkusza->setText(UserText(151));
    Edycja_arkusza->setText(UserText(152));
    SpeedButton15->setText(UserText(153));
    SpeedButton4->setText(UserText(389));
    SpeedButtonOpcyje->setText(UserText(75));
    SpeedButtonExportOdpadow->setText(UserText(390));
    SpeedButton3->setText(UserText(710));
    LabelMagazyn->setText(UserText(155));
    RadioWszystkie->setText(UserText(341));
    RadioNowe->setText(UserText(342));
    RadioOdpady->setText(UserText(343));
    MoveToProjectButton->setToolTip(UserText(154));
    Usuzerowepozycje1->setText(UserText(311));
    ProjectLabel->setText(UserText(156));
    SelectAllButton->setToolTip(UserText(463));
    MoveToMagazineButton->setToolTip(UserText(157));
    Button1->setText(UserText(221));
    PopupOpcjeAutoZerowanieOdpadow->setText(UserText(397));
    PopupOpcjeAutoZerowanieArkuszy->setText(UserText(398));
    StockForms::SetColumnTitles({ListaA, ListaA1}, kColumnTexts);

    connect(Dodawanie_arkusza, &QToolButton::clicked, this, &TMagazynWnd::Dodawanie_arkuszaClick);
    connect(Edycja_arkusza, &QToolButton::clicked, this, &TMagazynWnd::Edycja_arkuszaClick);
    connect(SpeedButton15, &QToolButton::clicked, this, &TMagazynWnd::SpeedButton15Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMagazynWnd::SpeedButton4Click);
    connect(SpeedButtonExportOdpadow, &QToolButton::clicked, this,
            &TMagazynWnd::SpeedButtonExportOdpadowClick);
    connect(SpeedButtonOpcyje, &QToolButton::clicked, this,
            [this] { PopupMenuOpcje->popup(QCursor::pos()); });
    // triggered answers only to the user: the setChecked calls in ReadOptions do not raise it,
    // which is why FormShow does the cleaning itself after reading the options.
    for (QAction* option : {PopupOpcjeAutoZerowanieOdpadow, PopupOpcjeAutoZerowanieArkuszy})
        connect(option, &QAction::triggered, this, &TMagazynWnd::PopupOpcjeAutoZerowanieClick);
    // Typing or changing the filter field only redraws the list. The radio buttons below go
    // through UpdateAll, which also removes zero rows when an option is ticked.
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TMagazynWnd::RefillStockList);
    connect(Edit1, &QLineEdit::textChanged, this, &TMagazynWnd::RefillStockList);
    for (QRadioButton* radio : {RadioWszystkie, RadioNowe, RadioOdpady})
        connect(radio, &QRadioButton::clicked, this, &TMagazynWnd::UpdateAll);
    connect(MoveToProjectButton, &QPushButton::clicked, this, &TMagazynWnd::MoveToProjectButtonClick);
    connect(MoveToMagazineButton, &QPushButton::clicked, this, &TMagazynWnd::MoveToMagazineButtonClick);
    connect(SelectAllButton, &QPushButton::clicked, this, &TMagazynWnd::SelectAllButtonClick);
    StockForms::OnDoubleClick(ListaA, [this] { ListaADblClick(); });
    connect(ListaA->header(), &QHeaderView::sectionClicked, this, &TMagazynWnd::ListaAColumnClick);
    connect(ListaA1->header(), &QHeaderView::sectionClicked, this, &TMagazynWnd::ListaA1ColumnClick);
    connect(ListaA, &QTreeWidget::itemSelectionChanged, this, &TMagazynWnd::UpdateButtons);
    connect(ListaA1, &QTreeWidget::itemSelectionChanged, this, &TMagazynWnd::UpdateButtons);
    connect(ListaA, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(ListaA->viewport()->mapToGlobal(at)); });
    connect(Usuzerowepozycje1, &QAction::triggered, this, &TMagazynWnd::Usuzerowepozycje1Click);
    // reject ends in done, so this button also passes through the save question in FormClose.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // Loads the stock last, when the controls exist. The rows themselves appear only at FormShow.
    FormCreate();
}

TMagazynWnd::~TMagazynWnd() {
    // Clears the global pointer only when it names this window, so destroying another instance
    // leaves it alone.
    if (MagazynWnd == this) MagazynWnd = nullptr;
}

// --- Lifecycle -----------------------------------------------------------------

void TMagazynWnd::FormCreate() {
    // Both lists start empty, then the stock is read from its table. FormShow does not read it
    // again: later openings go on with the list in memory.
    StockSheets.Clear();
    ProjectSheets.Clear();
    LoadSheetStockTable(StockSheets);
}

namespace {
// The project's sheet list, or the window's own copy while no main window
// is there.
ListaArkuszy& projectListOf(TMagazynWnd& window) {
    return window.Host ? window.Host->ProjectSheetList() : window.ProjectSheets;
}
} // namespace

void TMagazynWnd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window restored from minimised is shown again by the window system:
    // that is no opening, and clearing Changed then would lose the moves.
    if (!event->spontaneous()) FormShow();
}

void TMagazynWnd::FormShow() {
    // What "no" at closing brings back.
    StockSheets.CopyTo(stockBackup_);
    // The backup has to come from the list the moves will write to, and FormClose chooses by the
    // same test when it restores.
    if (OpenMode == 2 && DialogSheets)
        DialogSheets->CopyTo(targetBackup_);
    else
        projectListOf(*this).CopyTo(targetBackup_);
    // Starts with row i standing for sheet i of the project's list. SortView later changes this
    // mapping.
    projectOrigin_.clear();
    for (int i = 0; i < ProjectSheets.Count(); ++i)
        projectOrigin_.push_back(i);

    {
        // Clearing and filling the combo box and the edit would each fire RefillStockList through
        // their signals. With the signals blocked, one refill below does the work.
        const QSignalBlocker blockCombo(ComboBox2);
        const QSignalBlocker blockEdit(Edit1);
        ComboBox2->clear();
        // These are the texts of columns 1, 2, 3 and 6 of kColumnTexts. The position 0 to 3 is
        // stored as item data, and FilterValue turns it back into name, length, width or material,
        // so the two orders must agree.
        const int fields[] = {46, 48, 47, 50};
        for (int code = 0; code < 4; ++code)
            ComboBox2->addItem(UserText(fields[code]), code);
        ComboBox2->setCurrentIndex(0);
        Edit1->clear();
    }
    // Must come before the cleaning at the end of this method, which sets Changed again when an
    // option is ticked.
    Changed = false;
    RefillStockList();
    RefillProjectList();
    MoveToMagazineButton->setVisible(true);
    MoveToProjectButton->setVisible(true);
    const bool fromStock = Host && Host->SheetsFromStock();
    // Mode 2 fills DialogSheets, so the project's panel and the way back to the stock are hidden
    // while the button that moves sheets out stays visible.
    if (OpenMode == 2) {
        Panel1->setVisible(false);
        MoveToMagazineButton->setVisible(false);
    } else {
        // While the stock supplies the sheets the project's list is not used.
        Panel1->setVisible(!fromStock);
        MoveToProjectButton->setVisible(!fromStock);
    }
    ReadOptions();
    if (AnyOption()) CleanByOptions();
}

void TMagazynWnd::done(int result) {
    // Closing by the button, by Escape or by the window frame arrives here. When FormClose answers
    // false the base method is not called and the window stays open. A hidden window skips the
    // question.
    if (isVisible() && !FormClose()) return;
    QDialog::done(result);
}

// Returns false when the window must stay open: the user cancelled, or saving the table failed. In
// both cases the lists keep their edits and the options are not written.
bool TMagazynWnd::FormClose() {
    // Cleans before the question, so a yes saves the table without the removed rows. A no brings
    // them back, since the backup was taken before any cleaning.
    if (AnyOption()) CleanByOptions();
    if (Changed) {
        const int answer = Messages::show(
            {UserText(314), UserText(3), Messages::Icon::Question, Messages::YesNoCancel}, this);
        if (answer == Messages::mrCancel) return false;
        if (answer == Messages::mrYes) {
            if (!SaveSheetStockTable(StockSheets)) return false;
        } else {
            // Sheets moved while the window was open go back too: the stock
            // alone would leave them in both lists or in neither.
            stockBackup_.CopyTo(StockSheets);
            if (OpenMode == 2 && DialogSheets) {
                targetBackup_.CopyTo(*DialogSheets);
            } else if (Host) {
                targetBackup_.CopyTo(Host->ProjectSheetList());
                // The list was replaced behind the main window's back, so it is told to show the
                // restored sheets.
                Host->RefreshProjectSheets();
            }
        }
    }
    WriteOptions();
    return true;
}

// --- Options ---------------------------------------------------------------------

void TMagazynWnd::ReadOptions() {
    // The options are kept per user. When the key cannot be opened, or a value is not there, the
    // menu item keeps the tick it has.
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return;
    if (const auto value = StockSettings::AutoUsuwanieZerowychOdpadow.read(registry))
        PopupOpcjeAutoZerowanieOdpadow->setChecked(*value);
    if (const auto value = StockSettings::AutoUsuwanieZerowychArkuszy.read(registry))
        PopupOpcjeAutoZerowanieArkuszy->setChecked(*value);
    registry.CloseKey();
}

void TMagazynWnd::WriteOptions() const {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return;
    StockSettings::AutoUsuwanieZerowychOdpadow.write(registry, PopupOpcjeAutoZerowanieOdpadow->isChecked());
    StockSettings::AutoUsuwanieZerowychArkuszy.write(registry, PopupOpcjeAutoZerowanieArkuszy->isChecked());
    registry.CloseKey();
}

bool TMagazynWnd::AnyOption() const {
    return PopupOpcjeAutoZerowanieOdpadow->isChecked() || PopupOpcjeAutoZerowanieArkuszy->isChecked();
}

void TMagazynWnd::CleanByOptions() {
    if (!AnyOption()) return;
    // The last two flags are the ticks of the two options, in menu order, so each option decides
    // about its own kind of row.
    StockSheets.RemoveZeroRows(true, PopupOpcjeAutoZerowanieOdpadow->isChecked(),
                               PopupOpcjeAutoZerowanieArkuszy->isChecked());
    // Set whenever an option is ticked, without checking whether a row went, so FormClose will
    // then ask about saving.
    Changed = true;
    RefillStockList();
}

void TMagazynWnd::UpdateAll() {
    CleanByOptions();
    // CleanByOptions returns without a refill when no option is ticked, so the changed radio
    // button needs this one to take effect.
    RefillStockList();
}

void TMagazynWnd::PopupOpcjeAutoZerowanieClick() {
    CleanByOptions();
}

void TMagazynWnd::Usuzerowepozycje1Click() {
    // Both flags are true here: the menu command removes zero rows of both kinds whatever the
    // options say, and asks nothing first.
    StockSheets.RemoveZeroRows(true, true, true);
    Changed = true;
    RefillStockList();
}

// --- The lists ---------------------------------------------------------------------

void TMagazynWnd::FillRow(QTreeWidgetItem* row, const arkusz& sheet, int position, bool stateImage) const {
    // Shows the position in the list, counted from 1. In a filtered stock view the numbers
    // therefore have gaps: sheets 0 and 4 alone show as 1 and 5.
    row->setText(0, QString::number(position + 1));
    row->setText(1, sheet.Name);
    row->setText(2, QString::number(sheet.Length));
    row->setText(3, QString::number(sheet.Width));
    row->setText(4, QString::number(sheet.Quantity));
    row->setText(5, GrainText(sheet));
    row->setText(6, sheet.Material);
    // Only the stock view passes stateImage. Setting an empty icon otherwise matters too, since
    // the quantity keys refill an existing row and must clear a marker that no longer applies.
    row->setIcon(0, stateImage && sheet.Quantity <= 0 ? ImageList1[1] : QIcon());
}

QString TMagazynWnd::FilterValue(const arkusz& sheet) const {
    // Before the first FormShow the combo box has no items and no data. The -1 then leads to an
    // empty value, which RefillStockList lets through.
    switch (ComboBox2->currentData().isValid() ? ComboBox2->currentData().toInt() : -1) {
    case 0:
        return sheet.Name;
    case 1:
        return QString::number(sheet.Length);
    case 2:
        return QString::number(sheet.Width);
    case 3:
        return sheet.Material;
    default:
        return QString();
    }
}

void TMagazynWnd::RefillStockList() {
    ListaA->clear();
    const QString filter = lowerAscii(Edit1->text());
    for (int i = 0; i < StockSheets.Count(); ++i) {
        const arkusz& sheet = StockSheets.Sheets[size_t(i)];
        // One radio button hides offcuts, the other hides everything else, and with RadioWszystkie
        // checked neither test applies.
        if ((RadioNowe->isChecked() && sheet.IsOffcut) || (RadioOdpady->isChecked() && !sheet.IsOffcut))
            continue;
        const QString value = FilterValue(sheet);
        // The filter matches the start of the value, ignoring ASCII case: "12" finds a length of
        // 1200 but not 2120. An empty filter, a "*" and a sheet with an empty value all count as a
        // match.
        const bool shown = filter == QStringLiteral("*") || filter.isEmpty() || value.isEmpty() ||
                           lowerAscii(value).startsWith(filter);
        if (!shown) continue;
        auto* row = new QTreeWidgetItem(ListaA);
        FillRow(row, sheet, i, true);
        // Keeps the index in StockSheets, because filtering makes the row's own position useless
        // for finding the sheet.
        row->setData(0, Qt::UserRole, i);
    }
    UpdateButtons();
}

void TMagazynWnd::RefillProjectList() {
    ListaA1->clear();
    // A size that differs means the copy was replaced, so the mapping starts afresh as 0, 1, 2 and
    // so on. The move handlers rely on this: they clear projectOrigin_ and leave the rebuilding to
    // this method. After a sort the sizes agree and the mapping is kept.
    if (projectOrigin_.size() != size_t(ProjectSheets.Count())) {
        projectOrigin_.clear();
        for (int i = 0; i < ProjectSheets.Count(); ++i)
            projectOrigin_.push_back(i);
    }
    for (int i = 0; i < ProjectSheets.Count(); ++i) {
        auto* row = new QTreeWidgetItem(ListaA1);
        FillRow(row, ProjectSheets.Sheets[size_t(i)], i, false);
        // The index in the project's own list, not in the copy shown here; after a sort the two
        // differ. MoveToMagazineButtonClick uses it to reach the real sheet.
        row->setData(0, Qt::UserRole, projectOrigin_[size_t(i)]);
    }
    UpdateButtons();
}

// Runs after each refill and selection change. Adding and editing belong to mode 1 only, while
// deleting and moving out need just a selected stock row.
void TMagazynWnd::UpdateButtons() {
    const bool stockRow = !ListaA->selectedItems().isEmpty();
    Dodawanie_arkusza->setEnabled(OpenMode == 1);
    Edycja_arkusza->setEnabled(OpenMode == 1 && stockRow);
    SpeedButton15->setEnabled(stockRow);
    MoveToProjectButton->setEnabled(stockRow);
    MoveToMagazineButton->setEnabled(!ListaA1->selectedItems().isEmpty());
}

void TMagazynWnd::SelectAllButtonClick() {
    ListaA1->setFocus();
    ListaA1->selectAll();
}

void TMagazynWnd::FillMaterialCombo(QStringList& list) const {
    for (const arkusz& sheet : StockSheets.Sheets) {
        // Compares without case, so "Oak" and "OAK" give one entry, in the spelling met first.
        // Entries already in the list are kept.
        if (!list.contains(sheet.Material, Qt::CaseInsensitive)) list.append(sheet.Material);
    }
}

// --- Sorting -----------------------------------------------------------------------

void TMagazynWnd::SortView(ListaArkuszy& list, int column, bool stockView) {
    int& current = stockView ? stockSortColumn_ : projectSortColumn_;
    bool& ascending = stockView ? stockSortAscending_ : projectSortAscending_;
    const int key = sortKeyOf(column, stockView);
    // A column without a key leaves the order and the remembered column as they were.
    if (key == 0) {
        if (stockView) RefillStockList();
        return;
    }
    // A first click on a column sorts ascending and a second one descending. Clicking another
    // column starts ascending again.
    ascending = !(column == current && ascending);
    current = column;
    if (stockView) {
        // Sorts the stock list itself and not just the view, so the indexes held by the old rows
        // are void until the refill.
        list.SortByColumn(key, ascending ? 1 : 0);
        RefillStockList();
        return;
    }
    // The project rows keep pointing at the project's sheets: each copy
    // carries its origin through the sort in its colour, which the copy
    // does not show.
    for (int i = 0; i < list.Count(); ++i)
        list.Sheets[size_t(i)].Colour = projectOrigin_[size_t(i)];
    list.SortByColumn(key, ascending ? 1 : 0);
    const ListaArkuszy& project = projectListOf(*this);
    for (int i = 0; i < list.Count(); ++i) {
        arkusz& sheet = list.Sheets[size_t(i)];
        // Reads the origin back in the new order. If the sort brings sheet 2 of three to the
        // front, the mapping goes from 0, 1, 2 to 2, 0, 1, and the colour is then fetched from the
        // project's sheet 2. An origin outside the project's list gets the default colour.
        projectOrigin_[size_t(i)] = sheet.Colour;
        sheet.Colour = sheet.Colour >= 0 && sheet.Colour < project.Count()
                           ? project.Sheets[size_t(sheet.Colour)].Colour
                           : arkusz::ColourBtnFace;
    }
    RefillProjectList();
}

void TMagazynWnd::ListaAColumnClick(int column) {
    SortView(StockSheets, column, true);
}

void TMagazynWnd::ListaA1ColumnClick(int column) {
    SortView(ProjectSheets, column, false);
}

// --- Editing -------------------------------------------------------------------------

void TMagazynWnd::EditStockSheet(int editIndex) {
    if (OpenMode != 1 || !Host) return;
    QStringList materials;
    FillMaterialCombo(materials);
    if (Form16) Form16->FillMaterialCombo(materials);
    // The dialog works on a copy, so leaving it without accepting keeps the stock and Changed as
    // they were.
    ListaArkuszy work;
    StockSheets.CopyTo(work);
    if (!Host->EditSheet(this, work, editIndex, materials)) return;
    Changed = true;
    work.CopyTo(StockSheets);
    // An edit may bring a quantity to zero, so the ticked options are applied at once.
    StockSheets.RemoveZeroRows(true, PopupOpcjeAutoZerowanieOdpadow->isChecked(),
                               PopupOpcjeAutoZerowanieArkuszy->isChecked());
    RefillStockList();
}

void TMagazynWnd::Dodawanie_arkuszaClick() {
    EditStockSheet(-1);
}

void TMagazynWnd::Edycja_arkuszaClick() {
    const std::vector<int> selected = StockForms::SelectedWords(ListaA);
    if (!selected.empty()) EditStockSheet(selected.front());
}

void TMagazynWnd::ListaADblClick() {
    // With no row selected a double click means adding, which EditStockSheet ignores outside mode
    // 1. On a selected row it edits in mode 1 and moves the sheet otherwise.
    const std::vector<int> selected = StockForms::SelectedWords(ListaA);
    if (selected.empty())
        Dodawanie_arkuszaClick();
    else if (OpenMode == 1)
        EditStockSheet(selected.front());
    else
        MoveToProjectButtonClick();
}

void TMagazynWnd::SpeedButton15Click() {
    if (Messages::show({UserText(503), UserText(488), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    std::vector<int> selected = StockForms::SelectedWords(ListaA);
    // Removes from the highest index down, so the remaining ones stay valid. With 2 and 5
    // selected, removing 2 first would shift the sheet at 5 to 4. Renumbering waits until all are
    // gone.
    std::sort(selected.begin(), selected.end());
    for (auto word = selected.rbegin(); word != selected.rend(); ++word)
        StockSheets.Remove(uint32_t(*word), true);
    StockSheets.Renumber();
    RefillStockList();
    Changed = true;
    ListaA->setFocus();
}

// Acts on the first selected row from the top, even when several are selected.
void TMagazynWnd::IncrementQuantity() {
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < ListaA->topLevelItemCount() && !row; ++i) {
        if (ListaA->topLevelItem(i)->isSelected()) row = ListaA->topLevelItem(i);
    }
    if (!row) return;
    const int word = row->data(0, Qt::UserRole).toInt();
    arkusz& sheet = StockSheets.Sheets[size_t(word)];
    // Stops at MaxQuantity with a message, leaving the quantity and Changed untouched.
    if (sheet.Quantity >= MaxQuantity) {
        Messages::show({BeyondMaxQuantityText(sheet), UserText(3), Messages::Icon::Warning, Messages::Ok},
                       this);
        return;
    }
    ++sheet.Quantity;
    // Refreshes just this row: a full refill would lose the selection, and the key could not be
    // pressed again for the same sheet.
    FillRow(row, sheet, word, true);
    Changed = true;
}

void TMagazynWnd::DecrementQuantity() {
    for (int i = 0; i < ListaA->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ListaA->topLevelItem(i);
        if (!row->isSelected()) continue;
        const int word = row->data(0, Qt::UserRole).toInt();
        arkusz& sheet = StockSheets.Sheets[size_t(word)];
        // Zero is the floor. The row stays in the list at zero, now with its marker, until a
        // cleaning removes it.
        sheet.Quantity = sheet.Quantity > 0 ? sheet.Quantity - 1 : 0;
        FillRow(row, sheet, word, true);
        Changed = true;
        return;
    }
}

bool TMagazynWnd::eventFilter(QObject* watched, QEvent* event) {
    // Both views send their events here, but the keys act only on the stock list. Returning true
    // ends the handling of a key used here; the rest goes to the base class.
    if (watched == ListaA && event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Delete:
            SpeedButton15Click();
            return true;
        case Qt::Key_Plus:
            IncrementQuantity();
            return true;
        case Qt::Key_Minus:
            DecrementQuantity();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- Moves ----------------------------------------------------------------------------

void TMagazynWnd::MoveSheets(ListaArkuszy& target) {
    const std::vector<int> selected = StockForms::SelectedWords(ListaA);
    const bool asking = selected.size() == 1;
    for (int word : selected) {
        arkusz& sheet = StockSheets.Sheets[size_t(word)];
        const int32_t q = sheet.Quantity;
        if (q <= 0) continue;
        int32_t n = q;
        // The answer is capped at what the stock holds: with 5 in stock, 8 moves 5. A count of
        // zero or less moves nothing.
        if (asking) n = std::min(TForm10::Ask(this, UserText(147), UserText(148), q), q);
        if (n <= 0) continue;
        // The emptied sheet stays in the stock at zero, so the indexes in selected remain valid
        // through the loop.
        sheet.Quantity -= n;
        target.Add(sheet.Name, sheet.Width, sheet.Length, n, sheet.Grain, sheet.Material, true,
                   sheet.IsOffcut != 0);
    }
    target.RemoveZeroRows(false, true, true);
}

void TMagazynWnd::MoveToProjectButtonClick() {
    if (ListaA->selectedItems().isEmpty()) return;
    if (OpenMode == 2) {
        if (DialogSheets) MoveSheets(*DialogSheets);
    } else {
        ListaArkuszy& project = projectListOf(*this);
        MoveSheets(project);
        // Brings the shown copy in line with the project's list. Its order is now that of the
        // project, so the sorted mapping is dropped and RefillProjectList builds a new one.
        project.CopyTo(ProjectSheets);
        projectOrigin_.clear();
        if (Host) Host->RefreshProjectSheets();
    }
    // Runs only after MoveSheets is done with its indexes, as it may remove the rows just emptied.
    CleanByOptions();
    RefillStockList();
    RefillProjectList();
    Changed = true;
}

void TMagazynWnd::MoveSheetToStock(arkusz& sheet, int32_t count) {
    // count is passed by value, which matters because the caller may hand over sheet.Quantity
    // itself, and that is reduced here before count is used again.
    sheet.Quantity -= count;
    StockSheets.Add(sheet.Name, sheet.Width, sheet.Length, count, sheet.Grain, sheet.Material, true,
                    sheet.IsOffcut != 0);
}

void TMagazynWnd::MoveToMagazineButtonClick() {
    if (OpenMode != 1) return;
    ListaArkuszy& project = projectListOf(*this);
    std::vector<int> selected = StockForms::SelectedWords(ListaA1);
    if (selected.empty()) return;
    // Rows name sheets of the project's list; a stale one is passed over.
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&project](int word) { return word < 0 || word >= project.Count(); }),
                   selected.end());
    if (selected.size() == 1) {
        arkusz& sheet = project.Sheets[size_t(selected.front())];
        const int32_t q = sheet.Quantity;
        // Capped like the move the other way. A count of zero or less returns before anything
        // changes, so Changed stays as it was.
        const int32_t n = std::min(TForm10::Ask(this, UserText(149), UserText(150), q), q);
        if (n <= 0) return;
        MoveSheetToStock(sheet, n);
        // A partly moved sheet stays in the project with the rest: 3 out of 10 leaves 7.
        if (sheet.Quantity < 1) project.Remove(uint32_t(selected.front()), true);
    } else {
        for (int word : selected) {
            arkusz& sheet = project.Sheets[size_t(word)];
            MoveSheetToStock(sheet, sheet.Quantity);
        }
        // Removal waits until all selected sheets have been moved, since it would shift the
        // indexes still to come. Going backwards keeps the lower ones valid. The pass covers the
        // whole list, so a sheet below 1 goes even if it was not selected.
        for (int32_t i = project.Count() - 1; i >= 0; --i) {
            if (project.Sheets[size_t(i)].Quantity < 1) project.Remove(uint32_t(i), true);
        }
    }
    // Refreshes the copy and resets the mapping before the lists are filled again; the old origins
    // would name the wrong sheets after a removal.
    project.CopyTo(ProjectSheets);
    projectOrigin_.clear();
    if (Host) Host->RefreshProjectSheets();
    StockSheets.RemoveZeroRows(false, true, true);
    RefillStockList();
    RefillProjectList();
    CleanByOptions();
    Changed = true;
}
