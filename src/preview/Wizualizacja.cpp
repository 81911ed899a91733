/*
 * Shows a cutting result sheet by sheet and lets the user accept or delete sheets, save the
 * picture and open lists built from the result. LoadResult reads the sheets from the host, fills
 * ListView1 and sets SelectedSheet, the shared index that ShownSheet turns into a sheet for the
 * picture and the information texts. Choosing an entry changes that index and then refreshes
 * picture, texts and accept mark. The controls must exist before the view settings are read, since
 * reading them ends in a redraw. ShowOptimisationResult needs Form4 to exist already and to serve
 * the same host.
 */
#include "Wizualizacja.h"

#include "AccountingExport.h"
#include "AtomicFile.h"
#include "Canvas.h"
#include "Class_arkusze.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "Messages.h"
#include "OptimisationInfo.h"
#include "PartListPrintout.h"
#include "PreviewLists.h"
#include "PreviewSettings.h"
#include "Registry.h"
#include "Rysowanie_arkusza.h"
#include "SawProgramExport.h"
#include "ScreenFit.h"
#include "SoftAssert.h"
#include "Zestawienie_print.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

TForm4* Form4 = nullptr;

namespace {

QString programKey() {
    return QString::fromLatin1(MainSettingsKey);
}

// Data role of a sheet-list item: the index of its sheet in the result.
constexpr int SheetIndexRole = Qt::UserRole;

// Shared by all windows of this class and empty at first; an empty function makes the save command
// use the Qt file dialog.
std::function<QString(const QString&, int&)>& pictureDialog() {
    static TForm4::TPictureDialog dialog;
    return dialog;
}

// The sheet icons of the list: a board in green while accepted, crossed out
// in red once its acceptance has been cleared.
QIcon SheetIcon(bool accepted, bool crossed) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(accepted ? QColor(0, 160, 0) : QColor(200, 200, 200));
    painter.drawRect(3, 6, 26, 20);
    painter.setBrush(QColor(240, 240, 240));
    painter.drawRect(6, 9, 9, 7);
    painter.drawRect(17, 9, 9, 14);
    if (crossed) {
        painter.setPen(QPen(QColor(200, 0, 0), 3));
        painter.drawLine(5, 5, 27, 27);
        painter.drawLine(27, 5, 5, 27);
    }
    return QIcon(pixmap);
}

QPushButton* makePushButton(QWidget* parent, const char* name, bool enabled) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setEnabled(enabled);
    return button;
}

QToolButton* makeToolButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QAction* makeAction(QObject* owner, const char* name, const QString& caption = {}) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* makeCheckItem(QObject* owner, const char* name, bool checked) {
    QAction* action = makeAction(owner, name);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

QPlainTextEdit* makeMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    return memo;
}

} // namespace

// --- The picture widget ------------------------------------------------------

TSheetImage::TSheetImage(TForm4* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("Image1"));
    // Without tracking, Qt sends move events only while a button is held, and the pointer
    // information would not follow a free pointer.
    setMouseTracking(true);
}

void TSheetImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Only copies the finished picture. Redraw does the drawing beforehand, so uncovering or
    // scrolling the widget does not lay the sheet out again.
    painter.drawImage(0, 0, Picture);
}

void TSheetImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    form_->Image1MouseDown(event->button(), at.x(), at.y());
}

void TSheetImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // A move has two meanings: during a drag it scrolls the view, otherwise it reports what lies
    // under the pointer.
    if (form_->Dragging())
        form_->Image1MouseMove1(at.x(), at.y());
    else
        form_->Image1MouseMove(at.x(), at.y());
}

void TSheetImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    form_->Image1MouseUp(event->button(), at.x(), at.y());
}

// --- Construction ------------------------------------------------------------

