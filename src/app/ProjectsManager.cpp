/*
 * Runs the window in which project files are picked, created, imported, exported and deleted, and
 * saves the current project under its old or a new name. ShowForOpen and ShowForMerge set the mode
 * and run the dialog; showing it resets the sort order and fills the list from the projects
 * folder. The answer travels in SelectedPath, set by a selection, a new project or an import for a
 * merge, while the dialog's result says whether one was given. In open mode AskSaveCurrent comes
 * before a project is opened or created, so a cancelled or failed save keeps the window open.
 */
#include "ProjectsManager.h"

#include "AtomicFile.h"
#include "Class_tlumaczenie.h"
#include "DialogControls.h"
#include "Folders.h"
#include "Io_functions.h"
#include "Mainform.h"
#include "Messages.h"
#include "Obsluga_rejestrow.h"
#include "ProjectNameDialog.h"
#include "Registry.h"
#include "ScreenFit.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>

TProjectsManagerForm* ProjectsManagerForm = nullptr;

namespace {

// The full path of a row's file.
constexpr int PathRole = Qt::UserRole;

// The caption and the file mask, parted by a bar; both the import and the export dialog use it.
const QString projectFilter = QStringLiteral("Projekty programu Tarnik|*.tnp");

// Gives an empty string while TLUM is null, which is why SetCaptions returns early then instead of
// blanking the Polish captions.
QString text(int number) {
    return TLUM ? TLUM->Translate(number) : QString();
}

// A file time as the list shows it, in UTC as the file system keeps it.
QString listTime(const QDateTime& time) {
    // With UTC the shown time does not depend on the computer's zone: a file saved at 00:30 on 1
    // July in a zone two hours ahead is listed as 22:30 on 30 June. The fixed width with the year
    // first also lets the list sort these texts as plain strings.
    const QDateTime utc = time.toUTC();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d", utc.date().year(), utc.date().month(),
                             utc.date().day(), utc.time().hour(), utc.time().minute());
}

bool readFile(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so only the error state tells a
    // whole file from a partial one.
    return file.error() == QFileDevice::NoError;
}

// Copies a file through a temporary file beside the target; with keepExisting
// an existing target is never replaced.
bool copyProjectFile(const QString& from, const QString& to, bool keepExisting, QString* error) {
    // The whole source is in memory before the target is touched, so an unreadable source leaves
    // the target as it was, and a file can even be exported onto itself.
    QByteArray bytes;
    if (!readFile(from, bytes)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(from);
        return false;
    }
    // This refusal leaves error unset; the import therefore tests for an existing target itself
    // and shows its own message.
    if (keepExisting && QFileInfo::exists(to)) return false;
    return AtomicFile::write(to, bytes, error);
}

QToolButton* toolButton(QToolBar* bar, const char* name) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

} // namespace

