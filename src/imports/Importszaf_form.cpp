/*
 * Fills two lists from the data module's wardrobe projects and passes the user's choice back to
 * it. The reader reports through ShowProgress and StepProgress and ends with ShowProjects, which
 * fills the rows and raises ProjectsShown; until then the handlers for selecting, importing and
 * sorting return without effect. Selecting a project fills the wardrobe list, and the import
 * command takes the project's path and the wardrobes' numbers from the rows. The window holds no
 * project data of its own: the path text in a row identifies the project in the calls to Module.
 */
#include "Importszaf_form.h"

#include "Class_tlumaczenie.h"
#include "Modul_bazvn.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <vector>

TFormImportSzaf* FormImportSzaf = nullptr;

namespace {

constexpr int PathColumn = 2;

// A pane of the splitter: a bold title over the list. Returns the title.
QLabel* titledPane(QSplitter* splitter, QWidget* list) {
    // A widget created with the splitter as parent becomes its next pane, so the order of the
    // titledPane calls decides left and right. The list arrives without a parent and is owned by
    // the pane once the layout takes it in.
    auto* pane = new QWidget(splitter);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(pane);
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
    layout->addWidget(list);
    return title;
}

} // namespace

// Module starts as the global BazyVN, which may be null, so the methods test it before use. The
// controls must exist before setCaptions writes to them.
TFormImportSzaf::TFormImportSzaf(QWidget* parent) : QDialog(parent), Module(BazyVN) {
    setMinimumSize(640, 300);
    buildControls();
    setCaptions();
}