TForm4::TForm4(TPreviewHost* host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("Form4"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // The menus made in CreateControls take these actions in, and ConnectControls uses both
    // actions and controls, so the three calls must keep this order.
    CreateActions();
    CreateControls();
    ConnectControls();
    if (TLUM) SetCaptions();
    // These defaults must come before ReadViewSettings, which replaces only those options that
    // have a stored value.
    KreskujFormatki = false;
    SortujNumerowanieWierszami = true;
    ReadViewSettings();
    FormCreate();
    setWindowState(windowState() | Qt::WindowMaximized);
}

TForm4::~TForm4() {
    // Clears the global pointer only when it names this window, so destroying another instance
    // does not lose the one in use.
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::CreateActions() {
    Zapiszobrazrozkroju1 = makeAction(this, "Zapiszobrazrozkroju1");
    Zapiszobrazrozkroju1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Drukujraportoptymalizacji1 = makeAction(this, "Drukujraportoptymalizacji1");
    Drukujraportoptymalizacji1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    Drukujnazwyformatek1 = makeCheckItem(this, "Drukujnazwyformatek1", true);
    Drukujnazwyformatek1->setStatusTip(QStringLiteral("Wyświetlanie / ukrywanie  nazw formatek na wydruku"));
    Pokaodpady1 = makeCheckItem(this, "Pokaodpady1", true);
    Pokaodpady1->setStatusTip(
        QStringLiteral("Wyświetlanie numerowanych niewykorzystanych fragmentów arkusza"));
    Pokawymiaryodpad1 = makeCheckItem(this, "Pokawymiaryodpad1", false);
    Pokawymiaryodpad1->setText(QStringLiteral("Pokaż wymiary odpadów"));
    Pokawymiaryodpad1->setVisible(false);
    Zaznaczokleinowaniekrawdzi1 = makeCheckItem(this, "Zaznaczokleinowaniekrawdzi1", true);
    Zaznaczrodzajeoklein1 = makeCheckItem(this, "Zaznaczrodzajeoklein1", true);
    Zaciemniajformatkinawydruku1 = makeCheckItem(this, "Zaciemniajformatkinawydruku1", false);
    Zaciemniajformatkinawydruku1->setStatusTip(
        QStringLiteral("Wyróżnia formatki na wydruku szarym kolorem (zalecana rzdzielczość druku 600dpi)"));

    SkalaWidoku1 = makeAction(this, "SkalaWidoku1");
    SkalaWidoku1->setEnabled(false);
    N2001 = makeAction(this, "N2001", QStringLiteral("200%"));
    N1251 = makeAction(this, "N1251", QStringLiteral("125%"));
    Wydokuj1 = makeAction(this, "Wydokuj1", QStringLiteral("100%"));
    N751 = makeAction(this, "N751", QStringLiteral("75%"));
    Przywr1 = makeAction(this, "Przywr1", QStringLiteral("50%"));

    DeleteTemplate1 = makeAction(this, "DeleteTemplate1");
    DeleteTemplate1->setShortcut(QKeySequence(Qt::Key_Delete));
    DeleteTemplate1->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only when its action has been added to a widget. This action stands in no
    // menu, so it is added to the window itself to make the Delete key work.
    addAction(DeleteTemplate1);
    addAction(Zapiszobrazrozkroju1);

    GabbianiPRG1 = makeAction(this, "GabbianiPRG1", QStringLiteral("Gabbiani"));
    Altendorf1 = makeAction(this, "Altendorf1", QStringLiteral("Altendorf"));
    CutterImport1 = makeAction(this, "CutterImport1", QStringLiteral("Cutter import"));
}

void TForm4::CreateControls() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    Plik1 = MainMenu1->addMenu(QString());
    Plik1->setObjectName(QStringLiteral("Plik1"));
    Plik1->addAction(Zapiszobrazrozkroju1);
    Plik1->addAction(Drukujraportoptymalizacji1);
    Widok1 = MainMenu1->addMenu(QString());
    Widok1->setObjectName(QStringLiteral("Widok1"));
    Widok1->addAction(Drukujnazwyformatek1);
    Widok1->addAction(Pokaodpady1);
    Widok1->addAction(Pokawymiaryodpad1);
    Widok1->addSeparator();
    Widok1->addAction(Zaznaczokleinowaniekrawdzi1);
    Widok1->addAction(Zaznaczrodzajeoklein1);
    Widok1->addSeparator();
    Widok1->addAction(Zaciemniajformatkinawydruku1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(SkalaWidoku1);
    PopupMenu1->addSeparator();
    for (QAction* item : {N2001, N1251, Wydokuj1, N751, Przywr1})
        PopupMenu1->addAction(item);
    // Marks 100% as the default entry, the same scale that LoadResult uses when it shows a new
    // result.
    PopupMenu1->setDefaultAction(Wydokuj1);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton3 = makeToolButton(ToolBar1, "ToolButton3");
    ToolButton3->setText(QStringLiteral("%"));
    ToolButton3->setMenu(PopupMenu1);
    ToolButton3->setPopupMode(QToolButton::InstantPopup);
    ToolButton2 = makeToolButton(ToolBar1, "ToolButton2");
    ToolButton2->setText(QStringLiteral("+-"));
    ToolBar1->addWidget(ToolButton3);
    ToolBar1->addWidget(ToolButton2);

    // The view: title line, the picture and its scroll bars.
    auto* viewBox = new QWidget(this);
    Panel18 = new QLabel(viewBox);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Panel18->setAlignment(Qt::AlignCenter);
    Panel18->setFrameShape(QFrame::Panel);
    Panel10 = new QWidget(viewBox);
    Panel10->setObjectName(QStringLiteral("Panel10"));
    Panel10->setContextMenuPolicy(Qt::CustomContextMenu);
    Panel10->setMinimumSize(200, 200);
    Image1 = new TSheetImage(this, Panel10);
    Image1->setGeometry(0, 0, DesignImageSize, DesignImageSize);
    // The picture and the widget must have the same size, because paintEvent draws it unscaled
    // from the top left corner. ShowSheetPattern changes the two together.
    Image1->Picture = QImage(DesignImageSize, DesignImageSize, QImage::Format_RGB32);
    Image1->Picture.fill(ColorToQColor(clBtnFace));
    ScrollBar1 = new QScrollBar(Qt::Vertical, Panel10);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar2 = new QScrollBar(Qt::Horizontal, Panel10);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        // A first range only; PlaceVertically and PlaceHorizontally set the maximum from the real
        // sizes once the picture is larger than the panel.
        bar->setRange(0, 1536);
        bar->setPageStep(0);
    }
    auto* viewLayout = new QVBoxLayout(viewBox);
    viewLayout->setContentsMargins(0, 0, 0, 0);
    viewLayout->setSpacing(0);
    viewLayout->addWidget(Panel18);
    viewLayout->addWidget(Panel10, 1);

    // The information below the view.
    auto* infoBox = new QWidget(this);
    PageControl1 = new QTabWidget(infoBox);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    Memo1 = makeMemo(PageControl1, "Memo1");
    TabSheet2 = new QWidget(PageControl1);
    StaticText1 = new QLabel(TabSheet2);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    Memo2 = makeMemo(TabSheet2, "Memo2");
    Label25 = new QLabel(TabSheet2);
    Label25->setObjectName(QStringLiteral("Label25"));
    Label25->setStyleSheet(QStringLiteral("color: red;"));
    Label25->setCursor(Qt::PointingHandCursor);
    Label25->setVisible(false);
    // QLabel has no clicked signal, so the window watches the label's events and eventFilter turns
    // them into the hover and click handlers.
    Label25->installEventFilter(this);
    Label28 = new QLabel(TabSheet2);
    Label28->setObjectName(QStringLiteral("Label28"));
    Label28->setVisible(false);
    auto* tab2Layout = new QVBoxLayout(TabSheet2);
    tab2Layout->addWidget(StaticText1);
    tab2Layout->addWidget(Memo2, 1);
    auto* linkRow = new QHBoxLayout;
    linkRow->addWidget(Label25);
    linkRow->addWidget(Label28);
    linkRow->addStretch(1);
    tab2Layout->addLayout(linkRow);
    MemoProblemo = makeMemo(PageControl1, "MemoProblemo");
    PageControl1->addTab(Memo1, QString());
    PageControl1->addTab(TabSheet2, QString());
    PageControl1->addTab(MemoProblemo, QString());
    // The tab with the missing pieces stays hidden until showUnplaced has something to report.
    PageControl1->setTabVisible(2, false);
    PageControl1->setCurrentIndex(1);

    Panel13 = new QWidget(infoBox);
    Panel13->setObjectName(QStringLiteral("Panel13"));
    Label8 = new QLabel(Panel13);
    Label8->setObjectName(QStringLiteral("Label8"));
    Memo3 = makeMemo(Panel13, "Memo3");
    auto* pointerLayout = new QVBoxLayout(Panel13);
    pointerLayout->setContentsMargins(0, 0, 0, 0);
    pointerLayout->addWidget(Label8);
    pointerLayout->addWidget(Memo3, 1);

    // The commands of the result; the report and the labels are enabled
    // when the window is shown.
    auto* commands = new QWidget(infoBox);
    SpeedButton1 = makePushButton(commands, "SpeedButton1", false);
    SpeedButtonWydrukEtykiet = makePushButton(commands, "SpeedButtonWydrukEtykiet", false);
    SpeedButton4 = makePushButton(commands, "SpeedButton4", true);
    SpeedButton3 = makePushButton(commands, "SpeedButton3", true);
    CutProgramButton = makeToolButton(commands, "CutProgramButton");
    CutProgramButton->setEnabled(false);
    CutProgramMenu = new QMenu(this);
    CutProgramMenu->setObjectName(QStringLiteral("CutProgramMenu"));
    CutProgramMenu->addAction(GabbianiPRG1);
    CutProgramMenu->addAction(Altendorf1);
    CutProgramMenu->addSeparator();
    CutProgramMenu->addAction(CutterImport1);
    CheckBox1 = new QCheckBox(commands);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(commands);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    OkButton = makePushButton(commands, "OkButton", true);
    OkButton->setText(QStringLiteral("OK"));
    OkButton->setDefault(true);
    CancelButton = makePushButton(commands, "CancelButton", true);
    auto* commandLayout = new QVBoxLayout(commands);
    commandLayout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{SpeedButton1, SpeedButtonWydrukEtykiet,
                                                           SpeedButton4, SpeedButton3, CutProgramButton})
        commandLayout->addWidget(widget);
    CutProgramButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    commandLayout->addWidget(CheckBox1);
    commandLayout->addWidget(CheckBox2);
    commandLayout->addStretch(1);
    auto* closeRow = new QHBoxLayout;
    closeRow->addWidget(OkButton);
    closeRow->addWidget(CancelButton);
    commandLayout->addLayout(closeRow);

    auto* infoLayout = new QHBoxLayout(infoBox);
    infoLayout->setContentsMargins(0, 0, 0, 0);
    infoLayout->addWidget(PageControl1, 3);
    infoLayout->addWidget(Panel13, 2);
    infoLayout->addWidget(commands, 1);

    // The sheet list on the right.
    auto* listBox = new QWidget(this);
    Panel9 = new QLabel(listBox);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setAlignment(Qt::AlignCenter);
    Panel9->setFrameShape(QFrame::Panel);
    // The count wraps rather than widening the box past the window's edge.
    Panel9->setWordWrap(true);
    SpeedButton2 = makeToolButton(listBox, "SpeedButton2");
    SpeedButton2->setText(QStringLiteral("X"));
    SpeedButton5 = makeToolButton(listBox, "SpeedButton5");
    SpeedButton5->setText(QStringLiteral("≡"));
    ListView1 = new QListWidget(listBox);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setViewMode(QListView::IconMode);
    ListView1->setIconSize(QSize(32, 32));
    ListView1->setResizeMode(QListView::Adjust);
    ListView1->setMovement(QListView::Static);
    ListView1->setWordWrap(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    {
        QPalette palette = ListView1->palette();
        palette.setColor(QPalette::Base, QColor(192, 192, 192));
        ListView1->setPalette(palette);
    }
    // The position is the meaning here: LoadResult gives new entries icon 0, and SetItemIcon picks
    // 0 for an accepted sheet and 2 for one whose mark was cleared.
    ImageList1 = {SheetIcon(true, false), SheetIcon(false, false), SheetIcon(false, true)};
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(SpeedButton2);
    listButtons->addWidget(SpeedButton5);
    listButtons->addStretch(1);
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(Panel9);
    listLayout->addLayout(listButtons);
    listLayout->addWidget(ListView1, 1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(viewBox);
    Splitter1->addWidget(infoBox);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    Splitter2 = new QSplitter(Qt::Horizontal, this);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->addWidget(Splitter1);
    Splitter2->addWidget(listBox);
    Splitter2->setStretchFactor(0, 4);
    Splitter2->setStretchFactor(1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // A QDialog has no menu bar of its own as a main window has; the layout reserves the space
    // above the other rows for it.
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ToolBar1);
    layout->addWidget(Splitter2, 1);
    layout->addWidget(StatusBar1);
    ScreenFit::Resize(this, 1024, 740);
}

void TForm4::ConnectControls() {
    connect(Zapiszobrazrozkroju1, &QAction::triggered, this, &TForm4::Zapiszobrazrozkroju1Click);
    connect(Drukujraportoptymalizacji1, &QAction::triggered, this, &TForm4::Drukujraportoptymalizacji1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TForm4::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm4::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TForm4::SpeedButton4Click);
    connect(SpeedButtonWydrukEtykiet, &QPushButton::clicked, this, &TForm4::SpeedButtonWydrukEtykietClick);
    connect(Drukujnazwyformatek1, &QAction::triggered, this, &TForm4::Drukujnazwyformatek1Click);
    connect(Pokaodpady1, &QAction::triggered, this, &TForm4::Pokaodpady1Click);
    connect(Zaznaczokleinowaniekrawdzi1, &QAction::triggered, this,
            &TForm4::Zaznaczokleinowaniekrawdzi1Click);
    connect(Zaznaczrodzajeoklein1, &QAction::triggered, this, &TForm4::Zaznaczrodzajeoklein1Click);
    connect(Zaciemniajformatkinawydruku1, &QAction::triggered, this,
            &TForm4::Zaciemniajformatkinawydruku1Click);
    connect(N2001, &QAction::triggered, this, &TForm4::N2001Click);
    connect(N1251, &QAction::triggered, this, &TForm4::N1251Click);
    connect(Wydokuj1, &QAction::triggered, this, &TForm4::Wydokuj1Click);
    connect(N751, &QAction::triggered, this, &TForm4::N751Click);
    connect(Przywr1, &QAction::triggered, this, &TForm4::Przywr1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TForm4::ToolButton2Click);
    connect(Panel10, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Panel10->mapToGlobal(at)); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TForm4::ScrollBar1Change);
    connect(ScrollBar2, &QScrollBar::valueChanged, this, &TForm4::ScrollBar2Change);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
    connect(Splitter2, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });
    // Resizing the panel does not otherwise reach this window, so the filter passes it to
    // FormResize, which places the picture and the bars again.
    Panel10->installEventFilter(this);

    connect(DeleteTemplate1, &QAction::triggered, this, &TForm4::DeleteTemplate1Execute);
    // The button triggers the action and not the handler, so the button and the Delete key take
    // the same way.
    connect(SpeedButton2, &QToolButton::clicked, DeleteTemplate1, &QAction::trigger);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm4::SpeedButton5Click);
    // itemClicked also covers a click on the entry already chosen, while itemSelectionChanged
    // covers the keyboard and selection from code. A click on a new entry may run the handler
    // twice, with the same result.
    connect(ListView1, &QListWidget::itemClicked, this, [this] { ListView1Click(); });
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TForm4::ListView1SelectItem);
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1DblClick(); });
    // toggled also fires when code calls setChecked. ListView1DblClick relies on that, and code
    // that merely displays the mark must block the signal first.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(GabbianiPRG1, &QAction::triggered, this, [this] { GabbianiPRG1Click(); });
    connect(Altendorf1, &QAction::triggered, this, [this] { Altendorf1Click(); });
    connect(CutterImport1, &QAction::triggered, this, [this] { CutterImport1Click(); });
    connect(CutProgramButton, &QToolButton::clicked, this, [this] { CutProgramButtonClick(); });
    // Both buttons end in done, which stores the view options, so cancelling keeps changed view
    // options too.
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm4::SetCaptions() {
    setWindowTitle(UserText(240));
    SpeedButton3->setText(UserText(238));
    SpeedButton1->setText(UserText(239));
    SpeedButtonWydrukEtykiet->setText(UserText(444));
    Panel18->setText(UserText(240));
    // A first caption; LoadResult replaces it with one that includes the number of sheets. Panel18
    // and Label25 are likewise completed later with a sheet number and a count of missing pieces.
    Panel9->setText(UserText(16));
    CancelButton->setText(UserText(135));
    PageControl1->setTabText(0, UserText(242));
    PageControl1->setTabText(1, UserText(243));
    PageControl1->setTabText(2, UserText(394));
    SkalaWidoku1->setText(UserText(281));
    Plik1->setTitle(UserText(64));
    Zapiszobrazrozkroju1->setText(UserText(282));
    Drukujraportoptymalizacji1->setText(UserText(283));
    Widok1->setTitle(UserText(284));
    Drukujnazwyformatek1->setText(UserText(285));
    Pokaodpady1->setText(UserText(286));
    Zaznaczokleinowaniekrawdzi1->setText(UserText(287));
    Zaznaczrodzajeoklein1->setText(UserText(386));
    Zaciemniajformatkinawydruku1->setText(UserText(288));
    ToolButton3->setToolTip(UserText(289));
    ToolButton3->setStatusTip(UserText(289));
    ToolButton2->setToolTip(UserText(480));
    ToolButton2->setStatusTip(UserText(480));
    StaticText1->setText(UserText(290));
    Label8->setText(UserText(291));
    Label25->setText(UserText(292));
    Label28->setText(UserText(293));
    DeleteTemplate1->setToolTip(UserText(312));
    DeleteTemplate1->setStatusTip(UserText(312));
    SpeedButton2->setToolTip(UserText(318));
    SpeedButton2->setStatusTip(UserText(318));
    CheckBox1->setText(UserText(377));
    CheckBox2->setText(UserText(378));
    SpeedButton4->setText(UserText(51));
    Label25->setToolTip(UserText(403));
    Label25->setStatusTip(UserText(403));
    SpeedButton5->setToolTip(UserText(447));
    SpeedButton5->setStatusTip(UserText(447));
    CutProgramButton->setText(UserText(458));
}