// Builds the controls with Polish texts, connects them and lets SetCaptions translate at the end.
// The list stays empty here, because the mode and the folder are known only when the window is
// shown.
TProjectsManagerForm::TProjectsManagerForm(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ProjectsManagerForm"));
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    NewButton = toolButton(ToolBar1, "NewButton");
    NewButton->setText(QStringLiteral("Nowy"));
    ImportButton = toolButton(ToolBar1, "ImportButton");
    ImportButton->setText(QStringLiteral("Import"));
    ExportButton = toolButton(ToolBar1, "ExportButton");
    ExportButton->setText(QStringLiteral("Eksport"));
    DeleteButton = toolButton(ToolBar1, "DeleteButton");
    DeleteButton->setText(QStringLiteral("Usuń"));
    ToolBar1->addSeparator();
    ProjectsBaseDirPathButton = toolButton(ToolBar1, "ProjectsBaseDirPathButton");
    ProjectsBaseDirPathButton->setText(QStringLiteral("..."));

    ProjectList = new QTreeWidget(this);
    ProjectList->setObjectName(QStringLiteral("ProjectList"));
    ProjectList->setRootIsDecorated(false);
    ProjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProjectList->setSelectionMode(QAbstractItemView::SingleSelection);
    ProjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The widget's own sorting stays off because SortList orders the rows; the header still has to
    // be clickable, or sectionClicked would not arrive.
    ProjectList->setSortingEnabled(false);
    ProjectList->setHeaderLabels(
        {QStringLiteral("Nazwa"), QStringLiteral("Data utworzenia"), QStringLiteral("Data modyfikacji")});
    ProjectList->header()->setSectionsClickable(true);
    ProjectList->header()->setStretchLastSection(false);
    ProjectList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ProjectList->setColumnWidth(1, 130);
    ProjectList->setColumnWidth(2, 130);
    // Two filters are needed: key presses reach the list itself, but mouse events reach its
    // viewport.
    ProjectList->installEventFilter(this);
    ProjectList->viewport()->installEventFilter(this);

    OpenButton = DialogButton(this, QStringLiteral("OpenButton"), QStringLiteral("Otwórz"), false);
    CloseButton = DialogButton(this, QStringLiteral("CloseButton"), QStringLiteral("Zamknij"), false);

    ImportProjectDialog =
        std::make_unique<TFileDialog>(TFileDialog::Kind::Open, FileDialogFolder::ProjectFiles);
    ImportProjectDialog->Title = QStringLiteral("Import projektu");
    ImportProjectDialog->Filter = projectFilter;
    ExportProjectDialog =
        std::make_unique<TFileDialog>(TFileDialog::Kind::Save, FileDialogFolder::ProjectFiles);
    ExportProjectDialog->Title = QStringLiteral("Eksport projektu");
    ExportProjectDialog->Filter = projectFilter;
    // A replaceable function, so the folder question can be answered without the system dialog. It
    // reads ProjectsFolder when called, not now, and so starts from the folder in use at that
    // time.
    BrowseForFolder = [this](QWidget* parent) {
        return QFileDialog::getExistingDirectory(parent, QString(),
                                                 FileDialogs::StartFolder({}, ProjectsFolder));
    };

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OpenButton);
    buttons->addWidget(CloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addWidget(ProjectList, 1);
    layout->addLayout(buttons);
    ScreenFit::Resize(this, 560, 420);

    connect(NewButton, &QToolButton::clicked, this, &TProjectsManagerForm::NewButtonClick);
    connect(ImportButton, &QToolButton::clicked, this, &TProjectsManagerForm::ImportButtonClick);
    connect(ExportButton, &QToolButton::clicked, this, &TProjectsManagerForm::ExportButtonClick);
    connect(DeleteButton, &QToolButton::clicked, this, &TProjectsManagerForm::DeleteButtonClick);
    connect(ProjectsBaseDirPathButton, &QToolButton::clicked, this,
            &TProjectsManagerForm::ProjectsBaseDirPathButtonClick);
    connect(ProjectList, &QTreeWidget::itemSelectionChanged, this,
            &TProjectsManagerForm::ProjectListSelectItem);
    connect(ProjectList->header(), &QHeaderView::sectionClicked, this,
            &TProjectsManagerForm::ProjectListColumnClick);
    connect(OpenButton, &QPushButton::clicked, this, &TProjectsManagerForm::OpenButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TProjectsManagerForm::CloseButtonClick);
    SetCaptions();
}

void TProjectsManagerForm::SetCaptions() {
    if (!TLUM) return;
    setWindowTitle(text(468));
    NewButton->setToolTip(text(469));
    ImportButton->setToolTip(text(470));
    ExportButton->setToolTip(text(471));
    DeleteButton->setToolTip(text(472));
    ProjectsBaseDirPathButton->setToolTip(text(473));
    OpenButton->setText(text(474));
    CloseButton->setText(text(221));
    ProjectList->setHeaderLabels({text(475), text(476), text(477)});
}

int TProjectsManagerForm::ShowForOpen() {
    // The mode must be set before exec, because FormShow reads it while the window is being shown.
    OpenMode = true;
    return exec();
}

int TProjectsManagerForm::ShowForMerge() {
    // In this mode FormShow and ProjectListSelectItem keep the new, export and delete buttons off,
    // and OpenSelected accepts without asking about unsaved changes.
    OpenMode = false;
    return exec();
}

void TProjectsManagerForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored; refilling then would lose the user's sort order and selection.
    if (!event->spontaneous()) FormShow();
}