void TFormImportSzaf::buildControls() {
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    SpeedButtonImport = new QToolButton(ToolBar1);
    SpeedButtonImport->setObjectName(QStringLiteral("SpeedButtonImport"));
    SpeedButtonImport->setAutoRaise(true);
    SpeedButtonImport->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    SpeedButtonImport->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBar1->addWidget(SpeedButtonImport);
    layout->addWidget(ToolBar1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    ListViewProjekty = new QTreeWidget;
    ListViewProjekty->setObjectName(QStringLiteral("ListViewProjekty"));
    ListViewProjekty->setRootIsDecorated(false);
    ListViewProjekty->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewProjekty->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns must exist before the header is given a resize mode for a single one.
    ListViewProjekty->setColumnCount(4);
    ListViewProjekty->header()->setSectionsClickable(true);
    // The mode for all columns comes first, as it would overwrite the one set for the path column.
    // With the last section's stretch off, the path column alone takes the spare width.
    ListViewProjekty->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ListViewProjekty->header()->setSectionResizeMode(PathColumn, QHeaderView::Stretch);
    ListViewProjekty->header()->setStretchLastSection(false);
    PanelProjectListHeader = titledPane(Splitter1, ListViewProjekty);
    ListBoxSzafy = new QListWidget;
    ListBoxSzafy->setObjectName(QStringLiteral("ListBoxSzafy"));
    ListBoxSzafy->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PanelWardrobesListHeader = titledPane(Splitter1, ListBoxSzafy);
    // The factors go by pane index, so both panes have to be in the splitter by now.
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);
    layout->addWidget(Splitter1, 1);

    auto* bottom = new QHBoxLayout;
    SzafyProgressBar = new QProgressBar(this);
    SzafyProgressBar->setRange(0, 100);
    ButtonClose = new QPushButton(this);
    bottom->addWidget(SzafyProgressBar, 1);
    bottom->addStretch();
    bottom->addWidget(ButtonClose);
    layout->addLayout(bottom);

    connect(SpeedButtonImport, &QToolButton::clicked, this, &TFormImportSzaf::SpeedButtonImportClick);
    // The signal follows the selection, so moving through the projects with the keyboard fills the
    // wardrobe list just as a click does.
    connect(ListViewProjekty, &QTreeWidget::itemSelectionChanged, this,
            &TFormImportSzaf::ListViewProjektyClick);
    connect(ListViewProjekty->header(), &QHeaderView::sectionClicked, this,
            &TFormImportSzaf::ListViewProjektyColumnClick);
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormImportSzaf::setCaptions() {
    // A window title has one line.
    setWindowTitle(UserText(439).replace(u'\n', u' '));
    SpeedButtonImport->setText(UserText(416));
    PanelProjectListHeader->setText(UserText(413));
    ListViewProjekty->setHeaderLabels({UserText(46), UserText(132), UserText(414), UserText(133)});
    PanelWardrobesListHeader->setText(UserText(415));
    ButtonClose->setText(UserText(221));
}

void TFormImportSzaf::ShowProgress(bool visible, int maximum) {
    if (maximum != -1) SzafyProgressBar->setMaximum(maximum);
    SzafyProgressBar->setValue(0);
    SzafyProgressBar->setVisible(visible);
}

void TFormImportSzaf::StepProgress() {
    // QProgressBar ignores a value above its maximum, so steps beyond the announced count do no
    // harm: after ShowProgress(true, 12) the twelfth step fills the bar and a thirteenth changes
    // nothing.
    SzafyProgressBar->setValue(SzafyProgressBar->value() + 1);
}

void TFormImportSzaf::ShowProjects() {
    if (Module) Module->FillWardrobeProjectList(ListViewProjekty);
    // Raised after the rows are in, so that a selection change during the first filling does not
    // yet ask the module for wardrobes.
    ProjectsShown = true;
}

QString TFormImportSzaf::selectedProjectPath() const {
    const QList<QTreeWidgetItem*> selected = ListViewProjekty->selectedItems();
    // The path is read back from the row's text, so WardrobeProjectRow has to keep it in
    // PathColumn.
    return selected.isEmpty() ? QString() : selected.first()->text(PathColumn);
}

void TFormImportSzaf::ListViewProjektyClick() {
    const QString path = selectedProjectPath();
    if (!ProjectsShown || !Module || path.isEmpty()) return;
    Module->FillWardrobeList(ListBoxSzafy, path);
}

void TFormImportSzaf::SpeedButtonImportClick() {
    const QString path = selectedProjectPath();
    // Sorting rebuilds the rows and drops the selection, so after a click on a header nothing is
    // imported until a project is selected again.
    if (!ProjectsShown || !Module || path.isEmpty()) return;
    std::vector<int> chosen;
    // The number stored with the item is taken, not its row. All numbers are collected before the
    // first import, so the choice stays fixed while the imports run.
    for (int i = 0; i < ListBoxSzafy->count(); ++i)
        if (ListBoxSzafy->item(i)->isSelected())
            chosen.push_back(ListBoxSzafy->item(i)->data(Qt::UserRole).toInt());
    if (chosen.empty()) return;
    for (const int index : chosen)
        Module->ImportWardrobe(path, index);
    // Called once for the whole selection: three wardrobes give three imports but one call.
    if (WardrobesImported) WardrobesImported();
}

void TFormImportSzaf::ListViewProjektyColumnClick(int column) {
    if (!ProjectsShown || !Module) return;
    ListViewProjekty->clear();
    // These are pointers into Module->WardrobeProjects, good only while that map is left alone, so
    // they stay local to this method.
    std::vector<const TBazyVN::TProjektZSzafami*> order;
    // Equal keys keep the map's order.
    std::multimap<QString, const TBazyVN::TProjektZSzafami*, AnsiLess> byText;
    std::multimap<int64_t, const TBazyVN::TProjektZSzafami*> byTime;
    for (const auto& [key, project] : Module->WardrobeProjects) {
        switch (column) {
        case 1:
            byText.emplace(project.Designer, &project);
            break;
        case 2:
            byText.emplace(project.Path, &project);
            break;
        case 3:
            byTime.emplace(project.FileTime, &project);
            break;
        default:
            // The first column needs no sort of its own: its rows follow the order of the map.
            order.push_back(&project);
            break;
        }
    }
    // The column is the same for the whole loop above, so just one of the three containers has
    // entries and the two appends cannot mix.
    for (const auto& [key, project] : byText)
        order.push_back(project);
    for (const auto& [key, project] : byTime)
        order.push_back(project);
    // Putting each row at the top reverses the order. File times 10, 20, 30 show as 30, 20, 10 at
    // the first click and as 10, 20, 30 at the next; projects with equal keys are reversed too.
    for (const TBazyVN::TProjektZSzafami* project : order) {
        if (SortAscending)
            ListViewProjekty->addTopLevelItem(TBazyVN::WardrobeProjectRow(*project));
        else
            ListViewProjekty->insertTopLevelItem(0, TBazyVN::WardrobeProjectRow(*project));
    }
    SortAscending = !SortAscending;
}