// --- Settings ------------------------------------------------------------------

namespace {

// The view options with the menu item or member flag each one sets.
struct TViewSetting {
    // A reference and not a copy, so the setting objects must live as long as the table below.
    const SettingsValue::Boolean& value;
    QAction* TForm4::*item; // or null for a member flag
    bool TForm4::*flag;
};

// Reading and writing both walk this table, so an option added here is covered in both directions.
// Exactly one of the two pointers is set in each row; the code tests item first and uses flag when
// item is null.
const TViewSetting kViewSettings[] = {
    {PreviewSettings::PokazNazwyFormatek, &TForm4::Drukujnazwyformatek1, nullptr},
    {PreviewSettings::PokazOdpady, &TForm4::Pokaodpady1, nullptr},
    {PreviewSettings::PokazWymiaryOdpadow, &TForm4::Pokawymiaryodpad1, nullptr},
    {PreviewSettings::ZaznaczOkleinowanie, &TForm4::Zaznaczokleinowaniekrawdzi1, nullptr},
    {PreviewSettings::OznaczRodzajeOklein, &TForm4::Zaznaczrodzajeoklein1, nullptr},
    {PreviewSettings::ZaciemniajFormatkiNaWydruku, &TForm4::Zaciemniajformatkinawydruku1, nullptr},
    {PreviewSettings::KreskujFormatki, nullptr, &TForm4::KreskujFormatki},
    {PreviewSettings::SortujNumerowanieWierszami, nullptr, &TForm4::SortujNumerowanieWierszami},
};

} // namespace