bool TProjectsManagerForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ProjectList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ProjectListDblClick();
        // Returning true ends the event here, so the list does not handle the double click as
        // well.
        return true;
    }
    if (watched == ProjectList && event->type() == QEvent::KeyPress)
        return ProjectListKeyPress(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void TProjectsManagerForm::FormShow() {
    NewButton->setEnabled(OpenMode);
    ExportButton->setEnabled(false);
    DeleteButton->setEnabled(false);
    OpenButton->setEnabled(false);
    // The sort state has to be set before FillList, which sorts by it. The three buttons switched
    // off above come back through ProjectListSelectItem as soon as FillList selects the remembered
    // row.
    SortColumn = 0;
    Ascending = true;
    ProjectsFolder = GetSaveDirectory();
    FillList();
}

// Reads the stored projects folder and falls back to the default when the value is missing or
// empty, when the key cannot be opened, or when the value still names the old default. A fallback
// is stored at once, so the next read finds it.
QString TProjectsManagerForm::GetSaveDirectory() {
    TRegistry registry;
    QString folder;
    if (registry.OpenKey(QString::fromLatin1(MainSettingsKey), true))
        folder = MainSettings::SaveDirectory.read(registry).value_or(QString());
    // Earlier versions made their default folder beside the program; its
    // projects have been copied to the user's data folder, which is the
    // default now.
    const QString oldDefault = Folders::ProgramFolder() + QStringLiteral("PROJEKTY");
    // cleanPath evens out doubled and trailing separators, so the old default is recognised
    // however it was written.
    if (folder.isEmpty() || QDir::cleanPath(folder) == QDir::cleanPath(oldDefault)) {
        folder = Folders::DataPath(QStringLiteral("PROJEKTY"));
        // The default folder is made on first use, so that a fresh
        // installation can save its first project.
        QDir().mkpath(folder);
        SetSaveDirectory(folder);
    }
    return folder;
}

void TProjectsManagerForm::SetSaveDirectory(const QString& folder) {
    TRegistry registry;
    if (registry.OpenKey(QString::fromLatin1(MainSettingsKey), true))
        MainSettings::SaveDirectory.write(registry, folder);
}

// Turns a bare name into a full path, "Kuchnia" into Kuchnia.tnp in the projects folder. The name
// must already have passed isSafeFileName, as those from AskProjectName have; no check is made
// here.
QString TProjectsManagerForm::ProjectPath(const QString& name) {
    // A project named before the manager was first shown (new, save as after
    // a start with a file) still goes to the projects folder.
    if (ProjectsFolder.isEmpty()) ProjectsFolder = GetSaveDirectory();
    return QDir(ProjectsFolder).filePath(name + QStringLiteral(".tnp"));
}

// Rebuilds the list from the disk, sorts it and selects the remembered row. ProjectsFolder must be
// set first. Files come in unsorted, since SortList orders them anyway.
void TProjectsManagerForm::FillList() {
    ProjectList->clear();
    const QFileInfoList files =
        QDir(ProjectsFolder)
            .entryInfoList({QStringLiteral("*.tnp")},
                           QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::NoSort);
    for (const QFileInfo& file : files) {
        auto* item = new QTreeWidgetItem(ProjectList);
        // Removes the four characters of ".tnp", so "Kuchnia.tnp" is listed as "Kuchnia"; the full
        // path stays in the item's data for later use.
        item->setText(0, file.fileName().chopped(4));
        item->setData(0, PathRole, file.filePath());
        const QDateTime modified = file.lastModified();
        QDateTime created = file.birthTime();
        // Not every file system keeps a creation time.
        if (!created.isValid()) created = modified;
        // A file without a valid modification time keeps both date columns blank and so comes
        // first in an ascending sort by date.
        if (modified.isValid()) {
            item->setText(1, listTime(created));
            item->setText(2, listTime(modified));
        }
    }
    SortList();
    TRegistry registry;
    if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), true)) return;
    const std::optional<int> last = MainSettings::LastUsedProject.read(registry);
    // The stored number is a row position, so it is used only after sorting. Files may have gone
    // since it was stored: with 5 rows a stored 7 selects nothing.
    if (last && *last >= 0 && *last < ProjectList->topLevelItemCount())
        ProjectList->setCurrentItem(ProjectList->topLevelItem(*last));
}

int TProjectsManagerForm::ProjectListCompare(const QTreeWidgetItem* first,
                                             const QTreeWidgetItem* second) const {
    // A plain comparison by character code, so "Zebra" comes before "alfa" in the name column. In
    // the date columns text order equals time order.
    const int order = first->text(SortColumn).compare(second->text(SortColumn), Qt::CaseSensitive);
    const int sign = order < 0 ? -1 : (order > 0 ? 1 : 0);
    return Ascending ? sign : -sign;
}

// Takes all rows out, sorts them and puts them back. Between the two steps the items belong to
// this function and not to the list, so nothing may return early in between.
void TProjectsManagerForm::SortList() {
    QTreeWidgetItem* selected = ProjectList->currentItem();
    // Taking a row out drops its selection, so this is noted first and restored at the end. A
    // current row need not be selected, hence the second test.
    const bool wasSelected = selected && selected->isSelected();
    QList<QTreeWidgetItem*> items;
    while (ProjectList->topLevelItemCount() > 0)
        items.append(ProjectList->takeTopLevelItem(0));
    // A stable sort keeps rows with equal texts in their previous order, so sorting by name and
    // then by date leaves files of the same minute in name order.
    std::stable_sort(items.begin(), items.end(), [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return ProjectListCompare(a, b) < 0;
    });
    ProjectList->addTopLevelItems(items);
    if (wasSelected) ProjectList->setCurrentItem(selected);
}

