#pragma once

#include "SpreadsheetReader.h"
#include "Treadexcell_classes.h"

#include <QDialog>
#include <QSpinBox>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class TRegistry;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTreeWidget;
class TSheetGrid;
class QWidget;

// An up-down bound to its own edit; the edit shows what Text makes of the
// position (a column's letters, a row's number).
class TImportUpDown : public QSpinBox {
public:
    explicit TImportUpDown(QWidget* parent);
    QLineEdit* Edit() const { return lineEdit(); }
    // Sets the position as the program does, without OnChanging.
    void SetPosition(int position);
    std::function<QString(int)> Text;
    // Sees each new position; returns the position to keep (the previous
    // one to refuse it).
    std::function<int(int proposed, int previous)> OnChanging;

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    int previous_ = 1;
};

// The common part of the two workbook import windows (parts and sheet
// stock): the sheet list, the preview of the chosen sheet, the rows to read
// and the columns that hold the values.
class TXLSImportWindow : public QDialog {
public:
    // The open dialog's filter for workbooks.
    static const QString WorkbookFilter;

    // Reads the workbook and shows one of its sheets. False, after the
    // message that says why, for a file that is not read; a file that does
    // not exist opens the window without sheets.
    bool LoadWorkbook(const QString& fileName);
    // Shows the sheet selected in the list.
    void ListView1DblClick();
    // Shows or hides the column settings.
    void Ustawieniakolumn1Click();

    // The number format that the workbook's numbers and the row conversion
    // share.
    QChar DecimalSeparator;
    // The reader's file name.
    QString FileName;

    QMenu* Opcje1 = nullptr;
    QAction* Ustawieniakolumn1 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QLabel* PreviewCaption = nullptr;
    QTableView* StringGrid1 = nullptr;
    QWidget* Panel7 = nullptr;
    TImportUpDown* UpDown10 = nullptr;
    QLineEdit* Edit10 = nullptr;
    TImportUpDown* UpDown11 = nullptr;
    QLineEdit* Edit11 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QWidget* Panel5 = nullptr;
    TImportUpDown* UpDown5 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    TImportUpDown* UpDown6 = nullptr;
    QLineEdit* Edit6 = nullptr;
    TImportUpDown* UpDown7 = nullptr;
    QLineEdit* Edit7 = nullptr;
    TImportUpDown* UpDown8 = nullptr;
    QLineEdit* Edit8 = nullptr;
    TImportUpDown* UpDown9 = nullptr;
    QLineEdit* Edit9 = nullptr;

    const TExcellSheet* Model() const { return model_.get(); }

protected:
    // clampToSheet: a column or row beyond the sheet is refused and set to
    // the sheet's last (the parts window); otherwise it is kept.
    TXLSImportWindow(QWidget* owner, const QString& preferredSheet, int panelWidth, bool clampToSheet);

    // The panel's grid of labelled controls, filled by the windows.
    class QGridLayout* PanelGrid = nullptr;
    TImportUpDown* AddColumnControl(int row, const QString& label, QCheckBox* check);
    TImportUpDown* MakeRowUpDown(QWidget* parent);

    // A stored position, when there is one.
    static void SetPosition(TImportUpDown* upDown, std::optional<int> value) {
        if (value) upDown->SetPosition(*value);
    }
    // The values of row r in the chosen columns: material and quantity (0
    // for a missing cell, -1 for text), width and length (0 for a missing
    // cell). False when the row gives nothing: no usable width or length,
    // or a quantity that is not a number.
    struct TRowValues {
        QString Material;
        int32_t Quantity = 0;
        int32_t Width = 0;
        int32_t Length = 0;
    };
    bool ReadRow(int row, TRowValues& values) const;
    // The name, material, size and quantity columns and the name check box,
    // and the rows, file name and preview widths, in the open key.
    void ReadColumns(const TRegistry& registry);
    void WriteColumns(TRegistry& registry) const;
    void WriteRowsAndWidths(TRegistry& registry) const;
    // A Yes/No question of the window; true for Yes. Enter answers No unless
    // yesByDefault (where No is the answer that replaces).
    bool AskYes(const QString& text, bool yesByDefault = false);
    virtual void LoadSettings(int columnLimit) = 0;
    virtual void SheetShown() {}
    // Runs before the window closes with result; false keeps it open.
    virtual bool FormCloseQuery(int result) = 0;
    void done(int result) override;

    // The text and the number of a cell of the model; exists tells whether
    // the cell is there.
    QString CellText(int row, int column, bool* exists = nullptr) const;
    // The rows to convert: the first and the smaller of the last and the
    // sheet's last used row.
    int FirstRow() const;
    int LastRow() const;
    // An empty cell reads as 0, any other text that is no number as -1.
    int Number(const QString& text) const {
        return text.isEmpty() ? 0 : ExcelCellNumber(text, DecimalSeparator);
    }

    QByteArray GridColumnWidths() const;
    void ApplyColumnWidths(const QByteArray& widths);
    void SelectCells(int left, int top, int right, int bottom);
    void SelectColumn(int column);
    void RefreshEdits();
    int LastUsedRow() const { return model_ ? model_->LastUsedRow() : 0; }
    int ColumnCount() const { return model_ ? model_->ColumnCount() : 0; }

private:
    void BuildControls();
    void ShowSheet(const Spreadsheet::Sheet& sheet);
    // The preview's shape and cells, keeping the widths of its columns.
    void ShowGrid(const TExcellSheet* sheet, int rows, int columns);
    int ColumnChanging(TImportUpDown* upDown, int proposed, int previous);
    int FirstRowChanging(int proposed, int previous);
    int LastRowChanging(int proposed, int previous);

    QString preferredSheet_;
    int panelWidth_;
    bool clampToSheet_;
    std::optional<Spreadsheet::Workbook> book_;
    std::unique_ptr<TExcellSheet> model_;
    TSheetGrid* grid_ = nullptr;
};
