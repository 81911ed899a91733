/*
 * Shows the cabinets of the selected base in ListBox1 and lets the user edit the chosen one or add
 * its contents to the project. A selection passes through ListBox1Click, which loads the cabinet
 * into BazyVN, and then RefreshCabinetLists, which redraws both tables from there; BazyVN holds
 * the data and the tables are only a view of it. Deleting, pasting and changing materials alter
 * BazyVN's lists and then go through SaveAndRefresh. An empty CabinetName means that no cabinet is
 * shown. BazyVN must exist before any command runs, while Form1 and MagazynDod are tested before
 * use.
 */
#include "Bazaview.h"

#include "Class_tlumaczenie.h"
#include "CutLists.h"
#include "DialogControls.h"
#include "Edit_format.h"
#include "Mainform.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "Ramka_skalowania.h"
#include "ScreenFit.h"
#include "TextImports.h"
#include "preview/NumberForms.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Moduldanych.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

TBaseView* BaseView = nullptr;

namespace {

// Role under which column 0 of a row keeps the Index of its part or extra. Commands find the list
// entry by this number, not by the row's text or position.
constexpr int DataRole = ListViewRole::Data;

QToolButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QLabel* makeTitle(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Raised);
    return label;
}

QTreeWidget* makeReportView(QWidget* parent, const char* name, const QStringList& headers) {
    QTreeWidget* view = ReportListView(parent, name, int(headers.size()));
    view->setHeaderLabels(headers);
    return view;
}

// Read afresh at each call, so a change of the main form's option counts from the next refresh.
// Without a main form nothing is grouped.
bool grouping() {
    return Form1 && Form1->DomyslnieGrupujFormatki1->isChecked();
}

void warnNotFound(QWidget* parent) {
    Messages::show({UserText(212), UserText(3), Messages::Icon::Warning, Messages::Ok}, parent);
}

// The smallest of the three catalogue dimensions "XxYxH"; 0 for none.
int smallestDimension(const QString& dimensions) {
    // Works on whole numbers split at a lower-case x: "720x560x300" goes 720, 560, 300 and returns
    // 300. Fewer or more than three pieces, or one that is no integer such as "56.5", give 0.
    const QStringList pieces = dimensions.split(u'x');
    if (pieces.size() != 3) return 0;
    int smallest = 0;
    for (const QString& piece : pieces) {
        bool ok = false;
        const int value = piece.trimmed().toInt(&ok);
        if (!ok) return 0;
        smallest = smallest == 0 ? value : std::min(smallest, value);
    }
    return smallest;
}

} // namespace

// The controls must exist before ApplyTexts labels them. BazyVN then gets a callback to redraw the
// tables when it changes the cabinet itself, and its BaseSelected signal keeps CurrentBasePath up
// to date, from which the picture and cut list folder is derived.
TBaseView::TBaseView(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Baza szafek"));
    setSizeGripEnabled(true);
    CreateControls();
    ApplyTexts();
    if (BazyVN) {
        BazyVN->RefreshCabinetLists = [this] { RefreshCabinetLists(); };
        connect(BazyVN, &TBazyVN::BaseSelected, this,
                [this](const QString& path, const QString&) { CurrentBasePath = path; });
    }
}

// Qt drops the signal connection along with this object, but the plain callback stays in BazyVN
// and captures this; left in place, it would call into a destroyed dialog.
TBaseView::~TBaseView() {
    if (BazyVN) BazyVN->RefreshCabinetLists = nullptr;
}