void TProjectsManagerForm::ProjectListColumnClick(int column) {
    // A second click on the same column reverses the order; another column starts ascending. From
    // column 0 ascending, clicks on 0, 2, 2 give 0 descending, 2 ascending, 2 descending.
    if (column == SortColumn) {
        Ascending = !Ascending;
    } else {
        SortColumn = column;
        Ascending = true;
    }
    SortList();
}

void TProjectsManagerForm::ProjectListSelectItem() {
    const QList<QTreeWidgetItem*> selected = ProjectList->selectedItems();
    // SelectedPath keeps its last value when the selection becomes empty, as it does while the
    // list is refilled or sorted; only the buttons follow the empty selection.
    if (!selected.isEmpty()) SelectedPath = selected.first()->data(0, PathRole).toString();
    OpenButton->setEnabled(!selected.isEmpty());
    ExportButton->setEnabled(!selected.isEmpty() && OpenMode);
    DeleteButton->setEnabled(!selected.isEmpty() && OpenMode);
}

// The common end of the open button, the double click and the Enter key. In open mode a cancelled
// question or a failed save leaves the window as it is.
void TProjectsManagerForm::OpenSelected() {
    if (OpenMode && !AskSaveCurrent()) return;
    accept();
}

void TProjectsManagerForm::OpenButtonClick() {
    OpenSelected();
}

void TProjectsManagerForm::ProjectListDblClick() {
    OpenSelected();
}

bool TProjectsManagerForm::ProjectListKeyPress(QKeyEvent* event) {
    // Both the main and the keypad Enter count; for other keys false lets the list handle them, so
    // the arrow keys still move the selection.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    OpenSelected();
    return true;
}

void TProjectsManagerForm::CloseButtonClick() {
    reject();
}

void TProjectsManagerForm::ShowError(const QString& message) {
    Messages::show({message, text(492), Messages::Icon::Error, Messages::Ok}, this);
}

// Asks until the name can serve as a file name or the user cancels, which gives nullopt. A refused
// name is offered again for correction. Whether the file already exists is left to the callers.
std::optional<QString> TProjectsManagerForm::AskProjectName(int captionNumber, const QString& start) {
    QString name = start;
    for (;;) {
        ProjectNameDialog->setWindowTitle(text(captionNumber));
        ProjectNameDialog->ProjectNameEdit->setText(name);
        ProjectNameDialog->ProjectNameEdit->selectAll();
        if (ProjectNameDialog->exec() != QDialog::Accepted) return std::nullopt;
        name = ProjectNameDialog->ProjectNameEdit->text();
        // The name becomes a file name inside the projects folder.
        if (Folders::isSafeFileName(name)) return name;
        ShowError(text(498) + QStringLiteral(" <>:\"/\\|?*"));
    }
}

// Asks for a free name, empties the project and saves it there. A taken name or a failed save
// leads back to the question with the last name filled in; lastNewName_ also outlives the call and
// is suggested the next time.
bool TProjectsManagerForm::NewProject() {
    for (;;) {
        const std::optional<QString> name = AskProjectName(65, lastNewName_);
        if (!name) return false;
        lastNewName_ = *name;
        const QString path = ProjectPath(*name);
        if (QFileInfo::exists(path)) {
            ShowError(text(491));
            continue;
        }
        // The reset waits until a free name is given, so cancelling the first question leaves the
        // current project untouched.
        Form1->ResetProject();
        SelectedPath = path;
        QString error;
        if (SaveProject(path, &error)) return true;
        ShowError(text(493) + u'\n' + path + u'\n' + error);
    }
}

bool TProjectsManagerForm::WriteProject(const QString& path) {
    QString error;
    if (SaveProject(path, &error)) return true;
    ShowError(text(670) + u'\n' + path + u'\n' + error);
    return false;
}

// Unlike NewProject, this gives up after one message when the name is taken. The main window is
// told of the path only after the write succeeded, so a failed save does not change which file it
// shows.
bool TProjectsManagerForm::SaveUnderNewName() {
    const std::optional<QString> name = AskProjectName(67, QString());
    if (!name) return false;
    const QString path = ProjectPath(*name);
    if (QFileInfo::exists(path)) {
        ShowError(text(491));
        return false;
    }
    if (!WriteProject(path)) return false;
    Form1->ShowProjectFile(path);
    return true;
}

