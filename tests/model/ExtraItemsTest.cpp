/*
 * Checks a list of priced items through editing, merging, fixed-size binary records, a text form
 * separated by "+" and rows written to a table. `describe()` flattens a list into one string, so a
 * single comparison covers the texts, numbers and indexes of all its items. The round trips write
 * a list, read it into another and compare the two strings. The byte helpers build the expected
 * record without using the writer, and `LocaleGuard` fixes the decimal separator that the text
 * form depends on.
 */
#include "Class_dodatki.h"
#include "LocaleGuard.h"
#include "TestPrinters.h"

#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The unit comes before the remarks here, unlike in the binary record. `arg()` prints numbers with
// six significant digits and, without `%L`, always with a point, so 2.6f shows as 2.6 under each
// locale guard.
QString describe(const ListaDodatkow& list) {
    QString out;
    for (const Dodatki& d : list.Items)
        out += QStringLiteral("%1|%2|%3|%4|%5|%6|%7;")
                   .arg(d.Index)
                   .arg(d.Nazwa, d.Jm, d.Uwagi)
                   .arg(double(d.Cena))
                   .arg(double(d.Ilosc))
                   .arg(double(d.Value));
    return out;
}

QByteArray int32le(qint32 v) {
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

// The float's bits are copied into an integer first, so the byte order can be fixed without
// converting the value.
QByteArray float32le(float f) {
    quint32 raw;
    std::memcpy(&raw, &f, 4);
    char b[4];
    qToLittleEndian<quint32>(raw, b);
    return QByteArray(b, 4);
}

// One text field takes 260 bytes: the text filled up with zeros to 256, then its length in bytes
// as a 32-bit number. The text must not be longer than 256 bytes, or the padding can't bring it to
// that size.
QByteArray field(const QByteArray& text) {
    return text + QByteArray(256 - text.size(), '\0') + int32le(qint32(text.size()));
}

} // namespace

TEST(ExtraItems, AddComputesValueAndIndexDeleteRenumbers) {
    ListaDodatkow list;
    // `Add` returns the index of the new item and stores price times quantity as its value, here
    // 2.5 * 4 = 10. `AddSingle` does the same with a quantity of 1.
    EXPECT_EQ(list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QString(), 4.0f), 0);
    EXPECT_EQ(list.AddSingle(QStringLiteral("Transport"), QStringLiteral("usł."), 80.0f, QStringLiteral("x")),
              1);
    EXPECT_EQ(list.Add(QStringLiteral("Zawias"), QStringLiteral("szt."), 3.0f, QString(), 2.0f), 2);
    EXPECT_EQ(list.Items[0].Value, 10.0f);
    EXPECT_EQ(list.Items[1].Ilosc, 1.0f);
    EXPECT_EQ(list.Items[1].Value, 80.0f);
    EXPECT_FLOAT_EQ(list.TotalValue(), 96.0f);

    // With three items the indexes are 0 to 2, so 3 is the first one refused. A refused call
    // leaves the list as it was.
    EXPECT_FALSE(list.Delete(3));
    EXPECT_FALSE(list.Delete(-1));
    EXPECT_TRUE(list.Delete(0));
    // The items that had indexes 1 and 2 move up to 0 and 1, so an index kept from before a
    // deletion no longer names the same item.
    EXPECT_EQ(describe(list), QStringLiteral("0|Transport|usł.|x|80|1|80;1|Zawias|szt.||3|2|6;"));

    ListaDodatkow one;
    one.AddSingle(QStringLiteral("A"), QStringLiteral("szt."), 1.0f, QString());
    EXPECT_FALSE(one.Delete(1));
    EXPECT_TRUE(one.Delete(0));
    EXPECT_EQ(one.Count(), 0);
}

