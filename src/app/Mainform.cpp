/*
 * Builds the main window in code, wires its commands and carries it from creation to shutdown. The
 * constructor makes actions, menus and controls, connects them and resets the project to empty.
 * The first showing applies the stored settings and opens a project from the command line, while
 * each activation passes the margin edits on to the stock sheets. Events of the two lists come
 * through one event filter that hands them to the list handlers. Closing asks about the project,
 * stores settings and signals the reader threads, and destruction waits for those threads before
 * the lists they use are emptied.
 */
#include "Mainform.h"
#include "DialogControls.h"
#include "MainformOrders.h"
#include "MainformPartsBase.h"
#include "MainformWardrobes.h"

#include "About.h"
#include "Application.h"
#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "Getversions.h"
#include "Io_functions.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "Obsluga_rejestrow.h"
#include "ProjectsManager.h"
#include "Utilfunctions.h"
#include "Vndbconfform1.h"
#include "WebAddress.h"
#include "stock/Magazynform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <cmath>

// The main window for code that has no reference to it. The constructor sets it just before
// FormCreate, and the destructor clears it.
TForm1* Form1 = nullptr;

namespace {

// A static inside a function is built at first use, so it does not depend on the start-up order of
// other globals. It stays empty until SetPrinterQuery fills it.
std::function<bool()>& printerQuery() {
    static std::function<bool()> query;
    return query;
}

// Disabled unless the caller passes true, so a command without a handler cannot be triggered from
// a menu or by its shortcut. The owner deletes the action.
QAction* makeAction(QObject* owner, const char* name, bool enabled = false) {
    auto* action = new QAction(owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(enabled);
    return action;
}

// Enabled from the start, unlike makeAction's default, so an option can be toggled without any
// command being connected to it.
QAction* makeCheckItem(QObject* owner, const char* name, bool checked) {
    QAction* action = makeAction(owner, name, true);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// A menu item that runs an action: it follows the action's enabled state.
void runsAction(QAction* item, QAction* action) {
    // Copies the state once now, because the changed signal reports later changes only. Without
    // this line the item would keep the state makeAction gave it until the action next changes.
    item->setEnabled(action->isEnabled());
    QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
    // The changed signal also fires for a new text, icon or shortcut; setting the same enabled
    // state again then has no effect. Item and action are the context and the sender here, so Qt
    // drops the connection when either is destroyed.
    QObject::connect(action, &QAction::changed, item,
                     [item, action] { item->setEnabled(action->isEnabled()); });
}

QToolButton* makeButton(QWidget* parent, const char* name, bool enabled = false) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(enabled);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// A button that shows an action under a caption of its own.
QToolButton* makeActionButton(QWidget* parent, const char* name, QAction* action) {
    // Starts in the action's present state, and the connection below keeps it in step. Unlike
    // setDefaultAction, this copies neither text, icon nor hint from the action, which is what
    // leaves the button its own caption.
    QToolButton* button = makeButton(parent, name, action->isEnabled());
    QObject::connect(button, &QToolButton::clicked, action, [action] { action->trigger(); });
    QObject::connect(action, &QAction::changed, button,
                     [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

// A picture for a button whose only words are its hint: the desktop's icon
// of that name, else one of the style's own. Without it the button (and a
// tool bar of such buttons) shows as an empty band.
void giveGlyph(QToolButton* button, const char* themeName, QStyle::StandardPixmap fallback) {
    button->setIcon(
        QIcon::fromTheme(QString::fromLatin1(themeName), button->style()->standardIcon(fallback)));
    // makeButton chose text only, a style in which an icon is not drawn, so the style has to
    // change together with the icon.
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// The limit is set after the text, and Qt cuts a text that is longer, so a default has to fit its
// limit: "10" fits the 3 characters of a margin edit, "4" the 4 of the kerf edit.
QLineEdit* makeEdit(QWidget* parent, const char* name, const char* text, int maxLength) {
    auto* edit = new QLineEdit(QString::fromLatin1(text), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Four side edits (l, p, g, d) of three characters in one row.
void makeEditRow(QWidget* panel, std::array<QLineEdit**, 4> edits, std::array<const char*, 4> names,
                 const char* text) {
    // Each new edit is stored through the pointer at the same index as its name, so both arrays
    // must list the sides in the same order. The limit of three characters means a side can be at
    // most 999.
    auto* row = new QHBoxLayout(panel);
    for (size_t i = 0; i < edits.size(); ++i) {
        *edits[i] = makeEdit(panel, names[i], text, 3);
        row->addWidget(*edits[i]);
    }
}

QWidget* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QLabel* makeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QTreeWidget* makeListView(QWidget* parent, const char* name, int columns) {
    QTreeWidget* view = ReportListView(parent, name, columns);
    // Hides Qt's sort arrow only. Clicks on the header are answered by the form's own column
    // handlers, connected in ConnectControls.
    view->header()->setSortIndicatorShown(false);
    QFont font(QStringLiteral("Arial"));
    // A size in pixels, not points, does not change with the screen's logical resolution.
    font.setPixelSize(12);
    view->setFont(font);
    return view;
}

// A hidden section of the side panel under its title button.
QWidget* makeSection(QWidget* parent, const char* name, QVBoxLayout* into, QToolButton* title) {
    QWidget* panel = makePanel(parent, name);
    // A hidden widget takes no room in a layout, so a closed section shows as nothing but its
    // title button.
    panel->setVisible(false);
    into->addWidget(title);
    into->addWidget(panel);
    return panel;
}

} // namespace

// The two words are fixed here and not taken from TLUM, so they stay the same whatever translation
// is loaded.
QString ActiveFlagText(const Plyta& record) {
    return record.Active ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

// Asks the system locale and not the default QLocale, which a program can replace. FormCreate puts
// a comma in place of an empty answer.
QString GetSystemDecimalSeparator() {
    return QLocale::system().decimalPoint();
}

TForm1::TForm1() {
    setObjectName(QStringLiteral("Form1"));
    setMinimumSize(652, 492);
    OpenDialog1 = std::make_unique<TFileDialog>(TFileDialog::Kind::Open);
    SaveDialog1 = std::make_unique<TFileDialog>(TFileDialog::Kind::Save);
    OpenDialog2 = std::make_unique<TFileDialog>(TFileDialog::Kind::Open, FileDialogFolder::TextImports);
    OpenDialog3 = std::make_unique<TFileDialog>(TFileDialog::Kind::Open);
    XLSOpenDialog1 = std::make_unique<TFileDialog>(TFileDialog::Kind::Open, FileDialogFolder::Workbooks);
    XLSOpenDialog1->Filter = QStringLiteral("Arkusze MsExcell (*.xls)|*.xls");
    CutterImportDlg = std::make_unique<TFileDialog>(TFileDialog::Kind::Open, FileDialogFolder::SawPlans);
    // Has to come before the menus and controls: CreateMenus adds the actions by pointer, and
    // makeActionButton reads the enabled state of Rozkroj, MagazynA and others. Moving it down
    // would make them use members not yet set.
    CreateActions();
    CreateMenus();
    CreateControls();
    ConnectControls();
    ConnectPartCommands();
    ConnectSheetCommands();
    ConnectStockCommands();
    ConnectCuttingRun();
    ConnectProjectCommands();
    ConnectListPrintouts();
    ConnectMinSheetCount();
    ConnectExports();
    ConnectImportCommands();
    ConnectOrderImport(*this);
    ConnectWardrobeImport(*this);
    ConnectPartsBaseCommands(*this);
    ConnectCabinetBaseCommands();
    ApplyMainWindowCaptions(this);
    // The form is made and created in one go, as the application creates it.
    Form1 = this;
    // Needs Form1 to be set already, because it ends in MarkProjectSaved, which reads the project
    // through that pointer.
    FormCreate();
}

TForm1::~TForm1() {
    FormDestroy();
    // Cleared only when it still points here: a window created later has put itself in Form1 and
    // must keep it.
    if (Form1 == this) Form1 = nullptr;
}

// Commands connected directly to a TForm1 handler here are created enabled, apart from Action1.
// The plain actions left without a handler start disabled, and the items tied by runsAction take
// the state of the action they run.
void TForm1::CreateActions() {
    Rozkroj = makeAction(this, "Rozkroj");
    Rozkroj->setShortcut(QKeySequence(Qt::Key_F9));
    MagazynA = makeAction(this, "MagazynA");
    MagazynA->setShortcut(QKeySequence(Qt::Key_F10));
    MagDodatki = makeAction(this, "MagDodatki");
    MagDodatki->setShortcut(QKeySequence(Qt::Key_F11));
    AddElementAction1 = makeAction(this, "AddElementAction1");
    About = makeAction(this, "About", true);
    connect(About, &QAction::triggered, this, &TForm1::AboutExecute);
    HelpMe = makeAction(this, "HelpMe", true);
    HelpMe->setShortcut(QKeySequence(Qt::Key_F1));
    connect(HelpMe, &QAction::triggered, this, &TForm1::HelpMeExecute);
    // Disabled in the form and enabled by nothing.
    Action1 = makeAction(this, "Action1");
    Action1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    connect(Action1, &QAction::triggered, this, &TForm1::Action1Execute);
    Min_odpady = makeAction(this, "Min_odpady");
    CxlImportAction1 = makeAction(this, "CxlImportAction1", true);
    connect(CxlImportAction1, &QAction::triggered, this, &TForm1::CxlImportAction1Execute);
    Edycja_slownikow = makeAction(this, "Edycja_slownikow");
    EksportLF1 = makeAction(this, "EksportLF1");
    XLSRead1 = makeAction(this, "XLSRead1");
    Oblicz_liczbe_arkuszy = makeAction(this, "Oblicz_liczbe_arkuszy");
    // Qt honours an action's shortcut only when the action has been added to a widget. These five
    // are in none of the menus built below, and a button that merely triggers an action does not
    // count, so without this loop F9, F10, F11 and F1 would do nothing.
    for (QAction* action : {Rozkroj, MagazynA, MagDodatki, HelpMe, Action1})
        addAction(action);

    Nowyprojekt1 = makeAction(this, "Nowyprojekt1");
    Otwrzprojekt1 = makeAction(this, "Otwrzprojekt1");
    Zapiszprojekt1 = makeAction(this, "Zapiszprojekt1");
    Zapiszprojektjako1 = makeAction(this, "Zapiszprojektjako1");
    PlikiTarnik101 = makeAction(this, "PlikiTarnik101");
    Plikitekstowe1 = makeAction(this, "Plikitekstowe1");
    ReadFromXlsMenuItem1 = makeAction(this, "ReadFromXlsMenuItem1");
    // Hidden but still tied to XLSRead1 by the next line, so showing the item later needs no
    // further wiring.
    ReadFromXlsMenuItem1->setVisible(false);
    runsAction(ReadFromXlsMenuItem1, XLSRead1);
    BazyMsAccess1 = makeAction(this, "BazyMsAccess1");
    PlikTXTzestanemmagazynu1 = makeAction(this, "PlikTXTzestanemmagazynu1");
    Listaformatek1 = makeAction(this, "Listaformatek1");
    runsAction(Listaformatek1, EksportLF1);
    ExporttoDDKfile1 = makeAction(this, "ExporttoDDKfile1");
    Zamknijprogram1 = makeAction(this, "Zamknijprogram1", true);
    Zamknijprogram1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(Zamknijprogram1, &QAction::triggered, this, &TForm1::Zamknijprogram1Click);

    // Of the check items made in this function, only kontr_mat1, Wzdu1 and
    // DomyslnieGrupujFormatki1 start checked.
    Automatyczniepobierajarkuszezmagazynu1 =
        makeCheckItem(this, "Automatyczniepobierajarkuszezmagazynu1", false);
    TnijTylkoOdpady = makeCheckItem(this, "TnijTylkoOdpady", false);
    TnijTylkoFabryczne = makeCheckItem(this, "TnijTylkoFabryczne", false);
    PreferujOdpady = makeCheckItem(this, "PreferujOdpady", false);
    // The three items are still added to their menu, only not shown. They stay unchecked unless
    // code checks them.
    for (QAction* item : {TnijTylkoOdpady, TnijTylkoFabryczne, PreferujOdpady})
        item->setVisible(false);
    Move_odpady = makeCheckItem(this, "Move_odpady", false);
    Move_odpady1 = makeCheckItem(this, "Move_odpady1", false);
    Automatyczniezdejmujzmagazynuwykorzystanearkusze1 =
        makeCheckItem(this, "Automatyczniezdejmujzmagazynuwykorzystanearkusze1", false);
    Automatyczniezdejmujzprojektuwykorzystaneformatki1 =
        makeCheckItem(this, "Automatyczniezdejmujzprojektuwykorzystaneformatki1", false);
    Minimalnerozmiaryodpadw1 = makeAction(this, "Minimalnerozmiaryodpadw1");
    runsAction(Minimalnerozmiaryodpadw1, Min_odpady);
    kontr_mat1 = makeCheckItem(this, "kontr_mat1", true);
    sort_a = makeCheckItem(this, "sort_a", false);
    Pogbionaoptymalizacja1 = makeCheckItem(this, "Pogbionaoptymalizacja1", false);
    Wzdu1 = makeCheckItem(this, "Wzdu1", true);
    Wszerz1 = makeCheckItem(this, "Wszerz1", false);
    Brak1 = makeCheckItem(this, "Brak1", false);
    Domy2 = makeAction(this, "Domy2");
    RememberElemParams1 = makeCheckItem(this, "RememberElemParams1", false);
    // Loading a project passes this checked state to PartList.Consolidate, so the default chosen
    // here also affects how the parts of an opened file are put together.
    DomyslnieGrupujFormatki1 = makeCheckItem(this, "DomyslnieGrupujFormatki1", true);
    Autokonfiguracjanumeruzlecenia1 = makeAction(this, "Autokonfiguracjanumeruzlecenia1");
    Edytujsownikinazw1 = makeAction(this, "Edytujsownikinazw1");
    Edytujsownikinazw1->setVisible(false);
    runsAction(Edytujsownikinazw1, Edycja_slownikow);

    Edytujparametryszafek1 = makeAction(this, "Edytujparametryszafek1");
    N7 = makeAction(this, "N7", true);
    // This separator is a member, unlike those made by addSeparator, because FormCreate hands it
    // to BazyVN along with the menu entries around it.
    N7->setSeparator(true);
    chooseBns1 = makeAction(this, "chooseBns1", true);
    connect(chooseBns1, &QAction::triggered, this, &TForm1::chooseBns1Click);
    Katalogibazdanych1 = makeAction(this, "Katalogibazdanych1", true);
    connect(Katalogibazdanych1, &QAction::triggered, this, &TForm1::Katalogibazdanych1Click);

    Oprogramie1 = makeAction(this, "Oprogramie1");
    runsAction(Oprogramie1, About);
    Pomoc1 = makeAction(this, "Pomoc1");
    Pomoc1->setVisible(false);
    runsAction(Pomoc1, HelpMe);
    Aktualizacjaprogramu1 = makeAction(this, "Aktualizacjaprogramu1", true);
    connect(Aktualizacjaprogramu1, &QAction::triggered, this, &TForm1::Aktualizacjaprogramu1Click);
    Instrukcjaobslugiprogramu1 = makeAction(this, "Instrukcjaobslugiprogramu1", true);
    connect(Instrukcjaobslugiprogramu1, &QAction::triggered, this, &TForm1::Instrukcjaobslugiprogramu1Click);
    Uruchomproceduretestujaca1 = makeCheckItem(this, "Uruchomproceduretestujaca1", false);
    Uruchomproceduretestujaca1->setVisible(false);
    Wielkoscidlaprocedurytestu1 = makeAction(this, "Wielkoscidlaprocedurytestu1");
    Usuzerowepozycje1 = makeAction(this, "Usuzerowepozycje1");
    Dodajformatk1 = makeAction(this, "Dodajformatk1");
    runsAction(Dodajformatk1, AddElementAction1);
}

void TForm1::CreateMenus() {
    QMenuBar* bar = menuBar();
    auto menu = [](QWidget* parent, const char* name) {
        auto* m = new QMenu(parent);
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    // The parent given here only settles who deletes the menu. Nothing appears until the addMenu
    // calls below, and the order of those calls is the order on screen.
    Plik1 = menu(bar, "Plik1");
    Import1 = menu(Plik1, "Import1");
    Eksport1 = menu(Plik1, "Eksport1");
    Opcje1 = menu(bar, "Opcje1");
    Konfiguracjamagazynu1 = menu(Opcje1, "Konfiguracjamagazynu1");
    Iinne1 = menu(Opcje1, "Iinne1");
    Domy1 = menu(Opcje1, "Domy1");
    BazadanychKolvena1 = menu(bar, "BazadanychKolvena1");
    DostpneBazyDanych1 = menu(BazadanychKolvena1, "DostpneBazyDanych1");
    Informacje1 = menu(bar, "Informacje1");
    test1 = menu(bar, "test1");
    PartListPopupMenu = menu(this, "PartListPopupMenu");

    Plik1->addActions({Nowyprojekt1, Otwrzprojekt1, Zapiszprojekt1, Zapiszprojektjako1});
    Plik1->addSeparator();
    Plik1->addMenu(Import1);
    Import1->addActions({PlikiTarnik101, Plikitekstowe1, ReadFromXlsMenuItem1, BazyMsAccess1,
                         CxlImportAction1, PlikTXTzestanemmagazynu1});
    Plik1->addMenu(Eksport1);
    Eksport1->addActions({Listaformatek1, ExporttoDDKfile1});
    Plik1->addSeparator();
    Plik1->addAction(Zamknijprogram1);

    Opcje1->addMenu(Konfiguracjamagazynu1);
    Konfiguracjamagazynu1->addActions(
        {Automatyczniepobierajarkuszezmagazynu1, TnijTylkoOdpady, TnijTylkoFabryczne, PreferujOdpady,
         Move_odpady, Move_odpady1, Automatyczniezdejmujzmagazynuwykorzystanearkusze1,
         Automatyczniezdejmujzprojektuwykorzystaneformatki1, Minimalnerozmiaryodpadw1});
    Opcje1->addMenu(Iinne1);
    Iinne1->addActions({kontr_mat1, sort_a, Pogbionaoptymalizacja1});
    Opcje1->addMenu(Domy1);
    Domy1->addActions({Wzdu1, Wszerz1, Brak1});
    Opcje1->addActions({Domy2, RememberElemParams1, DomyslnieGrupujFormatki1, Autokonfiguracjanumeruzlecenia1,
                        Edytujsownikinazw1});

    BazadanychKolvena1->addAction(Edytujparametryszafek1);
    // Added empty. FormShow looks for the first entry of this submenu after BazyVN has rescanned
    // the bases.
    BazadanychKolvena1->addMenu(DostpneBazyDanych1);
    BazadanychKolvena1->addActions({N7, chooseBns1, Katalogibazdanych1});

    Informacje1->addActions({Oprogramie1, Pomoc1, Aktualizacjaprogramu1, Instrukcjaobslugiprogramu1,
                             Uruchomproceduretestujaca1, Wielkoscidlaprocedurytestu1});

    // Belongs to no menu bar entry: ConnectControls opens it where the user right-clicks in
    // ListaF.
    PartListPopupMenu->addActions({Dodajformatk1, Usuzerowepozycje1});

    for (QMenu* top : {Plik1, Opcje1, BazadanychKolvena1, Informacje1, test1})
        bar->addMenu(top);
    // The bar shows a menu through its menuAction, so that is what has to be hidden. Hiding the
    // QMenu itself would leave its title in the bar.
    test1->menuAction()->setVisible(false);
}

void TForm1::CreateControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);

    ToolBar3 = new QToolBar(central);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    Nowy_projekt = makeButton(ToolBar3, "Nowy_projekt");
    Otworz_projekt = makeButton(ToolBar3, "Otworz_projekt");
    MargeProjectButton = makeButton(ToolBar3, "MargeProjectButton");
    SaveProjectButton = makeButton(ToolBar3, "SaveProjectButton");
    Zapisz_projekt = makeButton(ToolBar3, "Zapisz_projekt");
    for (QToolButton* button : {Nowy_projekt, Otworz_projekt, MargeProjectButton, SaveProjectButton})
        ToolBar3->addWidget(button);
    // Not in the list above, so the tool bar gives it no place. As a visible child without a place
    // it would be drawn in the corner on top of the other buttons.
    Zapisz_projekt->setVisible(false);
    giveGlyph(Nowy_projekt, "document-new", QStyle::SP_FileIcon);
    giveGlyph(Otworz_projekt, "document-open", QStyle::SP_DialogOpenButton);
    giveGlyph(MargeProjectButton, "insert-link", QStyle::SP_FileLinkIcon);
    giveGlyph(SaveProjectButton, "document-save", QStyle::SP_DialogSaveButton);
    outer->addWidget(ToolBar3);

    auto* body = new QHBoxLayout;
    outer->addLayout(body, 1);
    // A widget created with the splitter as its parent becomes one of its panes by itself. Panel2
    // and Panel6 therefore need no addWidget call, and Panel2 is the upper pane because it is made
    // first.
    auto* lists = new QSplitter(Qt::Vertical, central);
    body->addWidget(lists, 1);

    // Parts.
    Panel2 = makePanel(lists, "Panel2");
    auto* parts = new QVBoxLayout(Panel2);
    ToolBar1 = new QToolBar(Panel2);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    AddElementButton = makeButton(ToolBar1, "AddElementButton");
    // A default action brings its text, icon, hint and enabled state to the button and is
    // triggered by a click, so no connections are needed here. It also overrides the disabled
    // state makeButton has just set.
    AddElementButton->setDefaultAction(AddElementAction1);
    Edycja_formatki = makeButton(ToolBar1, "Edycja_formatki");
    SpeedButton11 = makeButton(ToolBar1, "SpeedButton11");
    SpeedButton12 = makeButton(ToolBar1, "SpeedButton12");
    SpeedButton8 = makeButton(ToolBar1, "SpeedButton8");
    SpeedButton22 = makeButton(ToolBar1, "SpeedButton22");
    for (QToolButton* button :
         {AddElementButton, Edycja_formatki, SpeedButton11, SpeedButton12, SpeedButton8, SpeedButton22})
        ToolBar1->addWidget(button);
    giveGlyph(SpeedButton8, "document-print", QStyle::SP_FileDialogDetailedView);
    // The three buttons sit in one panel, so that FormCreate can hand them to BazyVN as a single
    // control.
    Panel_Kolvena = makePanel(ToolBar1, "Panel_Kolvena");
    auto* kolvena = new QHBoxLayout(Panel_Kolvena);
    // Without this the layout's default margins would push these buttons out of line with the rest
    // of the tool bar.
    kolvena->setContentsMargins(0, 0, 0, 0);
    SpeedButton7 = makeButton(Panel_Kolvena, "SpeedButton7");
    SpeedButton2 = makeButton(Panel_Kolvena, "SpeedButton2");
    SpeedButtonImpZlecSzafy = makeButton(Panel_Kolvena, "SpeedButtonImpZlecSzafy");
    for (QToolButton* button : {SpeedButton7, SpeedButton2, SpeedButtonImpZlecSzafy})
        kolvena->addWidget(button);
    ToolBar1->addWidget(Panel_Kolvena);
    parts->addWidget(ToolBar1);
    Label6 = makeLabel(Panel2, "Label6");
    parts->addWidget(Label6);
    ListaF = makeListView(Panel2, "ListaF", 8);
    // Makes Qt emit customContextMenuRequested, which ConnectControls answers with
    // PartListPopupMenu. Under the default policy the signal is never sent and the popup would not
    // open.
    ListaF->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* partRow = new QHBoxLayout;
    partRow->addWidget(CreateTestPanel(Panel2));
    partRow->addWidget(ListaF, 1);
    parts->addLayout(partRow, 1);
    Panel21 = makeLabel(Panel2, "Panel21");
    parts->addWidget(Panel21);

    // Sheets.
    Panel6 = makePanel(lists, "Panel6");
    auto* sheets = new QVBoxLayout(Panel6);
    ToolBar2 = new QToolBar(Panel6);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    Dodawanie_arkusza = makeButton(ToolBar2, "Dodawanie_arkusza");
    Edycja_arkusza = makeButton(ToolBar2, "Edycja_arkusza");
    SpeedButton15 = makeButton(ToolBar2, "SpeedButton15");
    SpeedButton5 = makeButton(ToolBar2, "SpeedButton5");
    PrintSheetsButton = makeButton(ToolBar2, "PrintSheetsButton");
    SheetsCalculateButton = makeActionButton(ToolBar2, "SheetsCalculateButton", Oblicz_liczbe_arkuszy);
    CutterImportBtn = makeButton(ToolBar2, "CutterImportBtn");
    CutterImportBtn->setText(QStringLiteral("Cutter import"));
    CutterImportBtn->setFixedSize(75, 40);
    for (QToolButton* button : {Dodawanie_arkusza, Edycja_arkusza, SpeedButton15, SpeedButton5,
                                PrintSheetsButton, CutterImportBtn, SheetsCalculateButton})
        ToolBar2->addWidget(button);
    giveGlyph(PrintSheetsButton, "document-print", QStyle::SP_FileDialogDetailedView);
    giveGlyph(SheetsCalculateButton, "accessories-calculator", QStyle::SP_FileDialogInfoView);
    // QToolBar wraps each widget in an action; hide through it.
    for (QAction* action : ToolBar2->actions())
        if (ToolBar2->widgetForAction(action) == CutterImportBtn) action->setVisible(false);
    sheets->addWidget(ToolBar2);
    Label7 = makeLabel(Panel6, "Label7");
    sheets->addWidget(Label7);
    ListaA = makeListView(Panel6, "ListaA", 7);
    ListaA->setColumnWidth(0, 30);
    sheets->addWidget(ListaA, 1);
    Panel22 = makeLabel(Panel6, "Panel22");
    sheets->addWidget(Panel22);

    // Side panel.
    auto* scroll = new QScrollArea(central);
    // Lets the scroll area size Panel23 by its layout, so the panel grows, and scrolls if need be,
    // when a hidden section is shown.
    scroll->setWidgetResizable(true);
    // With a fixed width here and the stretch given to the splitter, all the width gained by
    // enlarging the window goes to the lists.
    scroll->setFixedWidth(260);
    Panel23 = makePanel(scroll, "Panel23");
    scroll->setWidget(Panel23);
    body->addWidget(scroll);
    auto* side = new QVBoxLayout(Panel23);
    SpeedButton1 = makeActionButton(Panel23, "SpeedButton1", Rozkroj);
    SpeedButton9 = makeActionButton(Panel23, "SpeedButton9", MagazynA);
    SpeedButton10 = makeActionButton(Panel23, "SpeedButton10", MagDodatki);
    for (QToolButton* button : {SpeedButton1, SpeedButton9, SpeedButton10}) {
        // A tool button is otherwise only as wide as its content; Expanding stretches it across
        // the panel.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        side->addWidget(button);
    }
    Label5 = makeLabel(Panel23, "Label5");
    N_zlecenia = makeEdit(Panel23, "N_zlecenia", "", 255);
    SpeedButton21 = makeButton(Panel23, "SpeedButton21");
    side->addWidget(Label5);
    side->addWidget(N_zlecenia);
    side->addWidget(SpeedButton21);

    SpeedButton17 = makeButton(Panel23, "SpeedButton17", true);
    Panel9 = makeSection(Panel23, "Panel9", side, SpeedButton17);
    auto* modes = new QVBoxLayout(Panel9);
    auto radio = [this](const char* name, int tag) {
        auto* button = new QRadioButton(Panel9);
        button->setObjectName(QString::fromLatin1(name));
        // A dynamic property, holding 1 to 4. It has to be read under exactly this name, since Qt
        // answers an unknown name with an invalid value instead of an error.
        button->setProperty("Tag", tag);
        return button;
    };
    RadioButton1 = radio("RadioButton1", 1);
    RadioButton2 = radio("RadioButton2", 2);
    RadioButton3 = radio("RadioButton3", 3);
    RadioButtonAdvanced = radio("RadioButtonAdvanced", 4);
    RadioButtonAdvanced->setText(QStringLiteral("Rozkrój zaawansowany"));
    RadioButtonAdvanced->setVisible(false);
    // Radio buttons with the same parent exclude each other, so from here on exactly one of the
    // four is checked. The hidden one belongs to the same set: checking it from code would clear
    // the visible choice.
    RadioButton1->setChecked(true);
    for (QRadioButton* button : {RadioButton1, RadioButton2, RadioButton3, RadioButtonAdvanced})
        modes->addWidget(button);

    SpeedButton19 = makeButton(Panel23, "SpeedButton19", true);
    Panel13 = makeSection(Panel23, "Panel13", side, SpeedButton19);
    CutThickEdit = makeEdit(Panel13, "CutThickEdit", "4", 4);
    KerfRoundingLabel = makeLabel(Panel13, "KerfRoundingLabel");
    KerfRoundingLabel->setVisible(false);
    auto* kerfRow = new QHBoxLayout(Panel13);
    kerfRow->addWidget(CutThickEdit);
    kerfRow->addWidget(KerfRoundingLabel);

    SpeedButton4 = makeButton(Panel23, "SpeedButton4", true);
    Panel15 = makeSection(Panel23, "Panel15", side, SpeedButton4);
    // The addresses of the members are passed so that makeEditRow can set them. The order l, p, g,
    // d is also the one in which FormActivate hands these edits to SetMarginsAll.
    makeEditRow(Panel15, {&Amargin_l, &Amargin_p, &Amargin_g, &Amargin_d},
                {"Amargin_l", "Amargin_p", "Amargin_g", "Amargin_d"}, "10");

    SpeedButton20 = makeButton(Panel23, "SpeedButton20", true);
    Panel19 = makeSection(Panel23, "Panel19", side, SpeedButton20);
    // Loading a project fills these edits from the file's part oversizes, in the way the Amargin
    // edits are filled from its margins.
    makeEditRow(Panel19, {&Fmargin_l, &Fmargin_p, &Fmargin_g, &Fmargin_d},
                {"Fmargin_l", "Fmargin_p", "Fmargin_g", "Fmargin_d"}, "0");

    SpeedButtonBorderParameters = makeButton(Panel23, "SpeedButtonBorderParameters", true);
    PanelBorderParameters = makeSection(Panel23, "PanelBorderParameters", side, SpeedButtonBorderParameters);
    auto* border = new QVBoxLayout(PanelBorderParameters);
    LabelBorderParametersThicknessPrefix =
        makeLabel(PanelBorderParameters, "LabelBorderParametersThicknessPrefix");
    // Loading a project that has edge band values writes SheetList.EdgeBandThickness into this
    // edit and SheetList.InitialMilling into the one below.
    EditBorderParametersThickness = makeEdit(PanelBorderParameters, "EditBorderParametersThickness", "0", 4);
    LabelBorderParametersInitialCutPrefix =
        makeLabel(PanelBorderParameters, "LabelBorderParametersInitialCutPrefix");
    EditBorderParametersInitialCut =
        makeEdit(PanelBorderParameters, "EditBorderParametersInitialCut", "0", 4);
    border->addWidget(LabelBorderParametersThicknessPrefix);
    border->addWidget(EditBorderParametersThickness);
    border->addWidget(LabelBorderParametersInitialCutPrefix);
    border->addWidget(EditBorderParametersInitialCut);

    // The two bars have different users: the preview hides PasekPostepu through its host, while
    // MainProgressBar is handed to BazyVN in FormCreate. Both start hidden.
    PasekPostepu = new QProgressBar(Panel23);
    PasekPostepu->setObjectName(QStringLiteral("PasekPostepu"));
    PasekPostepu->setRange(0, 100);
    PasekPostepu->setVisible(false);
    MainProgressBar = new QProgressBar(Panel23);
    MainProgressBar->setObjectName(QStringLiteral("MainProgressBar"));
    MainProgressBar->setVisible(false);
    side->addWidget(PasekPostepu);
    side->addWidget(MainProgressBar);
    // Takes the spare height at the bottom, so the controls stay packed at the top while sections
    // open and close.
    side->addStretch(1);
}

void TForm1::ConnectControls() {
    connect(ListaF->header(), &QHeaderView::sectionClicked, this, &TForm1::ListaFColumnClick);
    connect(ListaA->header(), &QHeaderView::sectionClicked, this, &TForm1::ListaAColumnClick);
    connect(ListaF, &QTreeWidget::itemSelectionChanged, this, &TForm1::UpdateListButtons);
    connect(ListaA, &QTreeWidget::itemSelectionChanged, this, &TForm1::UpdateListButtons);
    // The position of this signal is relative to the viewport, not to the whole view. Mapping it
    // through the view would put the popup too high by the height of the header.
    connect(ListaF, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PartListPopupMenu->popup(ListaF->viewport()->mapToGlobal(at)); });
    // Keys go to the view, which has the focus, but mouse events go to its viewport, so both need
    // the filter. eventFilter then treats the two objects as one list.
    for (QTreeWidget* view : {ListaF, ListaA}) {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    // Uses textChanged and not textEdited, so that a text set from code, as when a project is
    // loaded, reaches OrderDescription too.
    connect(N_zlecenia, &QLineEdit::textChanged, this,
            [this](const QString& text) { OrderDescription = text; });
    ConnectOptions();
}

// --- Life cycle --------------------------------------------------------------

void TForm1::FormCreate() {
    RegisterProjectFileType();
    // Has to run before the settings are read, which happens later, at the first showing or
    // activation.
    WriteDefaultSettingsOnFirstRun();
    if (BazyVN)
        BazyVN->MainControls = {Panel_Kolvena,
                                Edytujparametryszafek1,
                                DostpneBazyDanych1,
                                N7,
                                chooseBns1,
                                [form = QPointer<TForm1>(this)](QAction* item) {
                                    // The callback is kept by BazyVN and may be called after the
                                    // window has gone. QPointer turns null when the window is
                                    // destroyed, and the call then does nothing; a plain this
                                    // would dangle.
                                    if (form) form->SelectCabinetBaseItem(item);
                                },
                                MainProgressBar};
    // BazyVN gets the address of the flag, not a copy, so it sees the change as soon as a close
    // sets it. The address is valid only as long as the window exists.
    if (BazyVN) BazyVN->ClosingFlag = &ClosingFlag;
    // TLUM is used without a test here, so the translations must be loaded before the window is
    // created.
    setWindowTitle(TLUM->Translate(0) + QStringLiteral(" v.") + GetProgramVersionShort() +
                   QStringLiteral("  ") + GetProgramLegalCopyright());
    BaseCaption = windowTitle();
    SheetList = ListaArkuszy();
    StockBackup = ListaArkuszy();
    PartList = ListaFormatek();
    RunStatisticsSheets = ListaArkuszy();
    // The totals follow the fresh lists above, so that they describe the empty project.
    UpdatePartTotals();
    UpdateSheetTotals();
    UsedSheetAreas.clear();
    LoadNameDictionaries();
    BuildBasePathList();
    LocaleDecimalSeparator = GetSystemDecimalSeparator();
    if (LocaleDecimalSeparator.isEmpty()) LocaleDecimalSeparator = QStringLiteral(",");
    UpdateListButtons();
    // Takes the empty project as the state ProjectHasUnsavedChanges compares with. It has to come
    // after the lists are reset, or the comparison would start from something else.
    MarkProjectSaved();
}

void TForm1::FormShow() {
    // The lists print with or without a printer: without one, the list
    // window's print preview writes a PDF file.
    SpeedButton8->setEnabled(true);
    PrintSheetsButton->setEnabled(true);
    // The rescan precedes the test below, so that the choice is made from the bases present now.
    if (BazyVN) BazyVN->RescanBases();
    // A negative CurrentBase means that no base is chosen yet; a choice made earlier is kept. The
    // test for an empty menu is needed because first() must not be called on an empty list.
    if (BazyVN && BazyVN->CurrentBase < 0 && !DostpneBazyDanych1->actions().isEmpty())
        SelectCabinetBaseItem(DostpneBazyDanych1->actions().first());
    // The settings come first, so that they do not later cover the margins
    // and kerf of the project given on the command line.
    ApplySettingsOnce();
    OpenCommandLineProject(CommandLine());
}

void TForm1::ApplySettingsOnce() {
    if (settingsRead_) return;
    // Set before the reading starts, so that an activation arriving in the meantime returns at
    // once and does not read the settings a second time. FormShow and FormActivate both call this,
    // and whichever comes first does the work.
    settingsRead_ = true;
    LoadVisualSettings();
    ReadSettings();
    // The settings fill the project's margins and kerf: the start, with no
    // project, has nothing to save.
    MarkProjectSaved();
}

void TForm1::FormActivate() {
    // Settings are applied once: later activations (after every dialog)
    // must not undo what the user has changed since.
    ApplySettingsOnce();
    // Stock sheets take the margin edits at every activation, and an edit that holds no whole
    // number counts as 0. This reaches the project file as well: with 10 in all four edits and no
    // sheets in the project, a save takes 10, 10, 10, 10 from the first stock sheet.
    if (MagazynWnd)
        MagazynWnd->StockSheets.SetMarginsAll(EditInteger(Amargin_l), EditInteger(Amargin_p),
                                              EditInteger(Amargin_g), EditInteger(Amargin_d));
    // Looked up again at each activation, so the item appears or disappears with the file, without
    // a restart. Its handler searches for the same pattern.
    Instrukcjaobslugiprogramu1->setVisible(
        !FirstFileMatching(Folders::ProgramFolder() + QStringLiteral("*v4.pdf")).isEmpty());
    // Without a project file the projects manager offers one, once: brought
    // back at every activation it would stand between the user and every
    // other command, quitting included. Only a window on screen is
    // activated by the user.
    if (ProjectFileName.isEmpty() && isVisible() && !projectOfferedAtStart_) {
        // Set before the call, because a dialog opened by OpenProject activates this window again
        // when it closes, and that nested FormActivate would otherwise make the offer a second
        // time.
        projectOfferedAtStart_ = true;
        OpenProject();
    }
}

// Reduces the outcome to two answers: mrYes when the project was saved, mrCancel for everything
// else, a missing projects manager included. Both ways of quitting can then treat an unsaved
// project like a cancelled question.
int TForm1::SaveCurrentProject() {
    if (!ProjectsManagerForm) return Messages::mrCancel;
    return ProjectsManagerForm->SaveCurrent() == Messages::mrYes ? Messages::mrYes : Messages::mrCancel;
}

void TForm1::FormClose(TCloseAction& action) {
    const QString caption = TLUM->Translate(3);
    int answer;
    // With no parts there is nothing to ask about saving, so the question has only yes and no, and
    // no means stay. With parts, yes means save and close, no means close without saving, and
    // cancel means stay.
    if (PartList.Count() == 0) {
        answer = Messages::show(
            {TLUM->Translate(2) + QStringLiteral(" ?"), caption, Messages::Icon::Question, Messages::YesNo},
            this);
        if (answer == Messages::mrNo) {
            // Written here because the answer becomes mrCancel on the next line, and the general
            // test further down skips the settings for that value. The change to mrCancel keeps
            // this no from being taken for "close without saving".
            WriteSettings();
            answer = Messages::mrCancel;
        }
    } else {
        answer = Messages::show({TLUM->Translate(1) + QStringLiteral(" ?"), caption, Messages::Icon::Question,
                                 Messages::YesNoCancel},
                                this);
        // A save that did not succeed comes back as mrCancel, and the window then stays open with
        // the project in it.
        if (answer == Messages::mrYes) answer = SaveCurrentProject();
    }
    // When the question about a project with parts is cancelled, or its save fails, the settings
    // are not written. The visual settings on the next line are saved whatever the answer.
    if (answer == Messages::mrYes || answer == Messages::mrNo) WriteSettings();
    SaveVisualSettings();
    if (answer != Messages::mrYes && answer != Messages::mrNo) {
        action = TCloseAction::caNone;
        return;
    }
    // Only a confirmed close stops the readers: a cancelled one leaves them
    // reading for the window that stays.
    ClosingFlag = true;
    // Only asks the threads to stop, so the closing window is not held up. The wait for their end
    // comes in FormDestroy.
    StopReaderThreads(false);
}

// Asks the same questions as FormClose but keeps its own flow: both kinds of settings are written
// even when the user cancels, and a confirmed answer ends the application directly. A change to
// the closing rules has to be made in both places.
void TForm1::Zamknijprogram1Click() {
    const QString caption = TLUM->Translate(3);
    bool cancelled;
    if (PartList.Count() == 0) {
        const int answer = Messages::show(
            {TLUM->Translate(2) + QStringLiteral(" ?"), caption, Messages::Icon::Question, Messages::YesNo},
            this);
        // Here any answer but yes keeps the program running, whereas in the question with three
        // buttons below, no goes on to quit without saving.
        cancelled = answer != Messages::mrYes;
    } else {
        const int answer = Messages::show({TLUM->Translate(1) + QStringLiteral(" ?"), caption,
                                           Messages::Icon::Question, Messages::YesNoCancel},
                                          this);
        cancelled = answer == Messages::mrCancel;
        // A project that was not saved keeps the program running.
        if (answer == Messages::mrYes && SaveCurrentProject() != Messages::mrYes) cancelled = true;
    }
    WriteSettings();
    SaveVisualSettings();
    if (cancelled) return;
    ClosingFlag = true;
    StopReaderThreads(false);
    if (Application) Application->Terminate();
}

// Interruption is a request: a thread ends when its own code notices it. With wait set, the call
// blocks until that has happened, for as long as it takes; a null pointer stands for no thread and
// is skipped.
void TForm1::StopReaderThreads(bool wait) {
    for (QThread* thread : {OrderReaderThread, WardrobeReaderThread}) {
        if (!thread) continue;
        thread->requestInterruption();
        if (wait) thread->wait();
    }
}

void TForm1::FormDestroy() {
    // Makes a repeated call harmless: without it a second one would save the dictionaries again
    // after the lists have been emptied and TLUM released.
    if (destroyed_) return;
    destroyed_ = true;
    // The readers use the lists below: they end before the lists go.
    ClosingFlag = true;
    StopReaderThreads(true);
    PartList.Clear();
    SheetList.Clear();
    StockBackup.Clear();
    ResultSheets.reset();
    RunPartList.reset();
    RunStatisticsSheets.Clear();
    SaveNameDictionaries();
    // Comes last, because nothing may ask for a translation after this; the closing questions
    // above, for example, use TLUM without testing it.
    TLUM.reset();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The default lets the close go ahead; FormClose changes it to caNone only to refuse.
    TCloseAction action = TCloseAction::caHide;
    FormClose(action);
    if (action == TCloseAction::caNone) {
        event->ignore();
        return;
    }
    event->accept();
    // Closing the main form ends the program.
    if (Application && Application->MainForm() == this) Application->Terminate();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window appears, also after being hidden, but FormShow is
    // meant for the first time only. The base class still gets every event.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives on losing activation as well as on gaining it; isActiveWindow lets only
    // the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    const bool parts = watched == ListaF || watched == ListaF->viewport();
    const bool sheets = watched == ListaA || watched == ListaA->viewport();
    // Anything that comes from neither list goes to the base class untouched.
    if (!parts && !sheets) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        if (parts)
            ListaFDblClick();
        else
            ListaADblClick();
        // Returning true ends the event here, so the tree's own reaction to a double click does
        // not run on top of the handler.
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The second handler is asked only if the first returns false. When both do, the key goes
        // on to the tree, which keeps its own navigation working.
        if (parts) return ListaFKeyDown(key) || ListaFKeyPress(key);
        return ListaAKeyDown(key) || ListaAKeyPress(key);
    }
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        // While a key is held, Qt sends pairs of release and press marked as repeats. Dropping
        // those releases means KeyUp runs once, when the key is really let go, while the repeated
        // presses still reach the KeyPress case.
        if (key->isAutoRepeat()) return false;
        return parts ? ListaFKeyUp(key) : ListaAKeyUp(key);
    }
    default:
        return QMainWindow::eventFilter(watched, event);
    }
}

// --- Information commands ----------------------------------------------------

void TForm1::AboutExecute() {
    About1 = new TAbout1(this);
    About1->exec();
    delete About1;
    // The pointer is valid only while the dialog runs; exec returns when it is closed. Clearing it
    // keeps other users of About1 from meeting a deleted object.
    About1 = nullptr;
}

void TForm1::HelpMeExecute() {}

void TForm1::Aktualizacjaprogramu1Click() {
    // Texts are numbered from 0, so number 406 exists only when there are at least 407. With a
    // shorter set, or an empty text, the command does nothing.
    const QString address = TLUM->TextCount() >= 407 ? TLUM->Translate(406) : QString();
    if (!address.isEmpty()) WebAddress::open(address);
}

void TForm1::Instrukcjaobslugiprogramu1Click() {
    const QString folder = Folders::ProgramFolder();
    const QString name = FirstFileMatching(folder + QStringLiteral("*v4.pdf"));
    // The search gives a bare file name, so the folder is put in front again. The two are joined
    // without a separator, which means ProgramFolder has to end in one.
    if (!name.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder + name));
}

void TForm1::Action1Execute() {
    Messages::show({BuildStamp, QString(), Messages::Icon::None, Messages::Ok}, this);
}

// Reached from FormShow for the first base and from the callback given to BazyVN. The menu is
// marked even without BazyVN; choosing the base itself needs it.
void TForm1::SelectCabinetBaseItem(QAction* item) {
    TBazyVN::MarkBaseItem(DostpneBazyDanych1, item);
    if (BazyVN) BazyVN->SelectBaseOfItem(item);
}

void TForm1::Katalogibazdanych1Click() {
    if (Form13) Form13->exec();
}

void TForm1::chooseBns1Click() {
    if (Form13) Form13->ChooseUserBase();
}

bool TForm1::PrinterAvailable() {
    // A query that has been set replaces the system's answer entirely. The first pair of
    // parentheses fetches the stored function, the second calls it.
    if (printerQuery()) return printerQuery()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TForm1::SetPrinterQuery(std::function<bool()> query) {
    // An empty function counts as no query, so passing one brings back the lookup of installed
    // printers.
    printerQuery() = std::move(query);
}

// --- Side panel values -------------------------------------------------------

int32_t TForm1::EditInteger(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    // Gives 0 for text that is not a whole number, so a caller cannot tell an empty edit from a
    // typed 0: "12" gives 12, while "" and "2.5" both give 0.
    return ok ? value : 0;
}
