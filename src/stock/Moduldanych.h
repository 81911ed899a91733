#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <utility>
#include <vector>

class ListaArkuszy;
class ListaDodatkow;

// The data module of the program's own databases: the stock database
// "TN_MAINBASE.sqlite" with the sheet stock table `magazyn_arkuszy` and the
// extras stock table `magazyn_dodatkow`, and "tn_base.sqlite" with its table
// `Raport_optymalizacji`, both in the folder "baza_danych". A database file
// that is missing is created with its tables.
class TBazaDanych : public QObject {
public:
    explicit TBazaDanych(QObject* parent = nullptr);
    ~TBazaDanych() override;
    TBazaDanych(const TBazaDanych&) = delete;
    TBazaDanych& operator=(const TBazaDanych&) = delete;

    // Connects both databases; any failure shows text 223 once and the
    // program goes on (each stock operation connects again on demand).
    void DataModuleCreate();

    static QString StockDatabasePath();
    static QString ReportDatabasePath();

    // The stock database, connected (and created with its tables when
    // missing); an invalid connection when it cannot be opened.
    QSqlDatabase StockDatabase();

    // What the last load of each stock did: a stock that is not loaded, or
    // whose load failed, is never saved over the table that holds it.
    enum class LoadState { NotLoaded, Loaded, Failed };
    LoadState SheetStockState = LoadState::NotLoaded;
    LoadState ExtrasStockState = LoadState::NotLoaded;

private:
    bool OpenDatabase(const QString& connection, const QString& path, const QStringList& schema);

    QString stockConnection_;
    QString reportConnection_;
};

extern TBazaDanych* BazaDanych;

// The whole-table operations between the stock lists and their tables. A
// load reads the whole table first and changes the list only when every row
// was read; a save replaces the whole table in one transaction, so a failure
// leaves the old rows. Errors are shown to the user; false then.

// Appends every row of `magazyn_arkuszy` to stock (adding the column
// `Jest_odpadem` to an older table first).
bool LoadSheetStockTable(ListaArkuszy& stock);
// Replaces the rows of `magazyn_arkuszy` by the active sheets of stock.
// Refused with a message while the stock table is not loaded.
bool SaveSheetStockTable(const ListaArkuszy& stock);
// Replaces stock by the rows of `magazyn_dodatkow`. Prices written with a
// decimal comma or point both read; an unreadable price reads as 0.
bool LoadExtrasStockTable(ListaDodatkow& stock);
// Replaces the rows of `magazyn_dodatkow` by the items of stock. Refused
// with a message while the extras table is not loaded.
bool SaveExtrasStockTable(const ListaDodatkow& stock);

// The grain codes of `Struktura` texts. A table written while another
// language was chosen keeps its grain: the grain texts of every language of
// the language file and the built-in ones are known; any other text is 0.
class TStockGrainTexts {
public:
    TStockGrainTexts();
    int32_t GrainOf(const QString& text) const;

private:
    std::vector<std::pair<QString, int32_t>> known_;
};