TEST(ExtraItems, CompactMergesEqualItemsAndDropsTheRestOfNonPositiveQuantities) {
    // Every comparison with NaN is false, so a test for "zero or less" doesn't catch it, and
    // adding it to a sum would make the sum NaN as well.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ListaDodatkow list;
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QString(), 1.0f);
    list.Add(QStringLiteral("Zero"), QStringLiteral("szt."), 1.0f, QString(), 0.0f);
    list.Add(QStringLiteral("uchwyt"), QStringLiteral("szt."), 2.5f, QString(), 5.0f); // case differs
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QString(), 3.0f);
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QStringLiteral("czarny"), 1.0f);
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("kpl."), 2.5f, QString(), 1.0f);
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.6f, QString(), 1.0f);
    // Equal to the first item with a quantity that is not positive: it
    // lowers the first item. One whose quantity is no number is dropped.
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QString(), -2.0f);
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 2.5f, QString(), nan);
    list.Add(QStringLiteral("Ujemny"), QStringLiteral("szt."), 1.0f, QString(), -1.0f);

    list.Compact();
    // The first item ends with 1 + 3 - 2 = 2 pieces and a value recomputed as 5. Items merge only
    // when name, unit, remarks and price are all equal, with case counting. Each merged item keeps
    // the place of its first occurrence, and the indexes are given anew.
    EXPECT_EQ(describe(list), QStringLiteral("0|Uchwyt|szt.||2.5|2|5;"
                                             "1|uchwyt|szt.||2.5|5|12.5;"
                                             "2|Uchwyt|szt.|czarny|2.5|1|2.5;"
                                             "3|Uchwyt|kpl.||2.5|1|2.5;"
                                             "4|Uchwyt|szt.||2.6|1|2.6;"));
}

TEST(ExtraItems, RecordIsTheExactByteImage) {
    ListaDodatkow list;
    list.Add(QStringLiteral("Zawias puszkowy"), QStringLiteral("szt."), 12.5f, QStringLiteral("Blum ćma"),
             4.0f);

    QByteArray bytes;
    list.WriteRecords(bytes);
    // Three text fields of 260 bytes and two floats of 4 bytes make 788.
    ASSERT_EQ(bytes.size(), 788);

    // Offsets: name 0 (+count 256), remarks 260 (+516), unit 520 (+776),
    // price 780, quantity 784. Remarks come before the unit.
    QByteArray expected;
    expected += field("Zawias puszkowy");
    // The remarks are encoded before they are measured, so the stored length counts code page
    // bytes: "Blum ćma" takes 8, with ć as the single byte E6.
    expected += field(Codepage::encode(QStringLiteral("Blum ćma")));
    expected += field("szt.");
    expected += float32le(12.5f);
    expected += float32le(4.0f);
    ASSERT_EQ(expected.size(), 788);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(bytes.mid(256, 4), int32le(15));
    EXPECT_EQ(bytes.mid(260, 8), QByteArray("Blum \xe6ma"));
    EXPECT_EQ(bytes.mid(516, 4), int32le(8));
    EXPECT_EQ(bytes.mid(520, 4), QByteArray("szt."));
    // 12.5 is 41480000 in hex and 4 is 40800000, both stored with the lowest byte first. The
    // length is passed explicitly because a byte array built from the literal alone would stop at
    // the first zero byte.
    EXPECT_EQ(bytes.mid(780, 4), QByteArray("\x00\x00\x48\x41", 4));
    EXPECT_EQ(bytes.mid(784, 4), QByteArray("\x00\x00\x80\x40", 4));

    ListaDodatkow back;
    ByteReader in(bytes);
    // The record holds no item count, so the caller has to say how many items to read.
    ASSERT_TRUE(back.ReadRecords(1, in));
    EXPECT_EQ(describe(back), describe(list));
    EXPECT_EQ(in.remaining(), 0);
    QByteArray again;
    back.WriteRecords(again);
    EXPECT_EQ(again, bytes);
}

TEST(ExtraItems, LongTextsKeepTheirFirst255BytesAndCountsAreClamped) {
    ListaDodatkow list;
    // ż is one byte in the code page, so 300 letters are 300 bytes. The field keeps 255 of them
    // and its last byte stays zero.
    list.Add(QString(300, u'ż'), QStringLiteral("mb."), 1.0f, QString(), 2.0f);
    QByteArray bytes;
    list.WriteRecords(bytes);
    EXPECT_EQ(bytes.mid(256, 4), int32le(255));
    EXPECT_EQ(bytes.at(255), '\0');

    ListaDodatkow back;
    ByteReader in(bytes);
    ASSERT_TRUE(back.ReadRecords(1, in));
    EXPECT_EQ(back.Items[0].Nazwa, QString(255, u'ż'));

    // A stored count above the 255 bytes a field is written with reads as
    // 255, so that the record writes back as it was read; a negative count
    // reads as nothing.
    bytes.replace(256, 4, int32le(1000));
    // The second field starts at 260 and its length stands 256 bytes further on, at 516. Real
    // letters are put into that field next, so the empty remarks below can only come from the
    // negative length.
    bytes.replace(256 + 260, 4, int32le(-5));
    bytes.replace(260, 3, "abc");
    ByteReader damaged(bytes);
    ASSERT_TRUE(back.ReadRecords(1, damaged));
    EXPECT_EQ(back.Items[0].Nazwa.size(), 255);
    EXPECT_EQ(back.Items[0].Uwagi, QString());
    QByteArray written;
    back.WriteRecords(written);
    ListaDodatkow again;
    ByteReader rewritten(written);
    ASSERT_TRUE(again.ReadRecords(1, rewritten));
    EXPECT_EQ(describe(again), describe(back));
}