void TBaseView::CreateControls() {
    SearchEdit1 = new QLineEdit(this);
    SearchEdit1->setObjectName(QStringLiteral("SearchEdit1"));
    SearchButton1 = makeButton(this, "SearchButton1", QStringLiteral("..."));
    Panel3 = makeTitle(this, "Panel3");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    ImagePodgladSzafki = new QLabel(this);
    ImagePodgladSzafki->setObjectName(QStringLiteral("ImagePodgladSzafki"));
    ImagePodgladSzafki->setFixedSize(200, 200);
    ImagePodgladSzafki->setStyleSheet(QStringLiteral("background: white"));

    Panel7 = makeTitle(this, "Panel7");
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    SpeedButton4 = makeButton(ToolBar2, "SpeedButton4", QStringLiteral("Pobierz"));
    ToolBar2->addWidget(SpeedButton4);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    AddBoardButton = makeButton(ToolBar1, "AddBoardButton", QStringLiteral("Dodaj"));
    EditFButton2 = makeButton(ToolBar1, "EditFButton2", QStringLiteral("Edytuj"));
    SpeedButton3 = makeButton(ToolBar1, "SpeedButton3", QStringLiteral("Skasuj"));
    ChangeMaterialForAll = makeButton(ToolBar1, "ChangeMaterialForAll", QString());
    AddFButton = makeButton(ToolBar1, "AddFButton", QStringLiteral("Dodaj el. konstrukcyjne"));
    for (QToolButton* button : {AddBoardButton, EditFButton2, SpeedButton3, ChangeMaterialForAll, AddFButton})
        ToolBar1->addWidget(button);
    ListaF = makeReportView(this, "ListaF",
                            {QStringLiteral("Nazwa"), QStringLiteral("Długość"), QStringLiteral("Szerokość"),
                             QStringLiteral("Ilość"), QStringLiteral("Struktura"), QStringLiteral("Okleina"),
                             QStringLiteral("Materiał")});
    ListaF->setContextMenuPolicy(Qt::CustomContextMenu);
    // Sizes and counts are short; the material, last, takes what is left.
    const int partColumns[] = {150, 70, 80, 50, 80, 80};
    for (int column = 0; column < int(std::size(partColumns)); ++column)
        ListaF->setColumnWidth(column, partColumns[column]);
    Panel13 = makeTitle(this, "Panel13");

    Panel6 = makeTitle(this, "Panel6");
    Panel11 = new QWidget(this);
    Panel11->setObjectName(QStringLiteral("Panel11"));
    ToolBar3 = new QToolBar(Panel11);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    SpeedButton1 = makeButton(ToolBar3, "SpeedButton1", QStringLiteral("Dodaj"));
    EditAdditionalButton = makeButton(ToolBar3, "EditAdditionalButton", QStringLiteral("Edytuj"));
    SpeedButton2 = makeButton(ToolBar3, "SpeedButton2", QStringLiteral("Skasuj"));
    for (QToolButton* button : {SpeedButton1, EditAdditionalButton, SpeedButton2})
        ToolBar3->addWidget(button);
    ListaD =
        makeReportView(this, "ListaD",
                       {QStringLiteral("Nazwa"), QStringLiteral("JM"), QStringLiteral("Ilość"),
                        QStringLiteral("Cena"), QStringLiteral("Wartość netto"), QStringLiteral("Uwagi")});
    Panel14 = makeTitle(this, "Panel14");
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("Zamknij"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));

    CopyPasteMenu = new QMenu(this);
    CopyPasteMenu->setObjectName(QStringLiteral("CopyPasteMenu"));
    CopyMenuItem = CopyPasteMenu->addAction(QString());
    CopyMenuItem->setObjectName(QStringLiteral("CopyMenuItem"));
    PasteMenuItem = CopyPasteMenu->addAction(QString());
    PasteMenuItem->setObjectName(QStringLiteral("PasteMenuItem"));

    auto* left = new QVBoxLayout;
    auto* search = new QHBoxLayout;
    search->addWidget(SearchEdit1);
    search->addWidget(SearchButton1);
    left->addLayout(search);
    left->addWidget(Panel3);
    left->addWidget(ListBox1, 1);
    left->addWidget(ImagePodgladSzafki);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(Panel7);
    auto* bars = new QHBoxLayout;
    bars->addWidget(ToolBar2);
    bars->addWidget(ToolBar1, 1);
    upperLayout->addLayout(bars);
    upperLayout->addWidget(ListaF, 1);
    upperLayout->addWidget(Panel13);
    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel6);
    auto* panel11 = new QHBoxLayout(Panel11);
    panel11->setContentsMargins(0, 0, 0, 0);
    panel11->addWidget(ToolBar3);
    lowerLayout->addWidget(Panel11);
    lowerLayout->addWidget(ListaD, 1);
    lowerLayout->addWidget(Panel14);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(upper);
    splitter->addWidget(lower);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(splitter, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(StatusBar1, 1);
    bottom->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);
    ScreenFit::Resize(this, 900, 640);

    connect(SearchButton1, &QToolButton::clicked, this, &TBaseView::SearchButton1Click);
    connect(SearchEdit1, &QLineEdit::textChanged, this, &TBaseView::SearchEdit1Change);
    connect(SearchEdit1, &QLineEdit::returnPressed, this, &TBaseView::SearchButton1Click);
    // Keys select as the mouse does; either shows the cabinet.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TBaseView::ListBox1Click);
    // ListBox1MouseDown runs before the menu opens, so that the entry under the pointer is already
    // loaded and CopyFromPartList already names this list when Copy or Paste is chosen.
    connect(ListBox1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ListBox1MouseDown(at);
        CopyPasteMenu->popup(ListBox1->viewport()->mapToGlobal(at));
    });
    connect(ListaF, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ListaFMouseDown();
        CopyPasteMenu->popup(ListaF->viewport()->mapToGlobal(at));
    });
    connect(ListaF, &QTreeWidget::itemSelectionChanged, this, &TBaseView::UpdateButtons);
    connect(ListaD, &QTreeWidget::itemSelectionChanged, this, &TBaseView::UpdateButtons);
    connect(ListaF, &QTreeWidget::itemDoubleClicked, this, &TBaseView::ListaFDblClick);
    connect(ListaF->header(), &QHeaderView::sectionClicked, this, &TBaseView::ListaFColumnClick);
    connect(AddBoardButton, &QToolButton::clicked, this, &TBaseView::AddBoardButtonClick);
    connect(EditFButton2, &QToolButton::clicked, this, &TBaseView::EditFButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TBaseView::SpeedButton3Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TBaseView::SpeedButton1Click);
    connect(EditAdditionalButton, &QToolButton::clicked, this, &TBaseView::EditAdditionalButtonClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TBaseView::SpeedButton2Click);
    connect(AddFButton, &QToolButton::clicked, this, &TBaseView::AddFButtonClick);
    connect(SpeedButton4, &QToolButton::clicked, this, &TBaseView::SpeedButton4Click);
    connect(CopyMenuItem, &QAction::triggered, this, &TBaseView::CopyMenuItemClick);
    connect(PasteMenuItem, &QAction::triggered, this, &TBaseView::PasteMenuItemClick);
    connect(ChangeMaterialForAll, &QToolButton::clicked, this, &TBaseView::ChangeMaterialForAllClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TBaseView::ApplyTexts() {
    SearchButton1->setToolTip(UserText(304));
    Panel3->setText(UserText(220));
    Panel7->setText(UserText(213));
    SpeedButton4->setToolTip(UserText(222));
    AddBoardButton->setText(UserText(151));
    EditFButton2->setText(UserText(152));
    SpeedButton3->setText(UserText(153));
    ChangeMaterialForAll->setText(UserText(505));
    ListaF->setHeaderLabels(
        {UserText(46), UserText(48), UserText(47), UserText(49), UserText(58), UserText(60), UserText(50)});
    Panel6->setText(UserText(218));
    SpeedButton1->setText(UserText(151));
    EditAdditionalButton->setText(UserText(152));
    SpeedButton2->setText(UserText(153));
    ListaD->setHeaderLabels(
        {UserText(46), UserText(195), UserText(49), UserText(196), UserText(197), UserText(190)});
    WidenColumnsToHeaders(ListaF);
    WidenColumnsToHeaders(ListaD);
    CloseButton->setText(UserText(221));
    CopyMenuItem->setText(UserText(449));
    PasteMenuItem->setText(UserText(450));
    // The picture buffer takes the fixed size of its label, 200 by 200, and is created here once.
    // Later code only refills it, so this must run before a cabinet is shown.
    Picture = QImage(ImagePodgladSzafki->size(), QImage::Format_RGB32);
    Picture.fill(Qt::white);
}

// A new list has no current entry, so no cabinet is shown until one is
// chosen.
void TBaseView::FillCabinetNames(const QStringList& names) {
    {
        // Clearing and refilling would otherwise fire itemSelectionChanged halfway and load or
        // forget cabinets against an unfinished list. As the signals are held back, ListBox1Click
        // is called by hand once the blocker has gone out of scope; it finds no selection and
        // empties the view.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        ListBox1->addItems(names);
        ListBox1->setCurrentRow(-1);
    }
    ListBox1Click();
}

// Unlike FillCabinetNames alone, this ends with the first cabinet chosen and therefore loaded
// through the selection signal. With an empty base the view stays empty.
void TBaseView::ListAllCabinets() {
    QStringList names;
    BazyVN->ListCabinetNames(&names);
    FillCabinetNames(names);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

// Whatever cleared the shown cabinet's parts also forgets the cabinet, so
// that no later command saves its description with the parts missing.
void TBaseView::ForgetCabinet() {
    BazyVN->CabinetName.clear();
    BazyVN->CabinetParts.Clear();
    BazyVN->CabinetExtras.Clear();
    Picture.fill(Qt::white);
    ImagePodgladSzafki->setPixmap(QPixmap::fromImage(Picture));
    Panel7->setText(UserText(213));
    StatusBar1->clearMessage();
    RefreshCabinetLists();
}

// The name is the single mark of a shown cabinet: ListBox1Click sets it and ForgetCabinet clears
// it. Commands that add or replace data test it first, so nothing is saved without a cabinet to
// belong to.
bool TBaseView::CabinetShown() const {
    return !BazyVN->CabinetName.isEmpty();
}

QListWidgetItem* TBaseView::SelectedCabinet() const {
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Loads the selected cabinet into BazyVN and shows it. The old parts and extras go first, so that
// they cannot mix with the new description, and the name is set before loading because
// SaveAndRefresh and CabinetShown depend on it. The tables are filled last, from whatever the
// description supplied; if it supplied nothing, they stay empty under the cabinet's name.
void TBaseView::ListBox1Click() {
    const QListWidgetItem* item = SelectedCabinet();
    if (!item) return ForgetCabinet();
    BazyVN->CabinetParts.Clear();
    BazyVN->CabinetExtras.Clear();
    BazyVN->CabinetName = item->text();
    const QString folder = QFileInfo(CurrentBasePath).path();
    // White first, so that nothing of the previous cabinet remains visible if the loader paints
    // only a part of the image or none of it.
    Picture.fill(Qt::white);
    BazyVN->LoadCabinetPicture(BazyVN->CabinetName, folder, &Picture);
    ImagePodgladSzafki->setPixmap(QPixmap::fromImage(Picture));
    ListaF->clear();
    ListaD->clear();
    BazyVN->LoadCabinetDescription(BazyVN->CabinetName);
    Panel7->setText(UserText(213) + QStringLiteral(": ") + BazyVN->CabinetName);
    StatusBar1->showMessage(UserText(214) + u' ' + BazyVN->CabinetName + QStringLiteral(": ") +
                            BazyVN->CabinetBaseDimensions(BazyVN->CabinetName, folder, false));
    RefreshCabinetLists();
}

// Rebuilds both tables and their totals from BazyVN. Consolidation comes before the rows are made,
// because it may change the list and each row stores the Index its part has afterwards. Clearing
// the tables also drops the selection, which is why the buttons are updated at the end.
void TBaseView::RefreshCabinetLists() {
    ListaF->clear();
    ListaFormatek& parts = BazyVN->CabinetParts;
    parts.Consolidate(grouping(), false, false);
    for (const formatka& part : parts.Parts) {
        auto* row = new QTreeWidgetItem(ListaF, {part.Name, QString::number(part.Length),
                                                 QString::number(part.Width), QString::number(part.Quantity),
                                                 GrainText(part), EdgeBandingText(part), part.Material});
        row->setData(0, DataRole, part.Index);
    }
    // The area total is scaled from square millimetres to square metres: 2500000 is shown as 2.5
    // m2.
    Panel13->setText(UserText(215) + QStringLiteral(": ") +
                     NumberForms::General(parts.ActiveAreaTotal() * 0.000001, 8) + QStringLiteral(" m2 "));
    ListaD->clear();
    const ListaDodatkow& extras = BazyVN->CabinetExtras;
    for (const Dodatki& item : extras.Items) {
        auto* row = new QTreeWidgetItem(ListaD, {item.Nazwa, item.Jm, NumberForms::General(item.Ilosc, 8),
                                                 NumberForms::Currency(item.Cena, 8),
                                                 NumberForms::Currency(item.Value, 10), item.Uwagi});
        row->setData(0, DataRole, item.Index);
    }
    Panel14->setText(UserText(202) + QStringLiteral(": ") + NumberForms::Currency(extras.TotalValue(), 10));
    UpdateButtons();
}

// Edit and delete need a selected row in their own table. The add buttons are left alone, since
// adding works without a selection.
void TBaseView::UpdateButtons() {
    const bool parts = !ListaF->selectedItems().isEmpty();
    EditFButton2->setEnabled(parts);
    SpeedButton3->setEnabled(parts);
    const bool extras = !ListaD->selectedItems().isEmpty();
    EditAdditionalButton->setEnabled(extras);
    SpeedButton2->setEnabled(extras);
}

// Lists the whole base and chooses the named cabinet, comparing names without surrounding blanks;
// of several equal names the first wins. An empty name takes the first entry, and with an empty
// base it still returns true with nothing shown. An unknown name gives a warning, selects the
// first entry and returns false before the title and the toolbars are changed.
bool TBaseView::ShowCabinet(QObject* /*sender*/, const QString& name) {
    QStringList names;
    BazyVN->ListCabinetNames(&names);
    FillCabinetNames(names);
    const QString wanted = name.trimmed();
    // Starting at 0 for an empty name also keeps the search loop from running, as it goes on only
    // while at is negative.
    int at = wanted.isEmpty() ? 0 : -1;
    for (int i = 0; i < ListBox1->count() && at < 0; ++i)
        if (ListBox1->item(i)->text().trimmed() == wanted) at = i;
    if (at < 0) {
        warnNotFound(this);
        if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
        return false;
    }
    // Choosing the entry shows its cabinet.
    if (at < ListBox1->count()) ListBox1->setCurrentRow(at);
    BazyVN->MigrateCabinetDefinitions();
    setWindowTitle(UserText(37) + QStringLiteral(": ") + CurrentBasePath);
    // Switches the dialog to editing. The visibility of ToolBar3 serves as the mode flag:
    // ListaFDblClick and keyPressEvent read it before they change anything, so hiding this bar
    // also turns off those shortcuts.
    ToolBar3->setVisible(true);
    Panel11->setVisible(true);
    ToolBar2->setVisible(false);
    return true;
}

// Runs at each keystroke. The shown cabinet is dropped first, because it may be absent from the
// new list; then an empty edit lists everything and other text goes through the search.
void TBaseView::SearchEdit1Change() {
    ForgetCabinet();
    if (SearchEdit1->text().isEmpty()) {
        QStringList names;
        BazyVN->ListCabinetNames(&names);
        FillCabinetNames(names);
    } else {
        SearchButton1Click();
    }
}

void TBaseView::SearchButton1Click() {
    QStringList names;
    const QString text = SearchEdit1->text();
    if (text.isEmpty()) {
        BazyVN->ListCabinetNames(&names);
        FillCabinetNames(names);
        return;
    }
    // With no match, clear() fires textChanged, so SearchEdit1Change refills the list before
    // clear() returns. Returning at once is needed: going on would put the names of the failed
    // search over that full list.
    if (!BazyVN->FindCabinetNames(&names, text)) {
        warnNotFound(this);
        // Emptying the edit lists every cabinet again.
        SearchEdit1->clear();
        return;
    }
    FillCabinetNames(names);
}

// Looks in the folder of the current base file. Without a base there is no folder to search, so
// the result is empty, which callers take as no cut list.
QString TBaseView::FirstCutListOf(const QString& name) const {
    if (CurrentBasePath.isEmpty()) return QString();
    return FindCutListOf(QFileInfo(CurrentBasePath).path(), name);
}

// Adds the shown cabinet to the project from its description or from a cut list. If only one
// source exists, it is used without asking; if both exist, Yes takes the description and No the
// cut list. With neither, nothing happens.
void TBaseView::SpeedButton4Click() {
    if (!CabinetShown()) return;
    const bool hasDescription = BazyVN->CabinetParts.Count() > 0;
    // A cut list is looked for only while CurrentBase is a real position in Bases; with -1, or
    // with a number equal to the size, only the description can be used.
    const bool validBase = BazyVN->CurrentBase >= 0 && BazyVN->CurrentBase < int(BazyVN->Bases.size());
    const QString cutList = validBase ? FirstCutListOf(BazyVN->CabinetName) : QString();
    const bool hasCutList = !cutList.isEmpty();
    bool useDescription = hasDescription;
    if (hasDescription && hasCutList) {
        const int answer = Messages::show(
            {UserText(535), UserText(3), Messages::Icon::Question, Messages::YesNoCancel}, this);
        // Anything but Yes or No, such as Cancel, leaves the project untouched.
        if (answer != Messages::mrYes && answer != Messages::mrNo) return;
        useDescription = answer == Messages::mrYes;
    }
    if (useDescription)
        AddDescriptionToProject();
    else if (hasCutList)
        AddCutListToProject(cutList);
}

// Copies active parts into the project, with or without their source as the user answers; No only
// drops the source, it does not cancel. The extras go to the store's project list and are
// compacted there, but only if that form exists. The part list is consolidated before it is
// displayed, so added parts can join equal ones already there.
void TBaseView::AddDescriptionToProject() {
    if (!Form1) return;
    const bool withSource =
        Messages::show({UserText(216), UserText(3), Messages::Icon::Question, Messages::YesNo}, this) ==
        Messages::mrYes;
    if (withSource)
        BazyVN->CabinetParts.CopyActiveWithSourceTo(Form1->PartList, true);
    else
        BazyVN->CabinetParts.CopyActiveTo(Form1->PartList);
    if (MagazynDod) {
        for (const Dodatki& item : BazyVN->CabinetExtras.Items)
            MagazynDod->ProjectList.Add(item.Nazwa, item.Jm, item.Cena, item.Uwagi, item.Ilosc);
        MagazynDod->ProjectList.Compact();
    }
    Form1->PartList.Consolidate(grouping(), false, false);
    Form1->UsedSheetAreas.clear();
    Form1->FillPartListView();
}

void TBaseView::AddCutListToProject(const QString& path) {
    if (!Form1) return;
    // A cut list often holds the whole kitchen: only the chosen cabinet goes in.
    BazyVN->ImportCutList(path, Form1->PartList, BazyVN->CabinetName);
    // The sheet areas are emptied on both ways into the project, since the part list they were
    // recorded beside has just changed.
    Form1->UsedSheetAreas.clear();
    Form1->PartList.Consolidate(grouping(), false, false);
    Form1->FillPartListView();
}

// Returns the list positions of the selected rows in ascending order. Qt promises no order for
// selectedItems, while EditFButton2Click wants the lowest index first and SpeedButton3Click walks
// from the highest down.
std::vector<int> TBaseView::SelectedPartIndices() const {
    std::vector<int> indices;
    for (const QTreeWidgetItem* row : ListaF->selectedItems())
        indices.push_back(row->data(0, DataRole).toInt());
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Saving comes first, so the file gets the lists as the command left them; the refresh then
// consolidates them for display and rebuilds the rows, after which earlier row pointers and
// selections are gone.
void TBaseView::SaveAndRefresh() {
    BazyVN->SaveCabinetParts();
    RefreshCabinetLists();
}

// Deletes from the highest index down, so the indices still to come stay valid when a removal
// moves later parts forward. For 1 and 3, removing 1 first would leave the part from position 3 at
// 2.
void TBaseView::SpeedButton3Click() {
    const std::vector<int> indices = SelectedPartIndices();
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        BazyVN->CabinetParts.RemovePart(*it);
    UpdateButtons();
    SaveAndRefresh();
}

// The indices are read from ListaD's rows and used from the back for the same reason as with
// parts. All are collected before the first deletion, as the rows are rebuilt only at the end.
void TBaseView::SpeedButton2Click() {
    std::vector<int> indices;
    for (const QTreeWidgetItem* row : ListaD->selectedItems())
        indices.push_back(row->data(0, DataRole).toInt());
    std::sort(indices.begin(), indices.end());
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        BazyVN->CabinetExtras.Delete(*it);
    UpdateButtons();
    SaveAndRefresh();
}

// Hands the cabinet's extras to the store dialog and waits for it to close. The result of exec()
// is not looked at: the cabinet is saved and redrawn however the dialog was left.
void TBaseView::SpeedButton1Click() {
    if (!CabinetShown() || !MagazynDod) return;
    MagazynDod->PrepareCabinetMode(BazyVN->CabinetExtras, BazyVN->CabinetName);
    MagazynDod->exec();
    SaveAndRefresh();
}

// Adding and editing share one dialog; the row selected in ListaD is not passed on.
void TBaseView::EditAdditionalButtonClick() {
    SpeedButton1Click();
}

// Takes the smallest catalogue dimension of the shown cabinet as the limit for the part dialog's
// scale values: a 600x720x560 cabinet gives 560. If the dimensions cannot be read, it gives 0.
int TBaseView::FixedPartLimit() const {
    const QString folder = QFileInfo(CurrentBasePath).path();
    return smallestDimension(BazyVN->CabinetBaseDimensions(BazyVN->CabinetName, folder, false));
}

// EditFButton2Click chooses by selection, so clearing it first is what turns the edit command into
// an add.
void TBaseView::AddBoardButtonClick() {
    ListaF->clearSelection();
    EditFButton2Click();
}

void TBaseView::ListaFDblClick() {
    if (ToolBar3->isVisible()) EditFButton2Click();
}

// Opens the part dialog again for as long as it asks for a next part. The selection is read anew
// in each round: if the tables were rebuilt meanwhile, no row is selected and the round adds a
// part instead of editing one.
void TBaseView::EditFButton2Click() {
    bool next = true;
    while (next) {
        // Reset before each call, because EditPart and AddPart may return early without setting
        // it; otherwise the loop would never end.
        next = false;
        const std::vector<int> selected = SelectedPartIndices();
        if (!selected.empty())
            EditPart(selected.front(), next);
        else
            AddPart(next);
    }
}

// Opens the dialog on one existing part. The index is checked against the list, since it comes
// from a table row. The target and index tell the dialog which cabinet part it is working on, and
// next carries back whether the user wants to go on.
void TBaseView::EditPart(int index, bool& next) {
    if (!Form1 || index < 0 || index >= BazyVN->CabinetParts.Count()) return;
    // A copy, not a reference: a change to the part list while the dialog is open could move its
    // elements in memory.
    const formatka part = BazyVN->CabinetParts.Parts[size_t(index)];
    TForm2 dialog(this);
    dialog.SpeedButton12->setVisible(true);
    dialog.Panel17->setVisible(true);
    dialog.TargetList = TPartTarget::Cabinet;
    dialog.EditedPartIndex = index;
    dialog.ScaleValueLimit = FixedPartLimit();
    Form1->PresetPartDialog(dialog, part);
    // The cutting sizes are what the user sees in the list.
    dialog.SetWidth(part.Width);
    dialog.SetLength(part.Length);
    // The scale rules are set after the general preset, so that the part's own rules have the last
    // word, and before UpdatePreview, which has to see the final state.
    dialog.Frame11->RadioGroup1->setItemIndex(part.WidthScaleRule);
    dialog.Frame11->RadioGroup2->setItemIndex(part.LengthScaleRule);
    dialog.UpdatePreview();
    dialog.exec();
    next = dialog.NextRequested;
}

// Opens the dialog for a new part, marked by an EditedPartIndex of -1. The values of the last
// accepted part are offered again; until there is one, a null pointer is passed and the fields of
// RememberedPart are not to be relied on.
void TBaseView::AddPart(bool& next) {
    if (!Form1 || !CabinetShown()) return;
    if (ListaF->topLevelItemCount() == 0) BazyVN->CabinetParts.Clear();
    TForm2 dialog(this);
    dialog.Panel17->setVisible(true);
    dialog.TargetList = TPartTarget::Cabinet;
    dialog.EditedPartIndex = -1;
    dialog.UpdatePreview();
    const bool preset =
        Form1->PresetNewPartDialog(dialog, RememberedPartValid ? &RememberedPart.part : nullptr);
    // PresetNewPartDialog is given the part alone, so the fixed sizes, scale groups and axes kept
    // beside it are restored here, and only if it reports that it used the preset.
    if (preset) {
        dialog.SetScaleFrameLength(RememberedPart.lengthFixed);
        dialog.SetScaleFrameWidth(RememberedPart.widthFixed);
        dialog.SetWidthScaleGroup(RememberedPart.widthScaleGroup);
        dialog.SetLengthScaleGroup(RememberedPart.lengthScaleGroup);
        dialog.Frame11->RadioGroup1->setItemIndex(RememberedPart.widthAxis);
        dialog.Frame11->RadioGroup2->setItemIndex(RememberedPart.lengthAxis);
    }
    dialog.ScaleValueLimit = FixedPartLimit();
    dialog.exec();
    // Only a result of 1 updates the remembered values; any other way out keeps those of the part
    // before. The request for a next part is passed on in either case.
    if (dialog.CloseResult == 1) {
        Form1->RememberPartDialog(dialog, RememberedPart.part);
        RememberedPart.widthAxis = dialog.Frame11->RadioGroup1->itemIndex();
        RememberedPart.lengthAxis = dialog.Frame11->RadioGroup2->itemIndex();
        RememberedPart.widthScaleGroup = dialog.Frame11->GrpSkalSz->currentText();
        RememberedPart.lengthScaleGroup = dialog.Frame11->GrpSkalDl->currentText();
        RememberedPart.widthFixed = dialog.GetScaleFrameWidth();
        RememberedPart.lengthFixed = dialog.GetScaleFrameLength();
        RememberedPartValid = true;
    }
    next = dialog.NextRequested;
}

// Replaces materials and edge kinds throughout the cabinet. The work is done on a copy of the
// parts with Active equal to 1, and the user chooses the substitutes before anything is applied,
// so a refusal or a missing SubstituteMaterials callback leaves the cabinet as it was. Afterwards
// the copy becomes the cabinet's whole list.
void TBaseView::ChangeMaterialForAllClick() {
    if (!Form1 || !CabinetShown()) return;
    ListaFormatek changed;
    for (const formatka& part : BazyVN->CabinetParts.Parts)
        if (part.Active == 1) changed.Parts.push_back(part);
    changed.Renumber();
    TextImport::SubstitutionMap materials, edgeKinds;
    TextImport::FillSubstitutionMaps(changed, materials, edgeKinds);
    if (!Form1->SubstituteMaterials || !Form1->SubstituteMaterials(materials, edgeKinds)) return;
    TextImport::ApplySubstitution(changed, materials, edgeKinds);
    BazyVN->CabinetParts.Parts = std::move(changed.Parts);
    BazyVN->CabinetParts.Renumber();
    // Parts that differed only in material may now be equal: once oak and beech are both replaced
    // by pine, two such boards can become one entry.
    BazyVN->CabinetParts.MergeIdentical(false, false);
    UpdateButtons();
    SaveAndRefresh();
}

// Reads the selected cabinet's parts again, from its description or, if that cannot be loaded,
// from its first cut list, and saves the result. Parts and extras held in memory are dropped
// first, so changes not yet saved are lost.
void TBaseView::AddFButtonClick() {
    const QListWidgetItem* item = SelectedCabinet();
    if (!item) return;
    const QString entry = item->text();
    BazyVN->CabinetParts.Clear();
    BazyVN->CabinetExtras.Clear();
    const int base = BazyVN->CurrentBase;
    if (!BazyVN->LoadCabinetDescription(entry)) {
        // A list entry may carry a translated mark in brackets. With the mark T, "K60 (T)" is
        // looked up as "K60", while an entry without it is used whole.
        const QString suffix = QStringLiteral(" (") + UserText(235) + u')';
        const QString name = entry.endsWith(suffix) ? entry.chopped(suffix.size()) : entry;
        const QString path = FirstCutListOf(name);
        if (!path.isEmpty()) BazyVN->ReadCutListFile(path, name);
        // If reading the cut list moved CurrentBase, the base selected before is restored,
        // provided its number is still within Bases. Without this the dialog would save and list
        // against another base.
        if (BazyVN->CurrentBase != base && base >= 0 && base < int(BazyVN->Bases.size()))
            BazyVN->SelectBase(base);
    }
    BazyVN->CabinetParts.Consolidate(grouping(), false, false);
    SaveAndRefresh();
}

// Copies whole parts, not indices, so they outlive a change of cabinet. CopyFromPartList decides
// the extent: a menu opened on ListaF copies the selected rows, one opened on ListBox1 copies the
// cabinet's every row. The old clipboard is emptied even if nothing is selected.
void TBaseView::CopyMenuItemClick() {
    PartClipboard.clear();
    for (int i = 0; i < ListaF->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListaF->topLevelItem(i);
        if (CopyFromPartList && !row->isSelected()) continue;
        const int index = row->data(0, DataRole).toInt();
        if (index >= 0 && index < BazyVN->CabinetParts.Count())
            PartClipboard.push_back(BazyVN->CabinetParts.Parts[size_t(index)]);
    }
}

// Appends the copied parts to the shown cabinet under its name. The clipboard is kept, so the same
// parts can be pasted into several cabinets, each paste overwriting the name left by the one
// before.
void TBaseView::PasteMenuItemClick() {
    if (!CabinetShown()) return;
    for (formatka& part : PartClipboard) {
        part.CabinetName = BazyVN->CabinetName;
        BazyVN->CabinetParts.Parts.push_back(part);
    }
    // The copies still carry the Index of their old place, which may repeat one already in this
    // list; renumbering makes them match their positions again.
    BazyVN->CabinetParts.Renumber();
    SaveAndRefresh();
}

// Translates a table column into a sort key of the part list; the two orders differ, so column 1,
// the length, gives key 3. The first click on a column sorts with flag 1, a second with 0, and a
// third with 1 again. The material column, 6, has no key and is ignored.
void TBaseView::ListaFColumnClick(int column) {
    static constexpr int Keys[] = {1, 3, 2, 4, 6, 7};
    if (column < 0 || column >= int(std::size(Keys))) return;
    ListaFormatek& parts = BazyVN->CabinetParts;
    const int key = Keys[column];
    const uint8_t flag = parts.SortKey == key && parts.SortFlag == 1 ? 0 : 1;
    parts.Sort(key, flag);
    RefreshCabinetLists();
}

// Right-clicking another entry loads it through the selection signal. On the entry already
// selected, setCurrentItem changes nothing and sends no signal, so its cabinet is reloaded by a
// direct call. A click on empty space keeps the selection but still marks this list as the source
// for Copy.
void TBaseView::ListBox1MouseDown(const QPoint& at) {
    if (QListWidgetItem* item = ListBox1->itemAt(at)) {
        const bool shown = item == SelectedCabinet();
        ListBox1->setCurrentItem(item);
        if (shown) ListBox1Click();
    }
    CopyFromPartList = false;
}

void TBaseView::ListaFMouseDown() {
    CopyFromPartList = true;
}

// Select All works in both tables at any time, while Delete and Insert act only in editing mode
// and on the table with the focus. In the parts table Insert edits the selected part and adds one
// only if none is selected. Handled keys return early, so QDialog does not see them.
void TBaseView::keyPressEvent(QKeyEvent* event) {
    QWidget* focus = focusWidget();
    const bool editing = ToolBar3->isVisible();
    if (event->matches(QKeySequence::SelectAll) && (focus == ListaF || focus == ListaD)) {
        static_cast<QTreeWidget*>(focus)->selectAll();
        return;
    }
    if (editing && focus == ListaF && event->key() == Qt::Key_Delete) return SpeedButton3Click();
    if (editing && focus == ListaF && event->key() == Qt::Key_Insert) return EditFButton2Click();
    if (editing && focus == ListaD && event->key() == Qt::Key_Delete) return SpeedButton2Click();
    if (editing && focus == ListaD && event->key() == Qt::Key_Insert) return SpeedButton1Click();
    QDialog::keyPressEvent(event);
}

// Clearing a search that still holds text fires textChanged, which forgets the shown cabinet and
// lists the whole base, so the next opening starts without a filter.
void TBaseView::FormClose() {
    SearchEdit1->clear();
}

void TBaseView::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

// CloseButton and Escape end here without a close event, so the search is cleared here too.
// Closing the window may pass through both methods; the second clear finds the edit empty and
// sends no signal.
void TBaseView::done(int result) {
    FormClose();
    QDialog::done(result);
}
