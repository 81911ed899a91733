#include "Class_dodatki.h"

#include "Utilfunctions.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The decimal separator of the user's locale settings. The program reads
// and writes the extras text form with it, so a cabinet description written
// on a machine with a comma reads back there.
QString decimalSeparator() {
    return QLocale().decimalPoint();
}

// Reads a whole text as a decimal number written with the given separator:
// optional blanks, an optional sign, digits with at most one separator, an
// optional exponent. Anything else makes the text not a number.
bool readDecimal(const QString& text, const QString& separator, double& value) {
    const QString s = text.trimmed();
    QByteArray c; // the number in C notation
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) c += char(s[i++].unicode());
    int digits = 0;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
        c += char(s[i++].unicode());
        ++digits;
    }
    if (!separator.isEmpty() && QStringView(s).mid(i).startsWith(separator)) {
        c += '.';
        i += separator.size();
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            c += char(s[i++].unicode());
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) c += char(s[i++].unicode());
        int expDigits = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') {
            c += char(s[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != s.size()) return false;
    bool ok = false;
    value = QLocale::c().toDouble(QString::fromLatin1(c), &ok);
    return ok;
}

// Every "," and "." of a price or quantity read from the text form becomes
// the decimal separator before the number is read; 0 when it is none.
float readPriceOrQuantity(const QString& piece) {
    const QString sep = decimalSeparator();
    QString s = piece;
    s.replace(u',', sep);
    s.replace(u'.', sep);
    double value = 0.0;
    if (!readDecimal(s, sep, value)) return 0.0f;
    return float(value);
}

// The stock table keeps whole quantities: truncated toward zero, and kept
// inside the column's range.
qint32 wholeQuantity(float quantity) {
    if (std::isnan(quantity)) return 0;
    const double whole = std::trunc(double(quantity));
    return qint32(std::clamp(whole, double(std::numeric_limits<qint32>::min()),
                             double(std::numeric_limits<qint32>::max())));
}

} // namespace

QString FormatGeneralNumber(double value) {
    return FormatGeneralNumber(value, 6);
}

QString FormatGeneralNumber(double value, int significantDigits) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0.0) return QStringLiteral("0");

    // Rounded once to the significant digits; the exponent is that of the
    // rounded value, so 999999.5 counts as seven digits before the separator
    // at six digits.
    const int precision = std::clamp(significantDigits, 1, 17);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, std::fabs(value));
    const QByteArray text(buf);
    const qsizetype e = text.indexOf('e');
    QByteArray digits = precision > 1 ? text.left(1) + text.mid(2, e - 2) : text.left(1); // no point
    const int exponent = text.mid(e + 1).toInt();
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);

    const QString sep = decimalSeparator();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= precision || exponent <= -6) {
        out += QChar(QLatin1Char(digits[0]));
        if (digits.size() > 1) out += sep + QString::fromLatin1(digits.mid(1));
        out += exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
        out += QStringLiteral("%1").arg(std::abs(exponent), 2, 10, QLatin1Char('0'));
        return out;
    }
    if (exponent >= 0) {
        const qsizetype whole = exponent + 1;
        if (digits.size() <= whole) {
            out += QString::fromLatin1(digits) + QString(whole - digits.size(), u'0');
        } else {
            out += QString::fromLatin1(digits.left(whole)) + sep + QString::fromLatin1(digits.mid(whole));
        }
        return out;
    }
    out += QStringLiteral("0") + sep + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    return out;
}

qint32 ListaDodatkow::AddSingle(const QString& name, const QString& unit, float price,
                                const QString& remarks) {
    return Add(name, unit, price, remarks, 1.0f);
}

qint32 ListaDodatkow::Add(const QString& name, const QString& unit, float price, const QString& remarks,
                          float quantity) {
    Dodatki item;
    item.Nazwa = name;
    item.Jm = unit;
    item.Uwagi = remarks;
    item.Cena = price;
    item.Ilosc = quantity;
    item.Value = quantity * price;
    item.Index = qint32(Items.size());
    Items.push_back(item);
    return item.Index;
}

bool ListaDodatkow::Delete(qint32 index) {
    if (Items.empty() || quint32(index) > quint32(Items.size() - 1)) return false;
    if (Items.size() == 1) {
        Clear();
        return true;
    }
    Items.erase(Items.begin() + index);
    Renumber();
    return true;
}

void ListaDodatkow::Clear() {
    Items.clear();
}

void ListaDodatkow::Renumber() {
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i].Index = qint32(i);
}

namespace {
// The exponent form's "E+06" would put the delimiter inside the number and
// put the rest of the text out of step; "E06" reads back as the same number.
QString textFormNumber(float value) {
    QString text = FormatGeneralNumber(value);
    text.replace(QStringLiteral("E+"), QStringLiteral("E"));
    return text;
}
} // namespace

bool ListaDodatkow::WriteToDataSet(TExtrasStockTable& table) const {
    return table.WriteInTransaction([&] {
        for (const Dodatki& item : Items) {
            table.Insert();
            table.SetText(QStringLiteral("Nazwa"), item.Nazwa);
            table.SetText(QStringLiteral("Jm"), item.Jm);
            table.SetText(QStringLiteral("Uwagi"), item.Uwagi);
            table.SetFloat(QStringLiteral("Cena"), item.Cena);
            table.SetInteger(QStringLiteral("Ilosc"), wholeQuantity(item.Ilosc));
            table.Post();
        }
    });
}