void TForm4::ReadViewSettings() {
    TRegistry registry(HKEY_CURRENT_USER);
    // If the key cannot be opened, the options keep the defaults given by the constructor and
    // CreateActions.
    if (!registry.OpenKey(programKey(), true)) return;
    for (const TViewSetting& setting : kViewSettings) {
        const std::optional<bool> value = setting.value.read(registry);
        // No stored value means that the default stays; it is not read as false.
        if (!value) continue;
        if (setting.item)
            (this->*setting.item)->setChecked(*value);
        else
            this->*setting.flag = *value;
    }
    registry.CloseKey();
    // One redraw after the loop is enough: setChecked does not emit triggered, so the menu
    // handlers have not redrawn anything for the single options.
    Redraw();
}

void TForm4::WriteViewSettings() {
    TRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenKey(programKey(), true)) return;
    for (const TViewSetting& setting : kViewSettings)
        setting.value.write(registry,
                            setting.item ? (this->*setting.item)->isChecked() : this->*setting.flag);
    registry.CloseKey();
}

// --- Life cycle ----------------------------------------------------------------

void TForm4::FormCreate() {
    // The accounting export is offered only where its template lies.
    CheckBox2->setVisible(AccountingTemplateExists());
}

void TForm4::FormShow() {
    // The report prints on a printer or, where none is installed, into a
    // PDF file, so it is always there. Saw programs need cut plans, which a
    // run either makes for every sheet or for none.
    SpeedButton1->setEnabled(true);
    Drukujraportoptymalizacji1->setEnabled(true);
    SpeedButtonWydrukEtykiet->setEnabled(true);
    // Without a host or a result the pointer is null, and the saw program button stays disabled;
    // the same holds for an empty list.
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    CutProgramButton->setEnabled(sheets && !sheets->Sheets.empty() && sheets->Sheets.front().CutPlan);
    PlaceHorizontally();
    Redraw();
}

void TForm4::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs for shows made by the program and not when the window system restores the minimised
    // window.
    if (!event->spontaneous()) FormShow();
}

void TForm4::FormClose() {
    WriteViewSettings();
}

void TForm4::done(int result) {
    // accept and reject both pass through here, as does the close box of a visible dialog, so the
    // view options are written whichever way the window closes. They are written while the window
    // is still up.
    FormClose();
    QDialog::done(result);
}

