#pragma once

#include "model/Class_lista_arkuszy.h"
#include "platform/SettingsValues.h"

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TStockHost;

// The two cleaning options of the sheet stock window, under the main key.
namespace StockSettings {
inline constexpr SettingsValue::Boolean AutoUsuwanieZerowychOdpadow{u"AutoUsuwanieZerowychOdpadow"};
inline constexpr SettingsValue::Boolean AutoUsuwanieZerowychArkuszy{u"AutoUsuwanieZerowychArkuszy"};
} // namespace StockSettings

// The sheet stock window: the stock of board sheets and offcuts of the whole
// system, loaded from the stock database when the window is created. Mode 1
// shows the stock above the project's sheets and moves sheets both ways;
// mode 2 shows the stock alone and moves the chosen sheets into the sheet
// dialog's list (DialogSheets). "No" at closing puts back the stock and the
// list the sheets went to as they were when the window opened.
class TMagazynWnd : public QDialog {
public:
    explicit TMagazynWnd(QWidget* owner = nullptr);
    ~TMagazynWnd() override;

    ListaArkuszy StockSheets;
    ListaArkuszy ProjectSheets;
    bool Changed = false;
    uint8_t OpenMode = 1;
    // The main window; null leaves the project out.
    TStockHost* Host = nullptr;
    // Mode 2: the sheet dialog's list that takes the chosen sheets.
    ListaArkuszy* DialogSheets = nullptr;

    // Image 1 marks a row without pieces in the stock and after the minus
    // key in the main window; image 2 a part whose quantity is below 1.
    std::vector<QIcon> ImageList1;

    QToolButton* Dodawanie_arkusza = nullptr;
    QToolButton* Edycja_arkusza = nullptr;
    QToolButton* SpeedButton15 = nullptr;
    QToolButton* SpeedButton4 = nullptr;
    QToolButton* SpeedButtonOpcyje = nullptr;
    QToolButton* SpeedButtonExportOdpadow = nullptr;
    // The Excel import of stock sheets.
    QToolButton* SpeedButton3 = nullptr;
    QLabel* LabelMagazyn = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QRadioButton* RadioWszystkie = nullptr;
    QRadioButton* RadioNowe = nullptr;
    QRadioButton* RadioOdpady = nullptr;
    QPushButton* MoveToProjectButton = nullptr;
    QTreeWidget* ListaA = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Usuzerowepozycje1 = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* ProjectLabel = nullptr;
    QPushButton* SelectAllButton = nullptr;
    QPushButton* MoveToMagazineButton = nullptr;
    QTreeWidget* ListaA1 = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* PopupMenuOpcje = nullptr;
    QAction* PopupOpcjeAutoZerowanieOdpadow = nullptr;
    QAction* PopupOpcjeAutoZerowanieArkuszy = nullptr;

    // Lifecycle.
    void FormCreate();
    void FormShow();
    // False keeps the window open.
    bool FormClose();

    // Handlers.
    void Dodawanie_arkuszaClick();
    void Edycja_arkuszaClick();
    void SpeedButton15Click();
    void MoveToProjectButtonClick();
    void MoveToMagazineButtonClick();
    void ListaADblClick();
    void ListaAColumnClick(int column);
    void ListaA1ColumnClick(int column);
    void UpdateAll();
    void Usuzerowepozycje1Click();
    void PopupOpcjeAutoZerowanieClick();
    void SelectAllButtonClick();
    void SpeedButton4Click();
    void SpeedButtonExportOdpadowClick();
    // Sheets from an Excel workbook join the stock or replace it.
    void SpeedButton3Click();

    // Operations.
    void RefillStockList();
    void RefillProjectList();
    void UpdateButtons();
    void MoveSheetToStock(arkusz& sheet, int32_t count);
    void IncrementQuantity();
    void DecrementQuantity();
    // Adds every material of the stock that list lacks (letter case ignored).
    void FillMaterialCombo(QStringList& list) const;

    // The export lines of the rows shown (all rows, or the selected ones
    // when any is selected): the six cells after the row number, each
    // followed by ";", code page 1250, CRLF.
    QByteArray CsvLines(int* lineCount = nullptr) const;
    // The chosen file name with ".csv" added when it does not end so.
    static QString CsvFileName(const QString& chosen);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AnyOption() const;
    // Cleans the stock when an option is on, marks it changed and refills.
    void CleanByOptions();
    void SortView(ListaArkuszy& list, int column, bool stockView);
    void MoveSheets(ListaArkuszy& target);
    void EditStockSheet(int editIndex);
    void ReadOptions();
    void WriteOptions() const;
    QString FilterValue(const arkusz& sheet) const;
    void FillRow(QTreeWidgetItem* row, const arkusz& sheet, int position, bool stateImage) const;

    // As the window opened: "no" at closing brings these back.
    ListaArkuszy stockBackup_;
    ListaArkuszy targetBackup_;
    // Project rows: the position in the project's list of each sheet of
    // ProjectSheets, which the user may sort.
    std::vector<int> projectOrigin_;
    int stockSortColumn_ = -1;
    bool stockSortAscending_ = false;
    int projectSortColumn_ = -1;
    bool projectSortAscending_ = false;
};

extern TMagazynWnd* MagazynWnd;
