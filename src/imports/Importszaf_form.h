#pragma once

// The wardrobe import window: the projects of the design products that hold
// built-in wardrobes, the wardrobes of the selected project, and the command
// that adds the selected wardrobes' parts and sheets to the project. The
// wardrobe reader fills the project list and shows its progress here.

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSplitter;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TBazyVN;

class TFormImportSzaf : public QDialog {
    Q_OBJECT
public:
    explicit TFormImportSzaf(QWidget* parent = nullptr);

    // The data module whose wardrobe projects are shown; the program's own
    // unless a test hands in another.
    TBazyVN* Module = nullptr;
    // Run after the selected wardrobes were added: the main window forgets
    // its last cutting result.
    std::function<void()> WardrobesImported;

    // maximum -1 keeps the maximum; the position goes back to 0.
    void ShowProgress(bool visible, int maximum);
    void StepProgress();
    // The reader's hand-over: the finished projects become rows.
    void ShowProjects();
    // Whether the reader has handed the projects over; before that the
    // lists are not touched.
    bool ProjectsShown = false;

    void SpeedButtonImportClick();
    void ListViewProjektyClick();
    // Lists the projects by a column, descending and ascending in turn; the
    // direction is shared by all columns.
    void ListViewProjektyColumnClick(int column);
    bool SortAscending = false;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* SpeedButtonImport = nullptr;
    QLabel* PanelProjectListHeader = nullptr;
    QTreeWidget* ListViewProjekty = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* PanelWardrobesListHeader = nullptr;
    QListWidget* ListBoxSzafy = nullptr;
    QPushButton* ButtonClose = nullptr;
    QProgressBar* SzafyProgressBar = nullptr;

private:
    void buildControls();
    void setCaptions();
    QString selectedProjectPath() const;
};

extern TFormImportSzaf* FormImportSzaf;