bool TForm4::AccountingExportChecked() const {
    // isHidden asks about the box itself. isVisible would also turn false once the window is
    // closed, and the answer could then no longer be read after OK.
    return !CheckBox2->isHidden() && CheckBox2->isChecked();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
    // The panel also changes size when a splitter moves or the layout settles, not just with the
    // window, which is why the panel is watched.
    if (watched == Panel10 && event->type() == QEvent::Resize) {
        FormResize();
    } else if (watched == Label25) {
        if (event->type() == QEvent::Enter) Label25MouseEnter();
        if (event->type() == QEvent::Leave) Label25MouseLeave();
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Label25Click();
    }
    // The events are only observed, not consumed: the base class still gets them and decides
    // whether they go on.
    return QDialog::eventFilter(watched, event);
}

bool TForm4::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Hovering an action or a control with a status tip sends this event. An empty tip clears
        // the line again when the pointer leaves.
        StatusBar1->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
    // Escape would close with cancel and throw the whole cutting result away
    // at one key: only the cancel button and the close box do that.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- The sheet view --------------------------------------------------------------

arkusz* TForm4::ShownSheet() const {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    // SelectedSheet is -1 when nothing is shown and may be out of date after the list has shrunk;
    // both cases give null, so callers must test the result. The returned pointer leads into the
    // host's list and must not be kept across a change of that list.
    if (!sheets || SelectedSheet < 0 || SelectedSheet >= sheets->Count()) return nullptr;
    return &sheets->Sheets[size_t(SelectedSheet)];
}

void TForm4::Redraw() {
    QImage& picture = Image1->Picture;
    arkusz* sheet = ShownSheet();
    if (!sheet) {
        picture.fill(ColorToQColor(clBtnFace));
    } else {
        // The painter lives only inside this block, so drawing on the picture has ended before
        // update asks the widget to show it.
        QPainter painter(&picture);
        TPainterCanvas canvas(painter);
        DrawLayout(*sheet, picture.width(), picture.height(), canvas, clGreen, clGray,
                   Drukujnazwyformatek1->isChecked(), Pokaodpady1->isChecked(),
                   Zaznaczokleinowaniekrawdzi1->isChecked(), Zaznaczrodzajeoklein1->isChecked(),
                   KreskujFormatki);
    }
    Image1->update();
}

void TForm4::ShowSheetPattern(int size) {
    Image1->resize(size, size);
    // A new QImage has undefined pixels, so Redraw has to follow before the picture is shown.
    // FormResize comes between them to centre the picture or bring up the bars for the new size.
    Image1->Picture = QImage(size, size, QImage::Format_RGB32);
    FormResize();
    Redraw();
}

void TForm4::PlaceVertically() {
    const int H = Panel10->height();
    const int h = Image1->height();
    // A picture that fits is centred and needs no bar: with a panel of 700 and a picture of 600 it
    // is placed at 350 - 300 = 50. A taller picture starts at the top edge and gets the bar.
    if (H >= h) {
        ScrollBar1->setVisible(false);
        Image1->move(Image1->x(), H / 2 - h / 2);
    } else {
        ScrollBar1->setVisible(true);
        Image1->move(Image1->x(), 0);
    }
    // The range is the hidden part plus 50 pixels, which lets the lower edge move clear of the
    // panel's border. A panel of 400 and a picture of 600 give 600 - 400 + 50 = 250.
    if (h - H > 0) ScrollBar1->setMaximum(h - H + 50);
    ScrollBar1->setGeometry(Panel10->width() - ScrollBar1->sizeHint().width(), 0,
                            ScrollBar1->sizeHint().width(), H);
    // The bar and the picture are both children of Panel10 and overlap, so the bar has to be put
    // on top.
    ScrollBar1->raise();
}

void TForm4::PlaceHorizontally() {
    const int W = Panel10->width();
    const int w = Image1->width();
    // The same rule as in PlaceVertically, applied to the widths; only the x position changes
    // here, so the two calls do not disturb each other.
    if (W >= w) {
        ScrollBar2->setVisible(false);
        Image1->move(W / 2 - w / 2, Image1->y());
    } else {
        ScrollBar2->setVisible(true);
        Image1->move(0, Image1->y());
    }
    if (w - W > 0) ScrollBar2->setMaximum(w - W + 50);
    const int barHeight = ScrollBar2->sizeHint().height();
    ScrollBar2->setGeometry(0, Panel10->height() - barHeight, W, barHeight);
    ScrollBar2->raise();
}

void TForm4::FormResize() {
    PlaceVertically();
    PlaceHorizontally();
}

void TForm4::Splitter1Moved() {
    PlaceVertically();
}

void TForm4::Splitter2Moved() {
    PlaceHorizontally();
}

void TForm4::ScrollBar1Change(int position) {
    // The bar's value is the number of pixels moved off the top: value 30 places the picture at y
    // = -30.
    Image1->move(Image1->x(), -position);
}

void TForm4::ScrollBar2Change(int position) {
    Image1->move(-position, Image1->y());
}

void TForm4::FormMouseWheelDown() {
    // A hidden bar means that the picture fits and is centred, and changing the value would pull
    // it away from there. The bar itself stops the value at the ends of its range.
    if (!ScrollBar1->isHidden()) ScrollBar1->setValue(ScrollBar1->value() + 10);
}

void TForm4::FormMouseWheelUp() {
    if (!ScrollBar1->isHidden()) ScrollBar1->setValue(ScrollBar1->value() - 10);
}

void TForm4::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    // A purely sideways wheel movement has a y delta of 0 and scrolls nothing here.
    if (delta < 0) FormMouseWheelDown();
    if (delta > 0) FormMouseWheelUp();
    // Left for the class library as well, as the window's own handler did.
    event->ignore();
}

void TForm4::Image1MouseDown(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton) return;
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->update();
    // From now on TSheetImage sends moves to Image1MouseMove1 instead of Image1MouseMove, until
    // the left button is released.
    dragging_ = true;
    DragLastX = x;
    DragLastY = y;
}

void TForm4::Image1MouseMove1(int x, int y) {
    if (!dragging_) return;
    // The bars get only the movement since the last event. From 100, 100 to 112, 95 gives dx = 12
    // and dy = -5, and the new point then becomes the start of the next step; without that,
    // earlier movement would be added again.
    const int dx = x - DragLastX;
    const int dy = y - DragLastY;
    if (!ScrollBar1->isHidden()) ScrollBar1->setValue(ScrollBar1->value() + dy);
    if (!ScrollBar2->isHidden()) ScrollBar2->setValue(ScrollBar2->value() + dx);
    DragLastX = x;
    DragLastY = y;
}

