#pragma once

#include "Class_formatki.h"
#include "FileDialog.h"

#include <QByteArray>
#include <QDialog>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// Edge banding written in a table's two banding fields: along the length
// (sides l and p) and along the width (sides g and d). "-PCV" bands one
// side, "=PCV" both, "2*PCV" both; the text after the mark is the kind.
struct TEdgeNotation {
    bool L = false, P = false, G = false, D = false;
    QString EdgeText;
};
TEdgeNotation ReadEdgeNotation(const QString& alongLength, const QString& alongWidth);
// A grain field: 0, 1 or 2 as a number (above 2: 0); otherwise "-" is 1
// and "|" is 2.
int32_t ReadGrainField(const QString& text);

// Parts from any table of an Access file: the user picks the table and
// tells which of its fields hold the properties of a part; the checked
// records of the preview are added to the part list. The choice of fields
// is remembered per database file and table.
class TBaseImporterForm1 : public QDialog {
public:
    explicit TBaseImporterForm1(ListaFormatek& target, QWidget* owner = nullptr);
    ~TBaseImporterForm1() override;

    // Asks for the database and lists its tables; true when it has any.
    bool OpenDatabase();
    // Opens the table chosen in the list and fills the field editor.
    void ListBox1Click();
    // The properties a field may still take.
    QStringList VL1GetPickList(int row) const;
    void VL1StringsChange();
    void Button2Click();
    void Button1Click();

    // The settings value that keeps the assignment of a database's table.
    static QString AssignmentValueName(const QString& databasePath, const QString& table);

    QLabel* Panel5 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QTableWidget* VL1 = nullptr;
    QLabel* Panel6 = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;
    std::unique_ptr<TFileDialog> OpenDialog1;

    // Name, length, width, quantity, grain, material and the two bandings,
    // in this order.
    QStringList Properties;

private:
    QString SelectedTable() const;
    QString AssignedField(int property) const;
    void SetRowValue(int row, const QString& value);
    void RefreshPickLists();
    void RefillPreview();
    void SaveAssignment();
    void LoadAssignment();

    ListaFormatek& target_;
    QString databasePath_;
    QSqlDatabase database_;
    QStringList fieldNames_;
    bool editorAttached_ = true;
};

extern TBaseImporterForm1* BaseImporterForm1;
