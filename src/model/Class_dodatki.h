#pragma once

#include "RecordStream.h"
#include "StockTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The stock table of extra items: what the sheet writer needs of a table, and
// a floating column for the price.
class TExtrasStockTable : public TStockTable {
public:
    virtual void SetFloat(const QString& field, double value) = 0;
};

// One extra item or service of a project: a fitting, edge banding metres,
// transport and the like.
class Dodatki {
public:
    float Value = 0.0f; // Ilosc * Cena
    qint32 Index = 0;   // position in its list
    QString Nazwa;
    QString Uwagi;
    QString Jm;
    float Ilosc = 0.0f;
    float Cena = 0.0f;
};

// The extra items of the stock, of a project or of a cabinet.
class ListaDodatkow {
public:
    // The 788-byte record of one item in the project file.
    static constexpr int RecordSize = 788;

    std::vector<Dodatki> Items;

    int Count() const { return int(Items.size()); }

    qint32 AddSingle(const QString& name, const QString& unit, float price, const QString& remarks);
    qint32 Add(const QString& name, const QString& unit, float price, const QString& remarks, float quantity);
    bool Delete(qint32 index);
    void Clear();
    void Renumber();

    // Appends one row per item to the stock table of extra items inside one
    // transaction, when the table is open (false, nothing written, when it is
    // not). An error of the table undoes the write and reaches the caller.
    bool WriteToDataSet(TExtrasStockTable& table) const;

    // The extras text form of cabinet descriptions: per item name, unit,
    // remarks, price and quantity, each followed by "+". A "+" inside a text
    // is written as "!-esc-!plus!", which FromText reads back as "+".
    QString ToText() const;
    // Replaces the list by the items of the text; true when it then holds any.
    bool FromText(const QString& text, const QString& delimiter);
    // Appends the pieces of the text to the list, joining back into the name
    // the pieces that a delimiter inside the name split off.
    static void SplitText(const QString& text, const QString& delimiter, QStringList& pieces);

    // Drops items whose quantity is not above 0 and merges equal items.
    void Compact();

    // One 788-byte record per item, appended to out.
    void WriteRecords(QByteArray& out) const;
    // Clears the list and reads count records. When the stream does not hold
    // them all, nothing is added and the failure is returned.
    ReadStatus ReadRecords(qint32 count, ByteReader& in);

    float TotalValue() const;
};

// A number in the general format of the extras text form: at most 6
// significant digits, the default locale's decimal separator, trailing
// zeros dropped, the exponent form only for more than six digits before the
// separator or magnitudes below 0.00001.
QString FormatGeneralNumber(double value);
// The same general format with another number of significant digits: the
// exponent form for more digits than that before the separator.
QString FormatGeneralNumber(double value, int significantDigits);