void TForm4::Image1MouseUp(Qt::MouseButton button, int, int) {
    // Releasing another button during a drag must not end it, so only the left button counts.
    if (button != Qt::LeftButton) return;
    dragging_ = false;
    Image1->unsetCursor();
}

// --- Zoom ------------------------------------------------------------------------

void TForm4::ApplyZoomIndex(int32_t index) {
    // The index runs from 0 for 50% to 4 for 200%, with 2 for 100%; anything else is ignored, so
    // ZoomSizes is not read outside these five places. The host is told the index after the
    // picture has changed.
    if (index < 0 || index > 4) return;
    ShowSheetPattern(ZoomSizes[index]);
    if (host_) host_->SetPreviewZoomIndex(index);
}

void TForm4::N2001Click() {
    ApplyZoomIndex(4);
}

void TForm4::N1251Click() {
    ApplyZoomIndex(3);
}

void TForm4::Wydokuj1Click() {
    ApplyZoomIndex(2);
}

void TForm4::N751Click() {
    ApplyZoomIndex(1);
}

void TForm4::Przywr1Click() {
    ApplyZoomIndex(0);
}

// --- View items: the menu has switched the check already ---------------------------

void TForm4::Drukujnazwyformatek1Click() {
    Redraw();
}

void TForm4::Pokaodpady1Click() {
    Redraw();
}

void TForm4::Zaznaczokleinowaniekrawdzi1Click() {
    Redraw();
}

void TForm4::Zaznaczrodzajeoklein1Click() {
    Redraw();
}

void TForm4::Zaciemniajformatkinawydruku1Click() {
    // Read by the report only; the view does not change.
}

// --- The result ------------------------------------------------------------------

int TForm4::LoadResult() {
    {
        // Clearing the list changes the selection; with the signals blocked, ListView1Click does
        // not run for entries that are just being removed.
        const QSignalBlocker blocker(ListView1);
        ListView1->clear();
    }
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    // first is the lowest index of a used sheet and count the number of used ones. Both are taken
    // before MergeIdentical runs, so the number shown and returned can be larger than the number
    // of list entries.
    int32_t first = -1;
    int count = 0;
    if (sheets) {
        sheets->RemoveUnused();
        for (int32_t i = 0; i < sheets->Count(); ++i) {
            if (!sheets->Sheets[size_t(i)].Used) continue;
            if (first < 0) first = i;
            ++count;
        }
    }
    // Nothing is left to show. The result is released and the main window enabled before the
    // message appears, and the caller learns of it through -1.
    if (count == 0) {
        if (host_) {
            host_->ReleaseResultSheets();
            host_->EnableMainWindow();
            host_->HideProgressBar();
        }
        // The sheets are gone, so the index must no longer name one of them.
        SelectedSheet = -1;
        // A window that is open cannot be destroyed from inside its own
        // command: it closes, and whoever showed it destroys it.
        if (isVisible()) reject();
        Messages::show({UserText(14) + QStringLiteral(".\n") + UserText(15) + QStringLiteral(" !"),
                        UserText(3), Messages::Icon::Warning, Messages::Ok},
                       this);
        return -1;
    }

    // host_ needs no test from here on: a count above 0 means that sheets was found, and sheets
    // can come only from a host.
    host_->ClearUsedSheetAreas();
    if (sheets->TotalPieces() > 0) {
        for (arkusz& sheet : sheets->Sheets) {
            if (!sheet.Used) continue;
            const float offcutArea = sheet.Offcuts ? sheet.Offcuts->ActiveArea() : 0.0f;
            // The area used is the net area less the offcuts, times the quantity, scaled by
            // 0.000001. A net 2000 by 3000 sheet with offcuts of 1000000 and quantity 2 gives
            // (6000000 - 1000000) * 2 = 10000000, which is booked as 10. The sums run in double
            // and are rounded to float at the end.
            const int32_t netArea = sheet.NetWidth * sheet.NetLength;
            const float consumed =
                float(double(netArea) * sheet.Quantity - double(offcutArea) * sheet.Quantity);
            host_->AddUsedSheetArea(sheet.GetMaterial(), float(consumed * 0.000001));
        }
    }
    Panel9->setText(UserText(16) + QStringLiteral(": ") + QString::number(count) + QStringLiteral(" ") +
                    UserText(17));
    // Must be set before ShowSheetPattern, whose redraw takes the sheet from this index.
    SelectedSheet = first;
    Memo3->clear();
    ShowSheetPattern(ZoomSizes[2]);
    host_->HideProgressBar();
    // The list entries store positions in the sheet list, so the merge has to be done before they
    // are made.
    sheets->MergeIdentical();

    {
        // Adding entries and clearing the choice must not run ListView1Click, which would change
        // SelectedSheet while the list is still incomplete.
        const QSignalBlocker blocker(ListView1);
        for (int32_t i = 0; i < sheets->Count(); ++i) {
            const arkusz& sheet = sheets->Sheets[size_t(i)];
            if (!sheet.Used) continue;
            const QString caption =
                QString::number(sheet.Quantity) + QStringLiteral(" x ") + sheet.Name + QStringLiteral(" (") +
                QString::number(sheet.Width) + QStringLiteral("x") + QString::number(sheet.Length) +
                QStringLiteral(") ") + UserText(50) + QStringLiteral(":") + sheet.Material;
            auto* item = new QListWidgetItem(ImageList1[0], caption, ListView1);
            // The row is not the sheet's index, because unused sheets get no entry. If sheet 1 is
            // unused, row 1 stands for sheet 2, so later code must read this role.
            item->setData(SheetIndexRole, i);
        }
        // The first sheet is drawn, but no entry is chosen yet. Deleting therefore asks for a
        // choice first and does not act on a sheet the user never picked.
        ListView1->clearSelection();
        ListView1->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    }
    Panel18->setText(UserText(18) + QStringLiteral(": 1"));
    // Comes after the list is filled, because the run totals are given the number of list entries.
    FillOptimisationInfo(this);
    return count;
}

int ShowOptimisationResult(TPreviewHost& host) {
    TForm4* window = Form4;
    // The window must have been created beforehand and must belong to this host; otherwise
    // LoadResult would show the sheets of another one.
    TN_ASSERT(window, return -1);
    TN_ASSERT(window->Host() == &host, return -1);
    const int count = window->LoadResult();
    if (count < 0 && !window->isVisible()) {
        // The destructor resets Form4, so after a result of -1 the caller must look at Form4 again
        // and not use a window pointer it kept.
        delete window;
        if (Form4 == window) Form4 = nullptr;
    }
    return count;
}

