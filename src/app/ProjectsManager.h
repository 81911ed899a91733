#pragma once

#include "FileDialog.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The projects manager: the project files of the projects folder, to open,
// merge, create, import, export and delete; and the saves of the current
// project, which ask for a name when the project has none.
class TProjectsManagerForm : public QDialog {
    Q_OBJECT
public:
    explicit TProjectsManagerForm(QWidget* owner = nullptr);

    // Shows the manager modally for opening (every function) or for choosing
    // a file to merge; the result is QDialog::Accepted when SelectedPath is
    // to be opened or merged.
    int ShowForOpen();
    int ShowForMerge();

    // Asks a new name, empties the main window's project and saves it there;
    // true when the project file was created.
    bool NewProject();
    // Saves the current project, asking a name when it has no file yet.
    // Messages::mrYes when it was saved, Messages::mrCancel when the user
    // cancelled or the file could not be written (which is reported).
    virtual int SaveCurrent();
    // Saves the current project under a new name; true when saved.
    bool SaveAs();
    // Asks whether to save the current project first, when it has unsaved
    // changes: false on cancel and when the save did not happen.
    bool AskSaveCurrent();

    // The projects folder of the settings; the default folder beside the
    // program's data when none is set, which is then written back.
    QString GetSaveDirectory();
    void SetSaveDirectory(const QString& folder);
    void FillList();

    // Handlers.
    void FormShow();
    void NewButtonClick();
    void ImportButtonClick();
    void ExportButtonClick();
    void DeleteButtonClick();
    void ProjectsBaseDirPathButtonClick();
    void ProjectListSelectItem();
    void ProjectListDblClick();
    bool ProjectListKeyPress(QKeyEvent* event);
    // <0, 0 or >0 by the sort column's texts, case-sensitive, reversed when
    // descending.
    int ProjectListCompare(const QTreeWidgetItem* first, const QTreeWidgetItem* second) const;
    void ProjectListColumnClick(int column);
    void OpenButtonClick();
    void CloseButtonClick();

    // Controls.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* NewButton = nullptr;
    QToolButton* ImportButton = nullptr;
    QToolButton* ExportButton = nullptr;
    QToolButton* DeleteButton = nullptr;
    QToolButton* ProjectsBaseDirPathButton = nullptr;
    QTreeWidget* ProjectList = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* CloseButton = nullptr;
    std::unique_ptr<TFileDialog> ImportProjectDialog;
    std::unique_ptr<TFileDialog> ExportProjectDialog;
    // The folder browser of ProjectsBaseDirPathButton; an empty answer is a
    // cancel. Tests put their own in.
    std::function<QString(QWidget*)> BrowseForFolder;

    // State.
    QString ProjectsFolder;
    bool OpenMode = true;
    int SortColumn = 0;
    bool Ascending = true;
    QString SelectedPath;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetCaptions();
    void SortList();
    // The path of a project of that name in the projects folder.
    QString ProjectPath(const QString& name);
    // Shows the name dialog until it gives a name that can be a file name;
    // nothing on cancel.
    std::optional<QString> AskProjectName(int captionNumber, const QString& start);
    // Saves under a new name from the name dialog; nothing when cancelled,
    // refused or not written.
    bool SaveUnderNewName();
    // Writes the current project, reporting a failure.
    bool WriteProject(const QString& path);
    // An error box of the manager.
    void ShowError(const QString& text);
    // Closes with OK unless the current project is to be kept and saving it
    // was cancelled.
    void OpenSelected();

    QString lastNewName_;
};

extern TProjectsManagerForm* ProjectsManagerForm;
