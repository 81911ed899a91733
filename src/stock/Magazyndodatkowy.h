#pragma once

#include "model/Class_dodatki.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class TExtrasHost;

// The extras window: above, the stock of extra items and services (a price
// list kept in the stock table `magazyn_dodatkow`); below, the target list:
// the project's extra items in project mode, the extra items of a cabinet in
// cabinet mode. The window lives from start-up to the end of the program and
// owns the project's list, which the project files read and write.
class TMagazynDod : public QDialog {
public:
    explicit TMagazynDod(QWidget* owner = nullptr);
    ~TMagazynDod() override;

    ListaDodatkow StockList;
    ListaDodatkow ProjectList;
    int32_t EditIndex = -1;
    int32_t ProjectEditIndex = -1;
    // 0: project mode; 1: cabinet mode. Set by the opener.
    int32_t CabinetMode = 0;
    // Cabinet mode: the shown cabinet's extra items, owned by the cabinet
    // base. Set by the opener.
    ListaDodatkow* CabinetList = nullptr;
    // The main window; null leaves the project's figures out.
    TExtrasHost* Host = nullptr;

    // The list the lower half shows and edits.
    ListaDodatkow& TargetList();

    // Cabinet mode as the cabinet base window opens it: the stock read from
    // its table, the cabinet's items below, the captions of the mode. The
    // opener then shows the window modally and saves the cabinet afterwards.
    void PrepareCabinetMode(ListaDodatkow& cabinetExtras, const QString& cabinetName);

    void FillStockList();
    void FillProjectList();
    void UpdateButtons();

    // Handlers.
    void FormShow();
    void FormClose();
    void Dodawanie_arkuszaClick();
    void Edycja_arkuszaClick();
    void BitBtn1Click();
    void SpeedButton3Click();
    void SpeedButton15Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void BitBtn2Click();
    void SpeedButton2Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void AddFromProjectButtonClick();
    void Zapisz_projektClick();
    void ListaDDblClick();
    void ListaD1DblClick();
    void ListaDEndDrag();

    // The statistics menu.
    void Podliczilookleinykrawdziwprojekcie1Click();
    void BoardsQuantityMenuItemClick();
    void PowierzchnianettowykorzystanychformatekClick();
    void Powierzchnianettowykorzystanycharkuszy1Click();
    void CutLengthMenuItemClick();
    void CutCountMenuItemClick();

    // A price or count typed by the user: every "," and "." becomes the
    // locale's decimal separator, in the edit too; 0 when it is no number.
    static double ReadDecimalEdit(QLineEdit* edit);

    // The width of the name column of both lists, in pixels.
    static constexpr int NameColumnWidth = 300;

    QLabel* Panel5 = nullptr;
    QToolButton* Dodawanie_arkusza = nullptr;
    QToolButton* Edycja_arkusza = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QTreeWidget* ListaD = nullptr;
    QFrame* PanelEdycyjny = nullptr;
    QLineEdit* NazwaEd = nullptr;
    QComboBox* JmCombo = nullptr;
    QLineEdit* CenaEd = nullptr;
    QLineEdit* UwagiEd = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* SpeedButton3 = nullptr;

    QLabel* Panel6 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* AddFromProjectButton = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* Zapisz_projekt = nullptr;
    QTreeWidget* ListaD1 = nullptr;
    QFrame* PanelEdycyjny1 = nullptr;
    QLineEdit* CenaEd1 = nullptr;
    QLineEdit* IloscEd1 = nullptr;
    QLineEdit* UwagiEd1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QLabel* Panel7 = nullptr;
    QPushButton* Button1 = nullptr;

    QMenu* AddFromProjectMenu = nullptr;
    QAction* Podliczilookleinykrawdziwprojekcie1 = nullptr;
    QAction* BoardsQuantityMenuItem = nullptr;
    QAction* Powierzchnianettowykorzystanychformatek = nullptr;
    QAction* Powierzchnianettowykorzystanycharkuszy1 = nullptr;
    QAction* CutLengthMenuItem = nullptr;
    QAction* CutCountMenuItem = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void layOutControls();
    void connectControls();
    void setCaptions();
    void resetStockPanel();
    // Deletes the items of the selected rows of view from list, after the
    // question; false when nothing was deleted.
    bool deleteSelected(QTreeWidget* view, ListaDodatkow& list);
    // The common frame of the statistics items: the question, then add.
    void addStatistics(bool fromRun, void (TMagazynDod::*add)(ListaDodatkow&));
    void addEdgeBanding(ListaDodatkow& list);
    void addPartCounts(ListaDodatkow& list);
    void addPartAreas(ListaDodatkow& list);
    void addUsedSheetAreas(ListaDodatkow& list);
    void addCutLength(ListaDodatkow& list);
    void addCutCount(ListaDodatkow& list);
    // Whether the item at index is checked in the lower list.
    bool isChecked(int index) const;
};

extern TMagazynDod* MagazynDod;