TEST(ExtraItems, ShortStreamAddsNothingAndIsReported) {
    ListaDodatkow list;
    list.Add(QStringLiteral("A"), QStringLiteral("szt."), 1.0f, QString(), 1.0f);
    list.Add(QStringLiteral("B"), QStringLiteral("szt."), 1.0f, QString(), 1.0f);
    QByteArray bytes;
    list.WriteRecords(bytes);

    ListaDodatkow back;
    // The old item must be gone even after a read of zero records, which shows that reading
    // replaces the list and doesn't append to it.
    back.Add(QStringLiteral("old"), QString(), 0.0f, QString(), 1.0f);
    ByteReader zero(bytes);
    EXPECT_TRUE(back.ReadRecords(0, zero));
    EXPECT_EQ(back.Count(), 0);

    // The stream holds two records, so three are too many. The largest count times 788 doesn't fit
    // in 32 bits, so a size check in that width would wrap round.
    for (const qint32 count : {3, -1, std::numeric_limits<qint32>::max()}) {
        ByteReader in(bytes);
        const ReadStatus status = back.ReadRecords(count, in);
        EXPECT_FALSE(status) << count;
        EXPECT_FALSE(status.detail.isEmpty());
        EXPECT_EQ(back.Count(), 0) << count;
    }
    // The first record is whole and the second breaks off after 100 bytes. The list still ends up
    // empty: a failed read doesn't leave part of the items behind.
    ByteReader cut(bytes.left(788 + 100));
    EXPECT_FALSE(back.ReadRecords(2, cut));
    EXPECT_EQ(back.Count(), 0);
}

TEST(ExtraItems, GeneralNumberFormatInCommaAndPointLocales) {
    struct Case {
        double value;
        const char* comma;
        const char* point;
    };
    // Six significant digits are kept and trailing zeros dropped. 999999 stays plain, but 999999.5
    // rounds up to a million and switches to an exponent. At the small end 0.00001 is still plain
    // while 0.0000015 is not.
    const Case cases[] = {
        {12.5, "12,5", "12.5"},
        {4, "4", "4"},
        {0, "0", "0"},
        {-3.25, "-3,25", "-3.25"},
        {100, "100", "100"},
        {0.1f, "0,1", "0.1"}, // a float's binary tail is rounded away
        {2.9f, "2,9", "2.9"},
        {1.0 / 3.0, "0,333333", "0.333333"},
        {123456.7, "123457", "123457"},
        {999999, "999999", "999999"},
        {999999.5, "1E+06", "1E+06"},
        {1234567, "1,23457E+06", "1.23457E+06"},
        {-1234567, "-1,23457E+06", "-1.23457E+06"},
        {0.00001, "0,00001", "0.00001"},
        {0.000012345, "0,000012345", "0.000012345"},
        {0.0000015, "1,5E-06", "1.5E-06"},
        {1e-20, "1E-20", "1E-20"},
        {1.5e123, "1,5E+123", "1.5E+123"},
    };
    for (const bool comma : {true, false}) {
        LocaleGuard guard(comma ? LocaleGuard::comma() : LocaleGuard::point());
        for (const Case& c : cases)
            EXPECT_EQ(FormatGeneralNumber(c.value), QString::fromLatin1(comma ? c.comma : c.point))
                << c.value << (comma ? " comma" : " point");
    }
}

TEST(ExtraItems, TextFormWritesUnitBeforeRemarks) {
    ListaDodatkow list;
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 12.5f, QString(), 4.0f);
    list.Add(QStringLiteral("Listwa"), QStringLiteral("mb."), 7.0f, QStringLiteral("dąb"), 2.5f);
    {
        LocaleGuard guard(LocaleGuard::comma());
        // Each piece is followed by "+", the last one too, so empty remarks show up as two plus
        // signs in a row.
        EXPECT_EQ(list.ToText(), QStringLiteral("Uchwyt+szt.++12,5+4+Listwa+mb.+dąb+7+2,5+"));
    }
    {
        LocaleGuard guard(LocaleGuard::point());
        EXPECT_EQ(list.ToText(), QStringLiteral("Uchwyt+szt.++12.5+4+Listwa+mb.+dąb+7+2.5+"));
    }
    EXPECT_EQ(ListaDodatkow().ToText(), QString());

    ListaDodatkow big;
    big.Add(QStringLiteral("Linia"), QStringLiteral("kpl."), 1234567.0f, QString(), 0.000001f);
    LocaleGuard guard(LocaleGuard::comma());
    // The exponent loses its plus sign, which would otherwise read as a separator: 1,23457E+06
    // becomes 1,23457E06. A minus sign does no harm and stays.
    EXPECT_EQ(big.ToText(), QStringLiteral("Linia+kpl.++1,23457E06+1E-06+"));
}