QString ListaDodatkow::ToText() const {
    QString text;
    // A "+" inside a text would split it into two pieces and put the unit,
    // the price and the quantity out of step.
    for (const Dodatki& item : Items) {
        text += EscapeDescriptionName(item.Nazwa) + u'+' + EscapeDescriptionName(item.Jm) + u'+' +
                EscapeDescriptionName(item.Uwagi) + u'+';
        text += textFormNumber(item.Cena) + u'+' + textFormNumber(item.Ilosc) + u'+';
    }
    return text;
}

void ListaDodatkow::SplitText(const QString& text, const QString& delimiter, QStringList& pieces) {
    const QString sep = decimalSeparator();
    int numbers = 0;    // numbers met in the item being read
    qsizetype held = 0; // pieces of the item already in the list
    qsizetype first = pieces.size();
    QString rest = text;
    for (qsizetype round = 0; round < text.size(); ++round) {
        const qsizetype at = delimiter.isEmpty() ? -1 : rest.indexOf(delimiter);
        if (at < 0) {
            if (!rest.isEmpty()) pieces.append(rest);
            return;
        }
        const QString piece = rest.left(at);
        rest = rest.mid(at + delimiter.size());

        QString candidate = piece;
        if (sep != QStringLiteral(","))
            candidate.replace(u',', sep);
        else
            candidate.replace(u'.', sep);
        double ignored = 0.0;
        if (readDecimal(candidate, sep, ignored)) {
            ++numbers;
            if (numbers == 1 && held > 3) {
                // The name took up everything but the unit and the remarks.
                const qsizetype extra = held - 3;
                for (qsizetype k = 1; k <= extra; ++k)
                    pieces[first] += delimiter + pieces[first + k];
                pieces.remove(first + 1, extra);
                held = 3;
            }
            pieces.append(candidate);
            if (numbers == 2) {
                first = pieces.size();
                numbers = 0;
                held = 0;
            } else {
                ++held;
            }
        } else {
            pieces.append(piece.isEmpty() ? QStringLiteral("{}") : piece);
            ++held;
        }
    }
}

bool ListaDodatkow::FromText(const QString& text, const QString& delimiter) {
    Clear();
    QStringList pieces;
    SplitText(text, delimiter, pieces);
    for (qsizetype i = 0; i + 4 < pieces.size(); i += 5) {
        const QString remarks = pieces[i + 2] == QStringLiteral("{}") ? QString() : pieces[i + 2];
        Add(UnescapeDescriptionName(pieces[i]), UnescapeDescriptionName(pieces[i + 1]),
            readPriceOrQuantity(pieces[i + 3]), UnescapeDescriptionName(remarks),
            readPriceOrQuantity(pieces[i + 4]));
    }
    return !Items.empty();
}

void ListaDodatkow::Compact() {
    for (size_t i = 0; i < Items.size();) {
        if (!(Items[i].Ilosc > 0.0f)) {
            Delete(qint32(i));
            continue;
        }
        for (size_t j = i + 1; j < Items.size();) {
            Dodatki& a = Items[i];
            const Dodatki& b = Items[j];
            // A later equal item joins whatever its quantity: one of 0 or
            // less lowers the earlier item. One whose quantity is no number
            // would make the sum no number too, and the earlier item would
            // be dropped with it; it is dropped alone when the walk reaches it.
            const bool same = !std::isnan(b.Ilosc) && b.Cena == a.Cena && b.Uwagi == a.Uwagi &&
                              b.Jm == a.Jm && b.Nazwa == a.Nazwa;
            if (!same) {
                ++j;
                continue;
            }
            a.Ilosc += b.Ilosc;
            a.Value = a.Ilosc * a.Cena;
            Delete(qint32(j));
        }
        ++i;
    }
}

namespace {
constexpr int NameOffset = 0;
constexpr int RemarksOffset = 260;
constexpr int UnitOffset = 520;
constexpr int PriceOffset = 780;
constexpr int QuantityOffset = 784;
} // namespace

void ListaDodatkow::WriteRecords(QByteArray& out) const {
    for (const Dodatki& item : Items) {
        RecordImage record(RecordSize);
        record.putText(NameOffset, item.Nazwa);
        record.putText(RemarksOffset, item.Uwagi);
        record.putText(UnitOffset, item.Jm);
        record.putFloat(PriceOffset, item.Cena);
        record.putFloat(QuantityOffset, item.Ilosc);
        out += record.bytes();
    }
}

ReadStatus ListaDodatkow::ReadRecords(qint32 count, ByteReader& in) {
    Clear();
    if (!in.holds(count, RecordSize))
        return ReadStatus::failure(QStringLiteral("%1 extra-item records of %2 bytes expected, %3 bytes left")
                                       .arg(count)
                                       .arg(RecordSize)
                                       .arg(in.remaining()));
    for (qint32 n = 0; n < count; ++n) {
        QByteArray bytes;
        in.read(RecordSize, bytes);
        const RecordImage record(bytes);
        Add(record.textAt(NameOffset), record.textAt(UnitOffset), record.floatAt(PriceOffset),
            record.textAt(RemarksOffset), record.floatAt(QuantityOffset));
    }
    return {};
}

float ListaDodatkow::TotalValue() const {
    float sum = 0.0f;
    for (const Dodatki& item : Items)
        sum += item.Value;
    return sum;
}
