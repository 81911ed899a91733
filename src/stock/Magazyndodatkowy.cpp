/*
 * Runs a dialog with two lists of extra items: the stock table above and, below it, a target list
 * that is either the project's items or one cabinet's extras. The item lists hold the data and the
 * tree views are rebuilt from them, so the editing code changes a list first and then calls
 * FillStockList or FillProjectList. CabinetMode and CabinetList decide through TargetList which
 * list the lower half works on, and must be set before it is filled. Target items come from the
 * stock, by button or drag, or from project statistics read through Host. Finishing the dialog
 * saves the stock table.
 */
#include "Magazyndodatkowy.h"

#include "ExtrasHost.h"
#include "ExtrasReport.h"
#include "ExtrasStatistics.h"
#include "Moduldanych.h"
#include "Odliczanie_liczby.h"
#include "ScreenFit.h"
#include "StockForms.h"

#include "model/Class_formatki.h"
#include "model/Class_lista_arkuszy.h"
#include "model/Class_tlumaczenie.h"
#include "platform/Codepage.h"
#include "platform/DigitsOnlyFilter.h"
#include "platform/Messages.h"
#include "preview/NumberForms.h"
#include "preview/Zestawienie_print.h"

#include <QAction>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The constructor does not set this pointer, so making a window is not enough for code that
// reaches it through here.
TMagazynDod* MagazynDod = nullptr;

namespace {

// The stock list: a drag of its rows, wherever it ends, adds them to the
// target list.
class TDragSourceView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;
    // Called once per finished drag; may be left empty, which startDrag checks.
    std::function<void()> OnEndDrag;

protected:
    // The base call runs the whole drag and returns only when the button is released or the drag
    // is cancelled. The callback therefore comes after the drop has been handled, and it comes for
    // a cancelled drag too.
    void startDrag(Qt::DropActions actions) override {
        QTreeWidget::startDrag(actions);
        if (OnEndDrag) OnEndDrag();
    }
};

// The target list shows dragged stock rows as welcome; the drop itself adds
// nothing here, the end of the drag does.
class TDropTargetView : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Accepting on entry and on each move keeps the cursor in its "drop allowed" form over the
    // list.
    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    // The base handler is left out on purpose of the design above: it would insert copies of the
    // dragged rows into the view, with no item behind them in the target list.
    void dropEvent(QDropEvent* event) override { event->acceptProposedAction(); }
};

QLabel* heading(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameShape(QFrame::StyledPanel);
    label->setMargin(4);
    return label;
}

// The limit is set after the starting text, and QLineEdit cuts a text that is longer than the
// limit. The object name must be plain Latin-1.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 255, const QString& text = {}) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Prices cannot be typed negative: the minus key is swallowed.
class TNoMinusFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The test is on the text the key produces, so the minus of the number pad is caught like
        // the main one. Returning true ends the event here; other keys go on to the edit.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->text() == QStringLiteral("-"))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Names and remarks of the price update compare with only A to Z folded.
bool sameIgnoringAsciiCase(const QString& a, const QString& b) {
    return Codepage::compareUpper(a, b) == 0;
}

// A button of a tool bar is shown and hidden through its place there, so
// that no gap stays where it was.
void showInToolBar(QToolButton* button, bool visible) {
    // A tool bar wraps each added widget in an action, and its layout follows that action's
    // visibility. Hiding the button directly would leave the bar's own idea of it unchanged, so
    // the action belonging to the button is looked up and switched.
    if (auto* bar = qobject_cast<QToolBar*>(button->parentWidget())) {
        for (QAction* place : bar->actions()) {
            if (bar->widgetForAction(place) != button) continue;
            place->setVisible(visible);
            return;
        }
    }
    // Reached when the button sits outside a tool bar or the bar has no action for it; then its
    // own visibility is what counts.
    button->setVisible(visible);
}

} // namespace

// createControls has to come first, since the later steps use the widget pointers it fills in.
// Both edit panels start hidden, and UpdateButtons disables the buttons that need a selection
// because the lists are still empty.
TMagazynDod::TMagazynDod(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("MagazynDod"));
    createControls();
    layOutControls();
    connectControls();
    setCaptions();
    PanelEdycyjny->hide();
    PanelEdycyjny1->hide();
    UpdateButtons();
}

// Clears the two lists the window holds itself. A cabinet's list is merely pointed to by
// CabinetList and stays with its owner.
TMagazynDod::~TMagazynDod() {
    StockList.Clear();
    ProjectList.Clear();
}

// --- Form -------------------------------------------------------------------------------