TEST(ExtraItems, TextFormRoundTripsPlusInNamesAndEmptyRemarks) {
    for (const bool comma : {true, false}) {
        LocaleGuard guard(comma ? LocaleGuard::comma() : LocaleGuard::point());
        ListaDodatkow list;
        list.Add(QStringLiteral("Płyta+HDF"), QStringLiteral("szt."), 12.5f, QString(), 4.0f);
        list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 0.75f, QStringLiteral("chrom"), 10.0f);
        list.Add(QStringLiteral("A+B+C"), QStringLiteral("kpl."), 1234567.0f, QStringLiteral("uwagi"), 1.0f);
        list.Add(QStringLiteral("Okleina"), QStringLiteral("mb."), 1.5f, QString(), 2.25f);

        ListaDodatkow back;
        ASSERT_TRUE(back.FromText(list.ToText(), QStringLiteral("+")));
        // 1234567 is written as 1,23457E06 (no "+" inside a piece) and comes
        // back with its six significant digits.
        list.Items[2].Cena = 1234570.0f;
        list.Items[2].Value = 1234570.0f;
        EXPECT_EQ(describe(back), describe(list)) << (comma ? "comma" : "point");
    }
}

TEST(ExtraItems, TextFormKeepsPlusInsideEveryText) {
    LocaleGuard guard(LocaleGuard::comma());
    ListaDodatkow list;
    list.Add(QStringLiteral("Płyta+HDF"), QStringLiteral("m+2"), 12.5f, QStringLiteral("a+b"), 4.0f);
    list.Add(QStringLiteral("+"), QStringLiteral("szt."), 1.0f, QStringLiteral("++"), 2.0f);
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 0.75f, QString(), 10.0f);
    const QString text = list.ToText();
    // A plus inside a text is replaced by a marker that has no plus in it, so each "+" that is
    // left separates two pieces.
    EXPECT_EQ(text, QStringLiteral("Płyta!-esc-!plus!HDF+m!-esc-!plus!2+a!-esc-!plus!b+12,5+4+"
                                   "!-esc-!plus!+szt.+!-esc-!plus!!-esc-!plus!+1+2+"
                                   "Uchwyt+szt.++0,75+10+"));
    ListaDodatkow back;
    ASSERT_TRUE(back.FromText(text, QStringLiteral("+")));
    EXPECT_EQ(describe(back), describe(list));

    // Texts written before the escape was used still read as they did.
    ASSERT_TRUE(back.FromText(QStringLiteral("Płyta+HDF+szt.++12,5+4+"), QStringLiteral("+")));
    EXPECT_EQ(describe(back), QStringLiteral("0|Płyta+HDF|szt.||12.5|4|50;"));
}

TEST(ExtraItems, TextFormQuirksOfTheReader) {
    LocaleGuard guard(LocaleGuard::comma());
    ListaDodatkow list;

    // A text written with points reads in a comma locale too.
    ASSERT_TRUE(list.FromText(QStringLiteral("Uchwyt+szt.++12.5+4+"), QStringLiteral("+")));
    EXPECT_EQ(describe(list), QStringLiteral("0|Uchwyt|szt.||12.5|4|50;"));

    // An empty name or unit comes back as "{}"; empty remarks come back empty.
    ASSERT_TRUE(list.FromText(QStringLiteral("+++1+2+"), QStringLiteral("+")));
    EXPECT_EQ(describe(list), QStringLiteral("0|{}|{}||1|2|2;"));

    // Four pieces make no item.
    EXPECT_FALSE(list.FromText(QStringLiteral("Uchwyt+szt.++12,5+"), QStringLiteral("+")));
    EXPECT_EQ(list.Count(), 0);
    // An incomplete last item is ignored; the text without a final "+" still
    // gives its last piece.
    ASSERT_TRUE(list.FromText(QStringLiteral("A+szt.++1+2+B+szt."), QStringLiteral("+")));
    EXPECT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.FromText(QStringLiteral("A+szt.++1+2"), QStringLiteral("+")));
    EXPECT_EQ(describe(list), QStringLiteral("0|A|szt.||1|2|2;"));

    // A unit that reads as a number is taken for the price; the rest is out
    // of step.
    QStringList pieces;
    ListaDodatkow::SplitText(QStringLiteral("Blat+2+uwagi+10+3+"), QStringLiteral("+"), pieces);
    EXPECT_EQ(pieces, (QStringList{QStringLiteral("Blat"), QStringLiteral("2"), QStringLiteral("uwagi"),
                                   QStringLiteral("10"), QStringLiteral("3")}));
    ASSERT_TRUE(list.FromText(QStringLiteral("Blat+2+uwagi+10+3+"), QStringLiteral("+")));
    // Exactly five pieces are taken by position: the unit stays "2" although it looks like a
    // number, and the value is 10 * 3 = 30. Remarks that look like a number keep their place in
    // the same way.
    EXPECT_EQ(describe(list), QStringLiteral("0|Blat|2|uwagi|10|3|30;"));
    ASSERT_TRUE(list.FromText(QStringLiteral("Blat+2+uwagi+10+3+"), QStringLiteral("+")));
    ASSERT_TRUE(list.FromText(QStringLiteral("Blat+szt.+2+10+3+"), QStringLiteral("+")));
    EXPECT_EQ(describe(list), QStringLiteral("0|Blat|szt.|2|10|3|30;"));
}