// Answers mrYes when the project was saved and mrCancel when it was not, whether through a
// cancelled question or a failed write. A project without a file name goes through
// SaveUnderNewName.
int TProjectsManagerForm::SaveCurrent() {
    if (Form1->ProjectFileName.isEmpty()) return SaveUnderNewName() ? Messages::mrYes : Messages::mrCancel;
    if (!WriteProject(Form1->ProjectFileName)) return Messages::mrCancel;
    const QList<QTreeWidgetItem*> selected = ProjectList->selectedItems();
    TRegistry registry;
    // The row is remembered only when one is selected, so a save made without a selection keeps
    // the number stored before. FillList reads it back.
    if (!selected.isEmpty() && registry.OpenKey(QString::fromLatin1(MainSettingsKey), true))
        MainSettings::LastUsedProject.write(registry, ProjectList->indexOfTopLevelItem(selected.first()));
    return Messages::mrYes;
}

bool TProjectsManagerForm::SaveAs() {
    if (!SaveUnderNewName()) return false;
    SelectedPath = Form1->ProjectFileName;
    return true;
}

// True means the caller may go on: nothing was unsaved, the save succeeded, or the user answered
// no. Cancel and a failed save both give false.
bool TProjectsManagerForm::AskSaveCurrent() {
    // Whether the program started with a project file or with none, only
    // unsaved changes are worth the question; an untouched project is not.
    if (!ProjectHasUnsavedChanges()) return true;
    const int answer =
        Messages::show({text(490), QString(), Messages::Icon::Question, Messages::YesNoCancel}, this);
    if (answer == Messages::mrYes) return SaveCurrent() == Messages::mrYes;
    return answer == Messages::mrNo;
}

void TProjectsManagerForm::NewButtonClick() {
    if (!AskSaveCurrent()) return;
    if (NewProject()) accept();
}

void TProjectsManagerForm::ImportButtonClick() {
    // Clearing the name keeps the previous import from being offered again.
    ImportProjectDialog->FileName.clear();
    if (!ImportProjectDialog->Execute(this)) return;
    const QString chosen = ImportProjectDialog->FileName;
    // For a merge the chosen file is the answer, whether or not it is also
    // copied into the folder.
    if (!OpenMode) {
        SelectedPath = chosen;
        setResult(QDialog::Accepted);
    }
    // The first try keeps the chosen file's own name. If it is taken, as it is when the file
    // already lies in the projects folder, or if copying fails, a message is shown and the loop
    // asks for another name until a copy succeeds or the user cancels.
    QString destination = QDir(ProjectsFolder).filePath(QFileInfo(chosen).fileName());
    QString name;
    for (;;) {
        if (!destination.isEmpty() && !QFileInfo::exists(destination)) {
            QString error;
            if (copyProjectFile(chosen, destination, true, &error)) {
                FillList();
                break;
            }
            ShowError(text(494) + u'\n' + destination + u'\n' + error);
        } else if (!destination.isEmpty()) {
            ShowError(text(491));
        }
        const std::optional<QString> asked = AskProjectName(65, name);
        if (!asked) break;
        name = *asked;
        destination = ProjectPath(name);
    }
    // Reached after a cancelled copy too: for a merge the window closes as accepted, while in open
    // mode it stays with the refreshed list.
    if (!OpenMode) accept();
}

void TProjectsManagerForm::ExportButtonClick() {
    ExportProjectDialog->FileName = QFileInfo(SelectedPath).fileName();
    if (!ExportProjectDialog->Execute(this)) return;
    QString error;
    // Passing false lets the export replace an existing file, while an import never does.
    if (!copyProjectFile(SelectedPath, ExportProjectDialog->FileName, false, &error))
        ShowError(text(495) + u'\n' + ExportProjectDialog->FileName + u'\n' + error);
}

void TProjectsManagerForm::DeleteButtonClick() {
    if (Messages::show({text(496), QString(), Messages::Icon::Question, Messages::YesNo}, this) !=
        Messages::mrYes)
        return;
    // The list is read again from the disk, so a file that could not be removed still appears in
    // it.
    QFile::remove(SelectedPath);
    FillList();
}

void TProjectsManagerForm::ProjectsBaseDirPathButtonClick() {
    const QString folder = BrowseForFolder ? BrowseForFolder(this) : QString();
    // An empty folder means that nothing was chosen; the current folder and the stored setting
    // then stay. Otherwise ProjectsFolder must change before FillList, which reads it.
    if (folder.isEmpty()) return;
    ProjectsFolder = folder;
    SetSaveDirectory(folder);
    FillList();
}