void TMagazynDod::createControls() {
    Panel5 = heading(this, "Panel5");
    auto* stockBar = new QToolBar(this);
    Dodawanie_arkusza = StockForms::ToolButton(stockBar, "Dodawanie_arkusza");
    Edycja_arkusza = StockForms::ToolButton(stockBar, "Edycja_arkusza");
    SpeedButton15 = StockForms::ToolButton(stockBar, "SpeedButton15");
    SpeedButton4 = StockForms::ToolButton(stockBar, "SpeedButton4");
    stockBar->setObjectName(QStringLiteral("StockBar"));

    auto* stockView = new TDragSourceView(this);
    // The view is a child of this window and goes with it, so the captured pointer does not
    // outlive the window.
    stockView->OnEndDrag = [this] { ListaDEndDrag(); };
    ListaD = stockView;
    ListaD->setObjectName(QStringLiteral("ListaD"));
    StockForms::SetUpListView(ListaD, 4);
    ListaD->setDragEnabled(true);
    // Rows can leave this list but cannot be dropped back into it; the lower list is set up the
    // other way round.
    ListaD->setDragDropMode(QAbstractItemView::DragOnly);

    PanelEdycyjny = new QFrame(this);
    PanelEdycyjny->setObjectName(QStringLiteral("PanelEdycyjny"));
    PanelEdycyjny->setFrameShape(QFrame::StyledPanel);
    NazwaEd = lineEdit(PanelEdycyjny, "NazwaEd");
    JmCombo = new QComboBox(PanelEdycyjny);
    JmCombo->setObjectName(QStringLiteral("JmCombo"));
    JmCombo->setEditable(true);
    // A unit typed by hand is used for the item being edited but does not become a new entry of
    // the drop-down list.
    JmCombo->setInsertPolicy(QComboBox::NoInsert);
    CenaEd = lineEdit(PanelEdycyjny, "CenaEd", 32767, QStringLiteral("0"));
    UwagiEd = lineEdit(PanelEdycyjny, "UwagiEd");
    BitBtn1 = StockForms::PushButton(PanelEdycyjny, "BitBtn1");
    SpeedButton3 = StockForms::PushButton(PanelEdycyjny, "SpeedButton3");

    Panel6 = heading(this, "Panel6");
    auto* projectBar = new QToolBar(this);
    projectBar->setObjectName(QStringLiteral("ProjectBar"));
    SpeedButton5 = StockForms::ToolButton(projectBar, "SpeedButton5");
    SpeedButton6 = StockForms::ToolButton(projectBar, "SpeedButton6");
    AddFromProjectButton = StockForms::ToolButton(projectBar, "AddFromProjectButton");
    SpeedButton7 = StockForms::ToolButton(projectBar, "SpeedButton7");
    Zapisz_projekt = StockForms::ToolButton(projectBar, "Zapisz_projekt");
    Zapisz_projekt->setText(QStringLiteral("HTML"));

    ListaD1 = new TDropTargetView(this);
    ListaD1->setObjectName(QStringLiteral("ListaD1"));
    StockForms::SetUpListView(ListaD1, 6);
    ListaD1->setAcceptDrops(true);
    ListaD1->setDragDropMode(QAbstractItemView::DropOnly);

    PanelEdycyjny1 = new QFrame(this);
    PanelEdycyjny1->setObjectName(QStringLiteral("PanelEdycyjny1"));
    PanelEdycyjny1->setFrameShape(QFrame::StyledPanel);
    CenaEd1 = lineEdit(PanelEdycyjny1, "CenaEd1", 255, QStringLiteral("0"));
    IloscEd1 = lineEdit(PanelEdycyjny1, "IloscEd1", 32767, QStringLiteral("0"));
    UwagiEd1 = lineEdit(PanelEdycyjny1, "UwagiEd1");
    BitBtn2 = StockForms::PushButton(PanelEdycyjny1, "BitBtn2");
    SpeedButton2 = StockForms::PushButton(PanelEdycyjny1, "SpeedButton2");

    Panel7 = heading(this, "Panel7");
    Button1 = StockForms::PushButton(this, "Button1", QStringLiteral("OK"));
    Button1->setDefault(true);

    AddFromProjectMenu = new QMenu(this);
    AddFromProjectMenu->setObjectName(QStringLiteral("AddFromProjectMenu"));
    // Makes one menu entry and hands it back for its member. The captions given here are
    // provisional, the empty ones included: setCaptions puts a translated text on all six entries.
    auto item = [this](const char* name, const QString& caption) {
        QAction* action = AddFromProjectMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    Podliczilookleinykrawdziwprojekcie1 = item("Podliczilookleinykrawdziwprojekcie1", QString());
    BoardsQuantityMenuItem = item("BoardsQuantityMenuItem", QStringLiteral("Ilość formatek"));
    Powierzchnianettowykorzystanychformatek = item("Powierzchnianettowykorzystanychformatek", QString());
    Powierzchnianettowykorzystanycharkuszy1 = item("Powierzchnianettowykorzystanycharkuszy1", QString());
    CutLengthMenuItem = item("CutLengthMenuItem", QStringLiteral("Dlugosc ciecia"));
    CutCountMenuItem = item("CutCountMenuItem", QStringLiteral("Ilość cięć"));

    // The first entry matters beyond its place in the list: resetStockPanel selects index 0, which
    // makes it the unit proposed for a new item. The last four units are fixed texts and are not
    // translated.
    JmCombo->addItems({UserText(17), UserText(188), UserText(189), QStringLiteral("M2"), QStringLiteral("M"),
                       QStringLiteral("CM"), QStringLiteral("MM")});
    JmCombo->setCurrentIndex(0);

    // Typed keys: no minus in prices, whole numbers for quantities.
    for (QLineEdit* edit : {CenaEd, CenaEd1})
        edit->installEventFilter(new TNoMinusFilter(edit));
    TDigitsOnlyFilter::install(IloscEd1);
    // Key events of both lists now pass through eventFilter below, which handles the Delete key.
    ListaD->installEventFilter(this);
    ListaD1->installEventFilter(this);
}

void TMagazynDod::layOutControls() {
    // An item's name and remarks are read whole while they are edited.
    for (QLineEdit* edit : {NazwaEd, UwagiEd})
        edit->setMinimumWidth(NameColumnWidth);
    auto* stockForm = new QFormLayout;
    stockForm->addRow(new QLabel(UserText(186), PanelEdycyjny), NazwaEd);
    stockForm->addRow(new QLabel(UserText(187), PanelEdycyjny), JmCombo);
    stockForm->addRow(new QLabel(UserText(191), PanelEdycyjny), CenaEd);
    stockForm->addRow(new QLabel(UserText(190), PanelEdycyjny), UwagiEd);
    auto* stockButtons = new QHBoxLayout;
    stockButtons->addStretch();
    stockButtons->addWidget(BitBtn1);
    stockButtons->addWidget(SpeedButton3);
    auto* stockPanel = new QVBoxLayout(PanelEdycyjny);
    stockPanel->addLayout(stockForm);
    stockPanel->addLayout(stockButtons);

    auto* projectForm = new QFormLayout;
    projectForm->addRow(new QLabel(UserText(191), PanelEdycyjny1), CenaEd1);
    projectForm->addRow(new QLabel(UserText(49), PanelEdycyjny1), IloscEd1);
    projectForm->addRow(new QLabel(UserText(190), PanelEdycyjny1), UwagiEd1);
    auto* projectButtons = new QHBoxLayout;
    projectButtons->addStretch();
    projectButtons->addWidget(BitBtn2);
    projectButtons->addWidget(SpeedButton2);
    auto* projectPanel = new QVBoxLayout(PanelEdycyjny1);
    projectPanel->addLayout(projectForm);
    projectPanel->addLayout(projectButtons);

    auto* upper = new QWidget(this);
    auto* upperLayout = new QVBoxLayout(upper);
    upperLayout->setContentsMargins(0, 0, 0, 0);
    upperLayout->addWidget(Panel5);
    // The tool bar was a local variable in createControls; it is found again as the parent of one
    // of its buttons.
    upperLayout->addWidget(Dodawanie_arkusza->parentWidget());
    auto* stockRow = new QHBoxLayout;
    // The stretch of 1 gives the list the spare width, so the edit panel beside it takes just what
    // it needs, and the list fills the row while the panel is hidden.
    stockRow->addWidget(ListaD, 1);
    stockRow->addWidget(PanelEdycyjny);
    upperLayout->addLayout(stockRow);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addWidget(Panel6);
    lowerLayout->addWidget(SpeedButton5->parentWidget());
    auto* projectRow = new QHBoxLayout;
    projectRow->addWidget(ListaD1, 1);
    projectRow->addWidget(PanelEdycyjny1);
    lowerLayout->addLayout(projectRow);
    lowerLayout->addWidget(Panel7);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(upper);
    splitter->addWidget(lower);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    ScreenFit::Resize(this, 860, 640);
    // Item names are the long texts of both lists ("Zawias puszkowy 110° z
    // cichym domykiem"); the other columns hold short units and numbers.
    for (QTreeWidget* view : {ListaD, ListaD1})
        view->setColumnWidth(0, NameColumnWidth);
}

void TMagazynDod::connectControls() {
    connect(Dodawanie_arkusza, &QToolButton::clicked, this, &TMagazynDod::Dodawanie_arkuszaClick);
    connect(Edycja_arkusza, &QToolButton::clicked, this, &TMagazynDod::Edycja_arkuszaClick);
    connect(SpeedButton15, &QToolButton::clicked, this, &TMagazynDod::SpeedButton15Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TMagazynDod::SpeedButton4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TMagazynDod::BitBtn1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TMagazynDod::SpeedButton3Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TMagazynDod::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TMagazynDod::SpeedButton6Click);
    connect(AddFromProjectButton, &QToolButton::clicked, this, &TMagazynDod::AddFromProjectButtonClick);
    connect(SpeedButton7, &QToolButton::clicked, this, &TMagazynDod::SpeedButton7Click);
    connect(Zapisz_projekt, &QToolButton::clicked, this, &TMagazynDod::Zapisz_projektClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TMagazynDod::BitBtn2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TMagazynDod::SpeedButton2Click);
    // Accepting ends in done, which saves the stock table before the window closes.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListaD, &QTreeWidget::itemSelectionChanged, this, &TMagazynDod::UpdateButtons);
    connect(ListaD1, &QTreeWidget::itemSelectionChanged, this, &TMagazynDod::UpdateButtons);
    // The list's itemDoubleClicked signal comes only for a double click on a row. ListaDDblClick
    // also has an answer for no selection, so this list is connected through the helper instead.
    StockForms::OnDoubleClick(ListaD, [this] { ListaDDblClick(); });
    connect(ListaD1, &QTreeWidget::itemDoubleClicked, this, &TMagazynDod::ListaD1DblClick);

    connect(Podliczilookleinykrawdziwprojekcie1, &QAction::triggered, this,
            &TMagazynDod::Podliczilookleinykrawdziwprojekcie1Click);
    connect(BoardsQuantityMenuItem, &QAction::triggered, this, &TMagazynDod::BoardsQuantityMenuItemClick);
    connect(Powierzchnianettowykorzystanychformatek, &QAction::triggered, this,
            &TMagazynDod::PowierzchnianettowykorzystanychformatekClick);
    connect(Powierzchnianettowykorzystanycharkuszy1, &QAction::triggered, this,
            &TMagazynDod::Powierzchnianettowykorzystanycharkuszy1Click);
    connect(CutLengthMenuItem, &QAction::triggered, this, &TMagazynDod::CutLengthMenuItemClick);
    connect(CutCountMenuItem, &QAction::triggered, this, &TMagazynDod::CutCountMenuItemClick);
}

// Puts the translated texts on controls that already exist. PrepareCabinetMode later replaces the
// texts of SpeedButton4 and Panel6, so calling this again in cabinet mode would bring the project
// wording back.
void TMagazynDod::setCaptions() {
    setWindowTitle(UserText(182));
    Panel5->setText(UserText(183));
    Dodawanie_arkusza->setText(UserText(151));
    Edycja_arkusza->setText(UserText(152));
    SpeedButton15->setText(UserText(153));
    SpeedButton4->setText(UserText(185));
    SpeedButton4->setToolTip(UserText(185));
    BitBtn1->setText(UserText(192));
    SpeedButton3->setText(UserText(135));
    Panel6->setText(UserText(184));
    SpeedButton5->setText(UserText(152));
    SpeedButton6->setText(UserText(153));
    AddFromProjectButton->setText(UserText(193));
    SpeedButton7->setText(UserText(194));
    SpeedButton7->setToolTip(UserText(410));
    Zapisz_projekt->setToolTip(UserText(201));
    ListaD1->setToolTip(UserText(409));
    BitBtn2->setText(UserText(192));
    SpeedButton2->setText(UserText(135));
    // The titles must match the column counts given to SetUpListView, 4 and 6, and the order in
    // which FillStockList and FillProjectList pass their texts. A column added in one place has to
    // be added in all three.
    static constexpr int stockColumns[] = {46, 195, 196, 190};
    static constexpr int projectColumns[] = {46, 195, 49, 196, 197, 190};
    StockForms::SetColumnTitles({ListaD}, stockColumns);
    StockForms::SetColumnTitles({ListaD1}, projectColumns);
    Podliczilookleinykrawdziwprojekcie1->setText(UserText(198));
    BoardsQuantityMenuItem->setText(UserText(486));
    Powierzchnianettowykorzystanychformatek->setText(UserText(199));
    Powierzchnianettowykorzystanycharkuszy1->setText(UserText(200));
    CutLengthMenuItem->setText(UserText(485));
    CutCountMenuItem->setText(UserText(500));
}

// --- Modes and lifecycle ----------------------------------------------------------------

ListaDodatkow& TMagazynDod::TargetList() {
    // The single place that decides what the lower half shows and changes. Cabinet mode without a
    // cabinet list falls back to the project's list, so the returned reference is always valid to
    // use.
    return CabinetMode == 1 && CabinetList ? *CabinetList : ProjectList;
}

// Switches the window to one cabinet's extras. The list is kept by address and edited in place, so
// it must outlive the window's use of it, and changes reach the cabinet at once with no confirming
// step.
void TMagazynDod::PrepareCabinetMode(ListaDodatkow& cabinetExtras, const QString& cabinetName) {
    LoadExtrasStockTable(StockList);
    SpeedButton4->setText(UserText(217));
    // Mode and pointer are set before FillProjectList, which asks TargetList for its items and
    // would otherwise show the project's list.
    CabinetMode = 1;
    CabinetList = &cabinetExtras;
    FillStockList();
    FillProjectList();
    Panel6->setText(UserText(218) + QStringLiteral(": ") + cabinetName);
}

void TMagazynDod::FormShow() {
    // The lower panel edits an item by its place in the list shown when the
    // panel opened; since then the list may be another one (a cabinet's, a
    // new project's) or compacted, and confirming would change the wrong
    // item. The panel does not outlive its opening of the window.
    if (PanelEdycyjny1->isVisibleTo(this)) {
        PanelEdycyjny1->hide();
        ProjectEditIndex = -1;
        UpdateButtons();
    }
    const bool cabinet = CabinetMode == 1;
    // The price update behind this button works on ProjectList alone, so it is not offered while a
    // cabinet's list is shown.
    showInToolBar(SpeedButton7, !cabinet);
    // Used sheets stand for a finished run. With some, the sheet area and the two cut entries are
    // enabled and the three part entries disabled; with none, or without a host, it is the other
    // way round. In cabinet mode all six are off, because the statistics are added to the
    // project's list.
    const bool runResults = Host && !Host->UsedSheets().empty();
    for (QAction* action : {Powierzchnianettowykorzystanycharkuszy1, CutLengthMenuItem, CutCountMenuItem})
        action->setEnabled(!cabinet && runResults);
    for (QAction* action : {Podliczilookleinykrawdziwprojekcie1, Powierzchnianettowykorzystanychformatek,
                            BoardsQuantityMenuItem})
        action->setEnabled(!cabinet && !runResults);
}

// Writes back the stock table only; project and cabinet items stay in memory for their owners to
// keep.
void TMagazynDod::FormClose() {
    SaveExtrasStockTable(StockList);
}

void TMagazynDod::showEvent(QShowEvent* event) {
    // A restore from minimised is no opening: an edit in progress stays.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// QDialog sends accept, reject, Esc and the title bar's close through here, so stock changes are
// stored however the window is left. Cancelling the dialog does not undo them.
void TMagazynDod::done(int result) {
    FormClose();
    QDialog::done(result);
}

bool TMagazynDod::eventFilter(QObject* watched, QEvent* event) {
    // The release of Delete is what triggers, not the press, so holding the key down does not ask
    // again and again through repeated presses. Other events go to the base class.
    if (event->type() != QEvent::KeyRelease || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Delete)
        return QDialog::eventFilter(watched, event);
    if (watched == ListaD) {
        // Taken before the deletion, because SpeedButton15Click rebuilds the rows and the old item
        // pointers are gone afterwards.
        const int row = ListaD->indexOfTopLevelItem(ListaD->currentItem());
        SpeedButton15Click();
        // Moves to the row above: from row 3 to row 2. From row 0 it asks for row -1, gets null
        // and leaves the current row alone.
        if (QTreeWidgetItem* item = ListaD->topLevelItem(row - 1)) ListaD->setCurrentItem(item);
        return true;
    }
    if (watched == ListaD1) {
        SpeedButton6Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// --- The lists --------------------------------------------------------------------------

void TMagazynDod::FillStockList() {
    ListaD->clear();
    for (const Dodatki& item : StockList.Items) {
        auto* row = new QTreeWidgetItem(
            ListaD, {item.Nazwa, item.Jm, NumberForms::Currency(item.Cena, 6), item.Uwagi});
        // The item's Index travels with the row, since the visible texts need not be unique.
        row->setData(0, Qt::UserRole, item.Index);
    }
    // The rebuilt rows are unselected, so this turns off the buttons that need a selection.
    UpdateButtons();
}

// Rebuilds the lower view and the total from the target list. The check marks exist only in the
// view, so they are carried over the rebuild by item name.
void TMagazynDod::FillProjectList() {
    std::vector<std::pair<bool, QString>> remembered;
    for (int i = 0; i < ListaD1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListaD1->topLevelItem(i);
        remembered.emplace_back(row->checkState(0) == Qt::Checked, row->text(0));
    }
    ListaD1->clear();

    const bool cabinet = CabinetMode == 1;
    const int pricePrecision = cabinet ? 8 : 6;
    const int valuePrecision = cabinet ? 10 : 8;
    const ListaDodatkow& list = TargetList();
    for (const Dodatki& item : list.Items) {
        auto* row =
            new QTreeWidgetItem(ListaD1, {item.Nazwa, item.Jm, NumberForms::TwoDecimalsPattern(item.Ilosc),
                                          NumberForms::Currency(item.Cena, pricePrecision),
                                          NumberForms::Currency(item.Value, valuePrecision), item.Uwagi});
        row->setData(0, Qt::UserRole, item.Index);
        // An item whose name was not in the view before starts checked, and so is printed unless
        // the user clears the mark.
        bool checked = true;
        // Names are compared without regard to case, and the search runs to the end, so for a
        // repeated name the last mark wins: two rows of one name, the first cleared and the second
        // checked, both come back checked.
        for (const auto& [state, caption] : remembered)
            if (QString::compare(caption, item.Nazwa, Qt::CaseInsensitive) == 0) checked = state;
        row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    // The total is asked of the list itself; clearing check marks does not change it.
    Panel7->setText(UserText(202) + QStringLiteral(": ") + NumberForms::Currency(list.TotalValue(), 10));
    UpdateButtons();
}

void TMagazynDod::UpdateButtons() {
    const bool stockSelected = !ListaD->selectedItems().isEmpty();
    const bool targetSelected = !ListaD1->selectedItems().isEmpty();
    Edycja_arkusza->setEnabled(stockSelected);
    SpeedButton15->setEnabled(stockSelected);
    SpeedButton4->setEnabled(stockSelected);
    SpeedButton5->setEnabled(targetSelected);
    SpeedButton6->setEnabled(targetSelected);
}

// Reads a number typed with either a comma or a point. Both become the locale's decimal sign, so
// with a decimal comma "12.5" turns into "12,5" and gives 12.5. A text with two separators, such
// as "1.234,50", cannot be read.
double TMagazynDod::ReadDecimalEdit(QLineEdit* edit) {
    const QLocale locale;
    const QString separator = locale.decimalPoint().left(100);
    QString text = edit->text();
    text.replace(u',', separator);
    text.replace(u'.', separator);
    // The changed text goes back into the field, so the user sees the form that was read.
    edit->setText(text);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    // Empty and unreadable texts count as 0; callers cannot tell them from a typed 0.
    return ok ? value : 0.0;
}

// Tells the report whether to print the item with this Index. The mark is read from the view as it
// stands, so the view must have been filled from the list being reported.
bool TMagazynDod::isChecked(int index) const {
    for (int i = 0; i < ListaD1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = ListaD1->topLevelItem(i);
        if (row->data(0, Qt::UserRole).toInt() == index && row->checkState(0) != Qt::Checked) return false;
    }
    // An index with no row in the view counts as checked, so an item is left out only by a cleared
    // mark.
    return true;
}

// --- Stock editing ----------------------------------------------------------------------

void TMagazynDod::resetStockPanel() {
    NazwaEd->clear();
    UwagiEd->clear();
    CenaEd->setText(QStringLiteral("0"));
    JmCombo->setCurrentIndex(0);
    // -1 tells BitBtn1Click to add a new item instead of changing an existing one.
    EditIndex = -1;
}

// Also serves while another item is being edited: the reset drops that edit and turns the panel to
// a new item.
void TMagazynDod::Dodawanie_arkuszaClick() {
    PanelEdycyjny->show();
    resetStockPanel();
}

void TMagazynDod::Edycja_arkuszaClick() {
    const std::vector<int> words = StockForms::SelectedWords(ListaD);
    // With several rows selected only the first is edited. The position is checked against the
    // list before it is used as an index.
    if (words.empty() || words.front() < 0 || words.front() >= StockList.Count()) return;
    const int e = words.front();
    const Dodatki& item = StockList.Items[size_t(e)];
    NazwaEd->setText(item.Nazwa);
    UwagiEd->setText(item.Uwagi);
    CenaEd->setText(FormatGeneralNumber(item.Cena));
    // The text is set directly because an item's unit may be one that the drop-down list does not
    // have.
    JmCombo->setEditText(item.Jm);
    EditIndex = e;
    PanelEdycyjny->show();
}

// Confirms the upper panel, either adding an item or changing the one at EditIndex. The change is
// made in StockList and reaches storage when the dialog is finished.
void TMagazynDod::BitBtn1Click() {
    const float price = float(ReadDecimalEdit(CenaEd));
    // An item needs a name; confirming without one closes the panel and changes nothing.
    if (NazwaEd->text().isEmpty()) {
        PanelEdycyjny->hide();
        return;
    }
    if (EditIndex == -1) {
        StockList.Add(NazwaEd->text(), JmCombo->currentText(), price, UwagiEd->text(), 1.0f);
        // After adding, the panel stays open and empty so that several items can be entered in a
        // row. After a change it is hidden.
        resetStockPanel();
    } else if (EditIndex >= 0 && EditIndex < StockList.Count()) {
        Dodatki& item = StockList.Items[size_t(EditIndex)];
        item.Nazwa = NazwaEd->text();
        item.Jm = JmCombo->currentText();
        item.Uwagi = UwagiEd->text();
        item.Cena = price;
        PanelEdycyjny->hide();
    }
    FillStockList();
}

void TMagazynDod::SpeedButton3Click() {
    PanelEdycyjny->hide();
}

// Asks first, then deletes the view's selected rows from the list behind it. Returns true only
// when something was passed on for deletion; the caller must then rebuild the view, whose rows no
// longer match the list.
bool TMagazynDod::deleteSelected(QTreeWidget* view, ListaDodatkow& list) {
    if (Messages::show({UserText(487), UserText(488), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return false;
    std::vector<int> words = StockForms::SelectedWords(view);
    if (words.empty()) return false;
    // Deletion runs from the highest position down, so that the positions still to come stay
    // right. For rows 1 and 3, item 3 goes first; if item 1 went first, the old item 3 would move
    // to 2 and its neighbour would be deleted.
    std::sort(words.begin(), words.end());
    for (auto it = words.rbegin(); it != words.rend(); ++it)
        list.Delete(*it);
    return true;
}

void TMagazynDod::SpeedButton15Click() {
    if (!deleteSelected(ListaD, StockList)) return;
    UpdateButtons();
    FillStockList();
    // Gives the keyboard back to the list after the question, so that the next Delete key reaches
    // eventFilter again.
    ListaD->setFocus();
}

void TMagazynDod::SpeedButton6Click() {
    // Working through TargetList, this deletes from the cabinet's own extras in cabinet mode.
    if (!deleteSelected(ListaD1, TargetList())) return;
    UpdateButtons();
    FillProjectList();
    ListaD1->setFocus();
}

// --- Adding to the target list ----------------------------------------------------------

void TMagazynDod::SpeedButton4Click() {
    // One quantity is asked for and used for every selected row: with three rows and a typed 2,
    // three items are added with quantity 2. The end of a drag comes here as well.
    const std::vector<int> words = StockForms::SelectedWords(ListaD);
    if (words.empty()) return;
    auto dialog = std::make_unique<TForm10>(this);
    dialog->setWindowTitle(UserText(203));
    dialog->Label1->setText(UserText(204));
    dialog->Label2->hide();
    // The global points to the dialog only while it runs and is cleared before the dialog is
    // destroyed, so it is not left dangling.
    Form10 = dialog.get();
    // Esc and the title bar end like the cancel button: nothing is added.
    const bool accepted = dialog->exec() == QDialog::Accepted;
    Form10 = nullptr;
    const double count = accepted ? ReadDecimalEdit(dialog->Edit1) : 0.0;
    // Written as a negated comparison, this stops for zero, negative and not-a-number values
    // alike; an unreadable text has already become 0.
    if (!(count > 0)) return;

    ListaDodatkow& target = TargetList();
    for (const int word : words) {
        if (word < 0 || word >= StockList.Count()) continue;
        const Dodatki item = StockList.Items[size_t(word)];
        target.Add(item.Nazwa, item.Jm, item.Cena, item.Uwagi, float(count));
        // Only the project's list is compacted; in cabinet mode the items stay as they were added.
        // The view is filled afterwards so that its rows follow the list's final order.
        if (CabinetMode == 0) target.Compact();
        FillProjectList();
    }
}

void TMagazynDod::ListaDEndDrag() {
    SpeedButton4Click();
}

void TMagazynDod::ListaDDblClick() {
    // A double click with nothing selected starts a new item, otherwise it edits the selected one.
    if (ListaD->selectedItems().isEmpty())
        Dodawanie_arkuszaClick();
    else
        Edycja_arkuszaClick();
}

void TMagazynDod::ListaD1DblClick() {
    if (!ListaD1->selectedItems().isEmpty()) SpeedButton5Click();
}

// --- Editing the target list ------------------------------------------------------------

void TMagazynDod::SpeedButton5Click() {
    // Edits the first selected item only. Name and unit have no field in the lower panel and stay
    // as they are.
    const std::vector<int> words = StockForms::SelectedWords(ListaD1);
    const ListaDodatkow& list = TargetList();
    if (words.empty() || words.front() < 0 || words.front() >= list.Count()) return;
    // A deletion would shift the positions that ProjectEditIndex counts on, so the delete button
    // is switched off as the edit begins. BitBtn2Click and SpeedButton2Click switch it on again.
    SpeedButton6->setEnabled(false);
    const int e = words.front();
    const Dodatki& item = list.Items[size_t(e)];
    UwagiEd1->setText(item.Uwagi);
    IloscEd1->setText(FormatGeneralNumber(item.Ilosc));
    CenaEd1->setText(FormatGeneralNumber(item.Cena));
    ProjectEditIndex = e;
    PanelEdycyjny1->show();
}

void TMagazynDod::BitBtn2Click() {
    const float price = float(ReadDecimalEdit(CenaEd1));
    ListaDodatkow& list = TargetList();
    // An index that no longer fits the list, or the -1 set by FormShow, changes nothing; the panel
    // is closed all the same.
    if (ProjectEditIndex >= 0 && ProjectEditIndex < list.Count()) {
        Dodatki& item = list.Items[size_t(ProjectEditIndex)];
        bool ok = false;
        // The quantity is read as typed, without the replacement of separators that
        // ReadDecimalEdit does for the price. If it cannot be read it becomes 0, and so does the
        // item's value.
        const double quantity = QLocale().toDouble(IloscEd1->text().trimmed(), &ok);
        item.Uwagi = UwagiEd1->text();
        item.Cena = price;
        item.Ilosc = ok ? float(quantity) : 0.0f;
        // Value is stored, not worked out on display, so it must follow every change of price or
        // quantity: 4 pieces at 2.50 give 10.
        item.Value = item.Ilosc * item.Cena;
    }
    PanelEdycyjny1->hide();
    FillProjectList();
    SpeedButton6->setEnabled(true);
}

void TMagazynDod::SpeedButton2Click() {
    // The typed texts are simply left in the hidden fields; SpeedButton5Click overwrites them at
    // the next edit.
    PanelEdycyjny1->hide();
    SpeedButton6->setEnabled(true);
}

// Brings the stock's present prices into the project's items. An item without a match in the stock
// keeps its price.
void TMagazynDod::SpeedButton7Click() {
    for (Dodatki& item : ProjectList.Items) {
        for (const Dodatki& stock : StockList.Items) {
            // Name and remarks may differ in the case of A to Z, but the unit must be identical:
            // "M2" does not match "m2". The search does not stop at a match, so of several
            // matching stock items the last sets the price.
            if (!sameIgnoringAsciiCase(item.Nazwa, stock.Nazwa) || item.Jm != stock.Jm ||
                !sameIgnoringAsciiCase(item.Uwagi, stock.Uwagi))
                continue;
            item.Cena = stock.Cena;
            item.Value = item.Ilosc * item.Cena;
        }
    }
    ProjectList.Compact();
    FillProjectList();
}

// --- Project statistics -----------------------------------------------------------------

void TMagazynDod::AddFromProjectButtonClick() {
    // Opens the menu at the button's lower left corner. popup returns at once; the chosen entry
    // then arrives through its triggered signal.
    AddFromProjectMenu->popup(AddFromProjectButton->mapToGlobal(QPoint(0, AddFromProjectButton->height())));
}

// The common course of the six menu entries: ask, add to the project's list, show the result. The
// member pointer picks the figures, while fromRun changes only the wording of the question.
void TMagazynDod::addStatistics(bool fromRun, void (TMagazynDod::*add)(ListaDodatkow&)) {
    const QString question = fromRun ? UserText(207) + QStringLiteral(".\n") + UserText(208) +
                                           QStringLiteral("! \n") + UserText(206)
                                     : UserText(205) + QStringLiteral(".\n") + UserText(206);
    if (Messages::show({question, UserText(3), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    (this->*add)(ProjectList);
    // Shows the project's list because the menu entries are disabled in cabinet mode; there
    // TargetList would return the cabinet's list, not the one just added to.
    FillProjectList();
}

void TMagazynDod::addEdgeBanding(ListaDodatkow& list) {
    // Without a host there is no project to read, so the list stays as it was; the five methods
    // below do the same.
    if (Host) ExtrasStatistics::AddEdgeBanding(Host->ProjectParts(), list);
}

void TMagazynDod::addPartCounts(ListaDodatkow& list) {
    if (Host) ExtrasStatistics::AddPartCounts(Host->ProjectParts(), list);
}

void TMagazynDod::addPartAreas(ListaDodatkow& list) {
    if (Host) ExtrasStatistics::AddPartAreas(Host->ProjectParts(), list);
}

void TMagazynDod::addUsedSheetAreas(ListaDodatkow& list) {
    if (Host) ExtrasStatistics::AddUsedSheetAreas(Host->UsedSheets(), list);
}

void TMagazynDod::addCutLength(ListaDodatkow& list) {
    // The cut figures are taken from RunSheets, whereas FormShow enables their entries by
    // UsedSheets, so a host has to keep the two in step.
    if (Host) ExtrasStatistics::AddCutLength(Host->RunSheets(), list);
}

void TMagazynDod::addCutCount(ListaDodatkow& list) {
    if (Host) ExtrasStatistics::AddCutCount(Host->RunSheets(), list);
}

void TMagazynDod::Podliczilookleinykrawdziwprojekcie1Click() {
    addStatistics(false, &TMagazynDod::addEdgeBanding);
}

void TMagazynDod::BoardsQuantityMenuItemClick() {
    addStatistics(false, &TMagazynDod::addPartCounts);
}

void TMagazynDod::PowierzchnianettowykorzystanychformatekClick() {
    addStatistics(false, &TMagazynDod::addPartAreas);
}

void TMagazynDod::Powierzchnianettowykorzystanycharkuszy1Click() {
    addStatistics(true, &TMagazynDod::addUsedSheetAreas);
}

void TMagazynDod::CutLengthMenuItemClick() {
    addStatistics(true, &TMagazynDod::addCutLength);
}

void TMagazynDod::CutCountMenuItemClick() {
    addStatistics(true, &TMagazynDod::addCutCount);
}

// --- The report -------------------------------------------------------------------------

void TMagazynDod::Zapisz_projektClick() {
    // The report covers the list the lower half shows, whose check marks
    // choose its rows: the project's items, or a cabinet's in cabinet mode.
    const ListaDodatkow& list = TargetList();
    // An empty list ends here, before the question about prices.
    if (list.Count() == 0) return;
    TExtrasReport report;
    // Answering No does not cancel; the report is made without prices.
    report.Prices =
        Messages::show({UserText(340), QStringLiteral("INFO"), Messages::Icon::Question, Messages::YesNo},
                       this) == Messages::mrYes;
    // Without a host the logo, order texts and footer keep their defaults and the report is still
    // made.
    if (Host) {
        report.LogoPath = Host->LogoPath();
        report.Order = Host->OrderTexts();
        report.Footer = Host->Footer();
    }
    // The report asks for each item by its Index, and the answer comes from the check marks on
    // screen, so this window must still exist when it is called.
    report.Printed = [this](int index) { return isChecked(index); };
    // The finished lines are handed over with their ownership; nothing here keeps them.
    ShowHtmlList(std::make_unique<QStringList>(ExtrasReportLines(list, report)), UserText(183), this);
}