namespace {

// Records what a writer does to a table, as one line per call.
class RecordingExtrasTable : public TExtrasStockTable {
public:
    bool open = true;
    int failAtPost = -1; // the post that raises, counted from 0
    QStringList calls;

    bool IsOpen() const override { return open; }
    bool HasField(const QString&) const override { return true; }
    void BeginTransaction() override { calls << QStringLiteral("begin"); }
    void CommitTransaction() override { calls << QStringLiteral("commit"); }
    void RollbackTransaction() noexcept override { calls << QStringLiteral("rollback"); }
    void Insert() override { calls << QStringLiteral("insert"); }
    // The three setters log their values in different forms, quoted, `int` or `float`, so the
    // expected text also checks which setter was used for each field.
    void SetText(const QString& f, const QString& v) override {
        calls << f + QStringLiteral("=\"") + v + u'"';
    }
    void SetInteger(const QString& f, int32_t v) override {
        calls << f + QStringLiteral("=int ") + QString::number(v);
    }
    void SetFloat(const QString& f, double v) override {
        calls << f + QStringLiteral("=float ") + QString::number(v);
    }
    void Post() override {
        // The counter moves on before the throw, and the failing call isn't logged. With -1 the
        // comparison never holds and no post fails.
        if (posts++ == failAtPost) throw TStockTableError(QStringLiteral("post failed"));
        calls << QStringLiteral("post");
    }

private:
    int posts = 0;
};

} // namespace

TEST(ExtraItems, WriteToDataSetAppendsOneRowPerItemInOneTransaction) {
    ListaDodatkow list;
    list.Add(QStringLiteral("Uchwyt"), QStringLiteral("szt."), 12.5f, QStringLiteral("chrom"), 2.9f);
    list.Add(QStringLiteral("Listwa"), QStringLiteral("mb."), 3.0f, QString(), -0.5f);

    RecordingExtrasTable table;
    EXPECT_TRUE(list.WriteToDataSet(table));
    // Quantities go out as integers cut towards zero: 2.9 becomes 2 and -0.5 becomes 0. Prices
    // stay floating point. One begin and one commit enclose both rows.
    EXPECT_EQ(table.calls.join(u'\n'),
              QStringLiteral("begin\n"
                             "insert\nNazwa=\"Uchwyt\"\nJm=\"szt.\"\nUwagi=\"chrom\"\n"
                             "Cena=float 12.5\nIlosc=int 2\npost\n"
                             "insert\nNazwa=\"Listwa\"\nJm=\"mb.\"\nUwagi=\"\"\n"
                             "Cena=float 3\nIlosc=int 0\npost\n"
                             "commit"));

    // A closed table is refused before the transaction starts, so not a single call reaches it.
    RecordingExtrasTable closed;
    closed.open = false;
    EXPECT_FALSE(list.WriteToDataSet(closed));
    EXPECT_TRUE(closed.calls.isEmpty());

    RecordingExtrasTable failing;
    // Counted from 0, this is the second item's post. The first row has already been posted by
    // then, so only the rollback can undo it. The exception still reaches the caller afterwards.
    failing.failAtPost = 1;
    EXPECT_THROW(list.WriteToDataSet(failing), TStockTableError);
    EXPECT_EQ(failing.calls.last(), QStringLiteral("rollback"));
    EXPECT_FALSE(failing.calls.contains(QStringLiteral("commit")));
}
