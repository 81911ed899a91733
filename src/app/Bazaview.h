#pragma once

// The cabinet base window: the cabinets of the current kitchen base, and for
// the chosen one its picture, catalogue dimensions, board parts and extra
// items. The user edits the cabinet descriptions here and brings one cabinet
// into the project. Every change is saved to the description at once.

#include "Class_formatki.h"
#include "Mainform.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;

class TBaseView : public QDialog {
    Q_OBJECT
public:
    explicit TBaseView(QWidget* owner = nullptr);
    ~TBaseView() override;

    // The values of the last part added through the part dialog: what the
    // main window remembers of a part, and the cabinet's scaling rules.
    struct TRememberedPart {
        TForm1::TRememberedPart part;
        int widthAxis = 0;
        int lengthAxis = 0;
        QString widthScaleGroup;
        QString lengthScaleGroup;
        int lengthFixed = 0;
        int widthFixed = 0;
    };
    TRememberedPart RememberedPart;
    bool RememberedPartValid = false;
    std::vector<formatka> PartClipboard;
    bool CopyFromPartList = false;
    // The "szafki.mdb" of the current base. The description base name and
    // the shown cabinet live in the kitchen data module, which the
    // description loader and saver read.
    QString CurrentBasePath;

    bool ShowCabinet(QObject* sender, const QString& name);
    void RefreshCabinetLists();
    // Lists every cabinet of the current base and shows the first.
    void ListAllCabinets();

    // Handlers.
    void ListBox1Click();
    void SearchButton1Click();
    void SearchEdit1Change();
    void AddBoardButtonClick();
    void EditFButton2Click();
    void ListaFDblClick();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void EditAdditionalButtonClick();
    void SpeedButton2Click();
    void ChangeMaterialForAllClick();
    void AddFButtonClick();
    void SpeedButton4Click();
    void CopyMenuItemClick();
    void PasteMenuItemClick();
    void ListaFColumnClick(int column);
    void ListBox1MouseDown(const QPoint& at);
    void ListaFMouseDown();
    void UpdateButtons();
    void FormClose();

    QLineEdit* SearchEdit1 = nullptr;
    QToolButton* SearchButton1 = nullptr;
    QLabel* Panel3 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QLabel* ImagePodgladSzafki = nullptr;
    QLabel* Panel7 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* AddBoardButton = nullptr;
    QToolButton* EditFButton2 = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* ChangeMaterialForAll = nullptr;
    QToolButton* AddFButton = nullptr;
    QTreeWidget* ListaF = nullptr;
    QLabel* Panel13 = nullptr;
    QLabel* Panel6 = nullptr;
    QWidget* Panel11 = nullptr;
    QToolBar* ToolBar3 = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* EditAdditionalButton = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    QTreeWidget* ListaD = nullptr;
    QLabel* Panel14 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPushButton* CloseButton = nullptr;
    QMenu* CopyPasteMenu = nullptr;
    QAction* CopyMenuItem = nullptr;
    QAction* PasteMenuItem = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void CreateControls();
    void ApplyTexts();
    void FillCabinetNames(const QStringList& names);
    void ForgetCabinet();
    QListWidgetItem* SelectedCabinet() const;
    bool CabinetShown() const;
    QString FirstCutListOf(const QString& name) const;
    std::vector<int> SelectedPartIndices() const;
    void EditPart(int index, bool& next);
    void AddPart(bool& next);
    int FixedPartLimit() const;
    void SaveAndRefresh();
    void AddDescriptionToProject();
    void AddCutListToProject(const QString& path);

    QImage Picture;
};

extern TBaseView* BaseView;