namespace {

void showLines(QPlainTextEdit* memo, const QStringList& lines) {
    memo->setPlainText(lines.join(u'\n'));
}

// The warning, the notice and the "Problemy" tab while parts are missing.
void showUnplaced(TForm4* form, int32_t missing) {
    // The tab is looked up by its widget, so its place among the tabs may change without harm.
    const int problemsTab = form->PageControl1->indexOf(form->MemoProblemo);
    form->MemoProblemo->clear();
    // A count of 0 hides the label, the notice and the tab together. The memo has been emptied by
    // then, so no old text comes back with the next result.
    const bool shown = missing > 0;
    form->Label25->setVisible(shown);
    form->Label28->setVisible(shown);
    form->PageControl1->setTabVisible(problemsTab, shown);
    if (!shown) return;
    form->Label25->setText(UserText(292) + QStringLiteral(": ") + QString::number(missing));
    form->MemoProblemo->setPlainText(QStringLiteral("- ") + UserText(395) + QStringLiteral(" (") +
                                     QString::number(missing) + u')');
    // This runs at each refresh, so while pieces are missing the problem tab comes to the front
    // again whenever another sheet is chosen.
    form->PageControl1->setCurrentIndex(problemsTab);
}

} // namespace

void FillOptimisationInfo(TForm4* form) {
    // sheet is null when nothing is shown, and the memo for the sheet's facts is then emptied.
    arkusz* sheet = form->ShownSheet();
    ListaArkuszy* sheets = form->Host() ? form->Host()->ResultSheets() : nullptr;
    showLines(form->Memo1, sheet ? OptimisationInfo::SheetFacts(*sheet) : QStringList());
    showLines(form->Memo2,
              sheets ? OptimisationInfo::RunTotals(*sheets, form->ListView1->count()) : QStringList());
    const ListaFormatek* project = form->Host() ? form->Host()->ProjectParts() : nullptr;
    // Without a project or a result there is nothing to compare, and 0 hides the warning.
    showUnplaced(form, project && sheets ? OptimisationInfo::UnplacedPieces(*project, *sheets) : 0);
    // The box only displays the state here. Unblocked, toggled would run CheckBox1Click, which
    // writes the mark to the sheet and calls this function again.
    const QSignalBlocker blocker(form->CheckBox1);
    form->CheckBox1->setChecked(sheet && sheet->Used);
}

// --- The sheet list ----------------------------------------------------------------

void TForm4::ListView1Click() {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    // The handler also runs when the selection is lost; the sheet shown last then stays in view.
    if (selected.isEmpty()) return;
    QListWidgetItem* item = selected.front();
    // The index has to change first, since the redraw, the information and the accept mark below
    // all go through ShownSheet.
    SelectedSheet = item->data(SheetIndexRole).toInt();
    // What the pointer last showed lies on the sheet shown before.
    Memo3->clear();
    Redraw();
    FillOptimisationInfo(this);
    // Panel18 shows the row counted from 1 and not the stored sheet index, so the numbers match
    // what the user sees in the list.
    Panel18->setText(UserText(18) + QStringLiteral(": ") + QString::number(ListView1->row(item) + 1));
    ShowAcceptMark();
}

void TForm4::ListView1SelectItem() {
    ListView1Click();
}

void TForm4::ShowAcceptMark() {
    const arkusz* sheet = ShownSheet();
    const QSignalBlocker blocker(CheckBox1);
    CheckBox1->setChecked(sheet && sheet->Used);
}

void TForm4::SetItemIcon(int32_t sheetIndex, bool accepted) {
    for (int row = 0; row < ListView1->count(); ++row) {
        QListWidgetItem* item = ListView1->item(row);
        // The entry is searched by its stored sheet index, because rows and sheet indices can
        // differ. An index with no entry changes nothing.
        if (item->data(SheetIndexRole).toInt() != sheetIndex) continue;
        item->setIcon(ImageList1[accepted ? 0 : 2]);
        return;
    }
}

void TForm4::CheckBox1Click() {
    if (SelectedSheet < 0) return;
    arkusz* sheet = ShownSheet();
    if (!sheet) return;
    bool listed = false;
    // The sheet shown must have an entry in the list; otherwise its mark is left alone, as there
    // would be no icon to show the change.
    for (int row = 0; row < ListView1->count(); ++row)
        listed = listed || ListView1->item(row)->data(SheetIndexRole).toInt() == SelectedSheet;
    if (!listed) return;
    // A rejected sheet keeps its entry with the crossed icon, so the user can accept it again. The
    // next LoadResult leaves it out.
    sheet->Used = CheckBox1->isChecked() ? 1 : 0;
    SetItemIcon(SelectedSheet, sheet->Used != 0);
    FillOptimisationInfo(this);
}

void TForm4::ListView1DblClick() {
    // Only the box is switched; its toggled signal runs CheckBox1Click, which changes the sheet,
    // the icon and the totals.
    CheckBox1->setChecked(!CheckBox1->isChecked());
}

void TForm4::DeleteTemplate1Execute() {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        Messages::show({UserText(307), UserText(3), Messages::Icon::Warning, Messages::Ok}, this);
        return;
    }
    // The last entry cannot be deleted: LoadResult would then find no sheet, release the result
    // and close the window.
    if (ListView1->count() == 1) {
        Messages::show({UserText(306), UserText(3), Messages::Icon::Warning, Messages::Ok}, this);
        return;
    }
    if (Messages::show({UserText(305), UserText(3), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    QListWidgetItem* item = selected.front();
    // The row must be taken now, because LoadResult clears the list and destroys the item.
    // Deleting row 3 later selects row 2, and deleting row 0 selects the new row 0.
    int position = ListView1->row(item);
    if (position > 0) --position;
    ListaArkuszy* sheets = host_->ResultSheets();
    TN_ASSERT(sheets, return );
    // The stored sheet index is passed here and not the row, for the two can differ.
    sheets->Remove(uint32_t(item->data(SheetIndexRole).toInt()), true);
    // On failure LoadResult has already closed the window and told the user, so there is no entry
    // left to select.
    if (LoadResult() < 0) return;
    // The pattern before the deleted one is shown and chosen; its accept mark
    // stays as it was.
    if (position < ListView1->count()) ListView1->item(position)->setSelected(true);
}

void TForm4::SpeedButton5Click() {
    ListView1->setViewMode(ListView1->viewMode() == QListView::IconMode ? QListView::ListMode
                                                                        : QListView::IconMode);
}

// --- Small commands --------------------------------------------------------------

void TForm4::SetPictureDialog(TPictureDialog dialog) {
    pictureDialog() = std::move(dialog);
}

QString TForm4::PictureFileName(const QString& path, bool bmp) {
    // The format follows the chosen filter; the name gets its extension
    // unless it has it already, so that no BMP data lies in a ".jpg".
    const QString extension = bmp ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    // For a JPEG, "plan" becomes "plan.jpg", while "plan.JPG" and "plan.jpeg" stay. For a BMP,
    // "plan.jpg" becomes "plan.jpg.bmp": a foreign ending is kept and the right one added.
    if (path.endsWith(extension, Qt::CaseInsensitive)) return path;
    if (!bmp && path.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive)) return path;
    return path + extension;
}

bool TForm4::SavePicture(const QString& path, bool bmp) {
    return AtomicFile::write(path, [&](QIODevice& file) {
        // The result of save goes back to AtomicFile::write, so a failed encoding is passed on as
        // well. Quality 100 is the highest for a JPEG; -1 leaves the BMP writer at its default.
        return Image1->Picture.save(&file, bmp ? "BMP" : "JPG", bmp ? -1 : 100);
    });
}

void TForm4::Zapiszobrazrozkroju1Click() {
    // The saved picture has the 100% size whatever zoom was in use. The host's zoom index is not
    // touched, since this does not go through ApplyZoomIndex.
    ShowSheetPattern(ZoomSizes[2]);
    const QString filter =
        UserText(407) + QStringLiteral(" *.jpg|*.jpg|") + UserText(407) + QStringLiteral(" *.bmp|*.bmp");
    // Counts from 1, as the picker expects: 1 is JPEG and 2 is BMP. The picker may change it
    // through the reference.
    int filterIndex = 1;
    QString path;
    if (pictureDialog()) {
        path = pictureDialog()(filter, filterIndex);
    } else {
        const QStringList parts = filter.split(u'|');
        QStringList filters;
        // The filter text holds pairs of caption and pattern split by bars. Its four parts give i
        // = 0 and i = 2, so two Qt filters in the same order; the bound keeps a part without a
        // partner from being read.
        for (int i = 0; i + 1 < parts.size(); i += 2)
            filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QStringLiteral(")");
        QFileDialog dialog(this, QString(), FileDialogs::StartFolder(FileDialogFolder::Pictures));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(filters);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front();
            FileDialogs::RememberFolder(FileDialogFolder::Pictures, path);
            // Turns the position in the list back into the number counted from 1. The second
            // filter is at 1 and gives 2; a filter that is not found gives 0 and is treated as
            // JPEG.
            filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        }
    }
    if (path.isEmpty()) return;
    const bool bmp = filterIndex == 2;
    // The ending is settled before writing, so the error report below names the file that was
    // really tried.
    path = PictureFileName(path, bmp);
    if (!SavePicture(path, bmp)) SawProgramExport::ReportUnwritableFile(path, this);
}

void TForm4::ToolButton2Click() {
    const char* const calculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"};
    QStringList names;
    for (const char* name : calculators) {
        names << QString::fromLatin1(name);
        const QString program = QStandardPaths::findExecutable(names.back());
        // The first calculator that is found and starts ends the search. One that is found but
        // fails to start does not: the loop goes on to the next name.
        if (!program.isEmpty() && QProcess::startDetached(program, {})) return;
    }
    // A button that does nothing leaves the user guessing: say which
    // calculators were looked for.
    Messages::show({UserText(480) + QStringLiteral(": ") + UserText(61) + QStringLiteral(" (") +
                        names.join(QStringLiteral(", ")) + u')',
                    UserText(480), Messages::Icon::Information, Messages::Ok},
                   this);
}

void TForm4::Image1MouseMove(int x, int y) {
    // x and y are pixels of the picture widget, not of the panel, so scrolling does not shift
    // them. Without a sheet the text is cleared.
    arkusz* sheet = ShownSheet();
    Memo3->setPlainText(sheet ? OptimisationInfo::PointerInfo(*sheet, x, y).join(u'\n') : QString());
}

void TForm4::Label25Click() {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    const ListaFormatek* project = host_ ? host_->ProjectParts() : nullptr;
    // The missing pieces come from comparing the project with the result, so both are needed;
    // without either the click does nothing.
    if (!sheets || !project) return;
    ShowHtmlList(std::make_unique<QStringList>(BuildUnplacedPartsDocument(*sheets, *project)), UserText(236),
                 this);
}

void TForm4::SpeedButton3Click() {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    if (!sheets) return;
    // host_ can be used without a test here, because sheets is null when there is no host.
    const TOrderFacts facts = host_->OrderFacts();
    ShowHtmlList(std::make_unique<QStringList>(
                     BuildOffcutListDocument(*sheets, facts.MinOffcutWidth, facts.MinOffcutLength)),
                 UserText(238), this);
}

void TForm4::SpeedButton4Click() {
    ListaArkuszy* sheets = host_ ? host_->ResultSheets() : nullptr;
    if (!sheets) return;
    // The size used when the key cannot be opened or holds no value. The block below closes the
    // registry before any list or message appears.
    int fontSize = 10;
    {
        TRegistry registry(HKEY_CURRENT_USER);
        if (registry.OpenKey(programKey(), true)) {
            fontSize = PartListPrintSettings::HtmlFontSize.read(registry).value_or(fontSize);
            registry.CloseKey();
        }
    }
    // The totals are recomputed for the list; a bad template has been
    // reported and the list is not shown with totals that do not hold.
    if (!host_->ExportAccountingTotals(this)) return;
    // The pointer is fetched after the export step, which brings the totals up to date.
    const TAccountingTotals* totals = host_->AccountingTotals();
    TN_ASSERT(totals, return );
    const TOrderFacts facts = host_->OrderFacts();
    // The texts are assigned by position, so their order here must match the order of the fields
    // in TOrderTexts.
    const HtmlList::TOrderTexts order{facts.CustomerName,    facts.CustomerStreet, facts.CustomerPostalCode,
                                      facts.CustomerTown,    facts.CustomerPhone,  facts.CustomerTaxId,
                                      facts.OrderDescription};
    ShowHtmlList(std::make_unique<QStringList>(BuildPreviewPartListDocument(
                     *sheets, *totals, order, host_->ListFooter(), fontSize, host_->SizesInCentimetres())),
                 UserText(51), this);
}

void TForm4::Label25MouseEnter() {
    // Blue marks the label as a link while the pointer is on it; Label25MouseLeave puts back the
    // red set in CreateControls.
    Label25->setStyleSheet(QStringLiteral("color: blue;"));
}

void TForm4::Label25MouseLeave() {
    Label25->setStyleSheet(QStringLiteral("color: red;"));
}
