/*
 * Pins down the byte image of part and board records and how such images are read back. Expected
 * images are put together with int32le, slot and bytes, independently of WriteRecord, compared
 * byte for byte, then read through a ByteReader and written again. Parts go through
 * LoadFromStream, which chooses between 2100-byte and 800-byte records by the header in front of
 * them; sheets go through ReadRecords, which takes 800-byte records without a header. The later
 * tests feed shortened or altered bytes and check both the returned ReadStatus and what is left in
 * the list.
 */
#include "PartListFile.h"
#include "Class_arkusze.h"
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "TestPrinters.h"

#include "platform/Codepage.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <limits>

namespace {

// Fixes the byte order whatever the host uses: 3 becomes 03 00 00 00. The explicit length keeps
// the zero bytes, at which a plain char pointer would end.
QByteArray int32le(qint32 v) {
    char b[4];
    qToLittleEndian<qint32>(v, b);
    return QByteArray(b, 4);
}

// A text field is 256 bytes filled up with zeros, then the number of bytes in use: 260 in all. A
// text of more than 256 bytes would shift the fields behind it.
QByteArray slot(const QByteArray& text) {
    return text + QByteArray(256 - text.size(), '\0') + int32le(qint32(text.size()));
}

// Encoding comes first because the count is in codepage bytes, one for each letter: "Płyta
// wiórowa" counts 13, where UTF-8 would need 15.
QByteArray slot(const QString& text) {
    return slot(Codepage::encode(text));
}

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out += static_cast<char>(v);
    return out;
}

// The eight texts all differ, so two fields written in the wrong order change the image. SetSize
// gives the finished size and has to come before SetOversize, which then moves the cutting size
// away from it.
formatka samplePart() {
    formatka p;
    p.Name = QStringLiteral("Bok lewy");
    p.Material = QStringLiteral("Dąb sonoma");
    p.EdgeText = QStringLiteral("PCV 2|ABS|PCV 1|ABS");
    p.Customer2 = QStringLiteral("Nowak");
    p.Customer1 = QStringLiteral("Jan");
    p.Designer = QStringLiteral("Żaneta");
    p.DesignerNote = QStringLiteral("tel. 600");
    p.OrderNumber = QStringLiteral("ZL/7/2026");
    p.SetSize(597, 412);
    p.SetOversize(2, 2, 0, 0); // cutting size differs; the record keeps the finished size
    p.Quantity = 3;
    p.Grain = 2;
    p.EdgeL = 1;
    p.EdgeP = 0;
    p.EdgeG = 2; // any non-zero flag is written as 1
    p.EdgeD = 0;
    p.Active = 0;
    return p;
}

// What the part list keeps of a part read back from a record.
QString describe(const formatka& p) {
    // Each arg call fills the lowest markers still left, so the calls must follow the numbering up
    // to %23. The flags are printed in the order l, p, g, d but the edge kinds as l, g, p, d.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|net %9x%10 cut %11x%12 q%13 g%14 e%15%16%17%18 a%19 "
                          "kinds %20,%21,%22,%23")
        .arg(p.Name, p.Material, p.EdgeText, p.Customer2, p.Customer1, p.Designer, p.DesignerNote,
             p.OrderNumber)
        .arg(p.NetWidth)
        .arg(p.NetLength)
        .arg(p.Width)
        .arg(p.Length)
        .arg(p.Quantity)
        .arg(p.Grain)
        .arg(p.EdgeL)
        .arg(p.EdgeP)
        .arg(p.EdgeG)
        .arg(p.EdgeD)
        .arg(p.Active)
        .arg(p.EdgeKindL, p.EdgeKindG, p.EdgeKindP, p.EdgeKindD);
}

// Something that stands before the part-list header in a project file.
const QByteArray Prefix("PROJ");

} // namespace

TEST(PartListFile, PartRecordIsTheExactByteImage) {
    const formatka part = samplePart();
    QByteArray out;
    WriteRecord(part, out);
    // Eight texts of 260 bytes make 2080, three integers add 12, and the flags with their padding
    // add 8.
    ASSERT_EQ(out.size(), 2100);

    QByteArray expected;
    expected += slot(QStringLiteral("Bok lewy"));            // 0, count at 256
    expected += slot(QStringLiteral("Dąb sonoma"));          // 260, count at 516
    expected += slot(QStringLiteral("PCV 2|ABS|PCV 1|ABS")); // 520, count at 776
    expected += slot(QStringLiteral("Nowak"));               // 780: Customer2 first
    expected += slot(QStringLiteral("Jan"));                 // 1040: then Customer1
    expected += slot(QStringLiteral("Żaneta"));              // 1300
    expected += slot(QStringLiteral("tel. 600"));            // 1560
    expected += slot(QStringLiteral("ZL/7/2026"));           // 1820
    expected += int32le(597);                                // 2080 finished width
    expected += int32le(412);                                // 2084 finished length
    expected += int32le(3);                                  // 2088
    expected += bytes({2, 1, 0, 1, 0, 0, 0, 0});             // 2092 grain, l p g d, active, padding
    ASSERT_EQ(expected.size(), 2100);
    EXPECT_EQ(out, expected);

    // The comparison above only says that the images differ; these checks at fixed offsets show
    // which field is at fault.
    EXPECT_EQ(out.mid(256, 4), int32le(8));
    // The literal is split after b9 because a hex escape takes in all hex digits that follow, and
    // the b of the name is one.
    EXPECT_EQ(out.mid(260, 10), QByteArray("D\xb9"
                                           "b sonoma"));
    EXPECT_EQ(out.mid(780, 5), QByteArray("Nowak"));
    EXPECT_EQ(out.mid(1036, 4), int32le(5));
    EXPECT_EQ(out.mid(1040, 3), QByteArray("Jan"));
    EXPECT_EQ(out.mid(1296, 4), int32le(3));
    EXPECT_EQ(out.mid(1300, 6), QByteArray("\xaf"
                                           "aneta"));
    EXPECT_EQ(out.mid(2076, 4), int32le(9));
    // 2093 is side l and 2095 side g, whose 2 in the sample has become 1. 2097 is the active flag.
    EXPECT_EQ(out.at(2093), 1);
    EXPECT_EQ(out.at(2095), 1);
    EXPECT_EQ(out.at(2097), 0);

    // Read back behind a header and written again: the same bytes.
    QByteArray file = Prefix;
    PartListFile::WriteHeader(file);
    file += out;
    ListaFormatek list;
    ByteReader in(file);
    ASSERT_TRUE(in.seek(Prefix.size()));
    // Header and records carry no record count, so the caller has to supply it.
    ASSERT_TRUE(LoadFromStream(list, 1, in, true, false));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(in.remaining(), 0);
    const formatka& back = list.Parts[0];
    // The cutting size equals the finished size here because the record has no field for the
    // oversize. The edge text is split at the bars: the first piece goes to side l and the third
    // to side p.
    EXPECT_EQ(describe(back),
              QStringLiteral("Bok lewy|Dąb sonoma|PCV 2|ABS|PCV 1|ABS|Nowak|Jan|Żaneta|tel. 600|"
                             "ZL/7/2026|net 597x412 cut 597x412 q3 g2 e1010 a0 "
                             "kinds PCV 2,ABS,PCV 1,ABS"));
    QByteArray again;
    WriteRecord(back, again);
    EXPECT_EQ(again, out);
}

TEST(PartListFile, BoardRecordIsTheExactByteImage) {
    ListaArkuszy sheets;
    sheets.Add(QStringLiteral("Płyta wiórowa"), 2800, 2070, 5, 1, QStringLiteral("Biały"), true, true);
    arkusz& sheet = sheets.Sheets[0];
    // Margins reduce the usable size, but the record keeps the full size and has no field for the
    // margins.
    sheet.SetMargins(10, 10, 15, 15);
    sheet.EdgeText = QStringLiteral("x");
    sheet.EdgeP = 1;
    sheet.EdgeD = 3;

    QByteArray out;
    WriteRecord(sheet, out);
    // Three texts of 260 bytes make 780, then 12 bytes of integers and 8 of flags and padding.
    ASSERT_EQ(out.size(), 800);
    QByteArray expected;
    expected += slot(QStringLiteral("Płyta wiórowa")); // 0
    expected += slot(QStringLiteral("Biały"));         // 260
    expected += slot(QStringLiteral("x"));             // 520
    expected += int32le(2800);                         // 780 full width, not the usable one
    expected += int32le(2070);                         // 784
    expected += int32le(5);                            // 788
    expected += bytes({1, 0, 1, 0, 1, 1, 0, 0});       // 792 grain, l p g d, active, padding
    ASSERT_EQ(expected.size(), 800);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(out.mid(256, 4), int32le(13));
    EXPECT_EQ(out.mid(780, 4), int32le(2800));
    EXPECT_EQ(out.at(797), 1);

    // Read back: a factory sheet without margins; edge flags and edge text
    // are not read, and the list's run settings are reset.
    ListaArkuszy back;
    // Mode, kerf and an old sheet are set to something other than what is expected below, so that
    // the checks can tell a reset from a list that already was in that state.
    back.CuttingMode = 3;
    back.Kerf = 4.0f;
    back.Add(QStringLiteral("old"), 1, 1, 1, 0, QString(), true, false);
    ByteReader in(out);
    ASSERT_TRUE(ReadRecords(back, 1, in));
    ASSERT_EQ(back.Count(), 1);
    // Reading replaces the sheets and puts mode and kerf back to 1, so a caller with settings of
    // its own has to apply them after the read.
    EXPECT_EQ(back.CuttingMode, 1);
    EXPECT_EQ(back.Kerf, 1.0f);
    const arkusz& s = back.Sheets[0];
    EXPECT_EQ(s.Name, QStringLiteral("Płyta wiórowa"));
    EXPECT_EQ(s.Material, QStringLiteral("Biały"));
    EXPECT_EQ(s.Width, 2800);
    EXPECT_EQ(s.Length, 2070);
    EXPECT_EQ(s.NetWidth, 2800);
    EXPECT_EQ(s.NetLength, 2070);
    EXPECT_EQ(s.MarginL + s.MarginP + s.MarginG + s.MarginD, 0);
    EXPECT_EQ(s.Quantity, 5);
    EXPECT_EQ(s.Grain, 1);
    EXPECT_EQ(s.Active, 1);
    // No byte of the record holds the offcut flag, so it is 0 after reading whatever the sheet
    // had.
    EXPECT_EQ(s.IsOffcut, 0);
    EXPECT_EQ(s.EdgeP + s.EdgeD, 0);
    EXPECT_EQ(s.Index, 0);

    QByteArray again;
    WriteRecord(s, again);
    // The second image differs from the first just where reading drops data: the edge text field
    // at 520 and the flags of p at 794 and d at 796.
    QByteArray unchanged = expected;
    unchanged.replace(520, 260, slot(QByteArray()));
    unchanged[794] = 0;
    unchanged[796] = 0;
    EXPECT_EQ(again, unchanged);

    // An inactive sheet stays inactive.
    sheet.Active = 0;
    QByteArray inactive;
    WriteRecord(sheet, inactive);
    ByteReader in2(inactive);
    ASSERT_TRUE(ReadRecords(back, 1, in2));
    EXPECT_EQ(back.Sheets[0].Active, 0);
}

TEST(PartListFile, HeaderIsRecognisedOnlyBehindOtherBytes) {
    ListaFormatek parts;
    parts.AddPart(QStringLiteral("A"), 600, 400, 2, 1, true, false, false, false, QStringLiteral("MDF"),
                  QStringLiteral("PCV"), 0, 0);
    parts.AddPart(QStringLiteral("B"), 300, 200, 1, 0, false, false, false, true, QStringLiteral("MDF"),
                  QStringLiteral("PCV"), 0, 0);
    QByteArray wide;
    for (const formatka& p : parts.Parts)
        WriteRecord(p, wide);
    // Format 100 keeps parts in board records, so the same two parts are built once in each record
    // size and the cases can share one set of expectations.
    ListaArkuszy boards;
    boards.Add(QStringLiteral("A"), 600, 400, 2, 1, QStringLiteral("MDF"), true, false);
    boards.Add(QStringLiteral("B"), 300, 200, 1, 0, QStringLiteral("MDF"), true, false);
    for (arkusz& b : boards.Sheets)
        b.EdgeText = QStringLiteral("PCV");
    boards.Sheets[0].EdgeL = 1;
    boards.Sheets[1].EdgeD = 1;
    QByteArray narrow;
    for (const arkusz& b : boards.Sheets)
        WriteRecord(b, narrow);

    auto header = [](qint32 version) { return QByteArray(PartListFile::Magic) + int32le(version); };
    struct Case {
        const char* name;
        QByteArray prefix;
        QByteArray body;
        bool noHeader;
        qsizetype consumed; // bytes read behind the prefix
    };
    // The version picks the record size: 101 and up mean 2100 bytes, 100 and down 800, which also
    // settles unknown versions. The header takes 14 bytes of magic and 4 of version, so two
    // records end at 18 + 4200 or 18 + 1600.
    const Case cases[] = {
        {"magic and 102 behind other bytes", Prefix, header(102) + wide, false, 18 + 4200},
        {"version 101", Prefix, header(101) + wide, false, 18 + 4200},
        {"an unknown newer version", Prefix, header(5000) + wide, false, 18 + 4200},
        {"version 100", Prefix, header(100) + narrow, false, 18 + 1600},
        {"an unknown older version", Prefix, header(7) + narrow, false, 18 + 1600},
        {"no magic: format 100", Prefix, narrow, false, 1600},
        {"magic in other letter case", Prefix, QByteArray("tarnikSaveFile") + narrow.mid(14), false, 1600},
        {"no header expected", QByteArray(), wide, true, 4200},
    };
    for (const Case& c : cases) {
        ListaFormatek list;
        ByteReader in(c.prefix + c.body);
        ASSERT_TRUE(in.seek(c.prefix.size()));
        ASSERT_TRUE(LoadFromStream(list, 2, in, true, c.noHeader)) << c.name;
        EXPECT_EQ(in.position(), c.prefix.size() + c.consumed) << c.name;
        // Here the 14 letters overwrite the start of the first name while its count still says 1,
        // so the name is "t" and not "A". This case is about the position alone.
        if (QByteArray(c.name) == "magic in other letter case") continue;
        ASSERT_EQ(list.Count(), 2) << c.name;
        EXPECT_EQ(list.Parts[0].Name, QStringLiteral("A")) << c.name;
        EXPECT_EQ(list.Parts[0].Width, 600) << c.name;
        EXPECT_EQ(list.Parts[0].Length, 400) << c.name;
        EXPECT_EQ(list.Parts[0].Quantity, 2) << c.name;
        EXPECT_EQ(list.Parts[0].Grain, 1) << c.name;
        // Edge flags and edge text of a board record are kept when it is read as a part, unlike in
        // ReadRecords, which drops them for sheets.
        EXPECT_EQ(list.Parts[0].EdgeL, 1) << c.name;
        EXPECT_EQ(list.Parts[1].EdgeD, 1) << c.name;
        EXPECT_EQ(list.Parts[1].Index, 1) << c.name;
        EXPECT_EQ(list.Parts[0].EdgeKindD, QStringLiteral("PCV")) << c.name;
    }

    // At the start of a stream the magic is not a header: the bytes are
    // taken as an 800-byte record whose name begins with the magic.
    QByteArray atStart = header(102) + wide;
    ListaFormatek list;
    ByteReader in(atStart);
    ASSERT_TRUE(LoadFromStream(list, 1, in, true, false));
    EXPECT_EQ(in.position(), 800);

    // With noHeader the magic is the start of the first 2100-byte record.
    QByteArray named = wide;
    // Magic is as long as the 14 bytes it replaces, so the offsets hold. The count at 256 has to
    // be raised too, or the name would still be read as one letter.
    named.replace(0, 14, PartListFile::Magic);
    named.replace(256, 4, int32le(14));
    ByteReader in2(Prefix + named);
    ASSERT_TRUE(in2.seek(Prefix.size()));
    ASSERT_TRUE(LoadFromStream(list, 1, in2, true, true));
    EXPECT_EQ(list.Parts[0].Name, QStringLiteral("TarnikSaveFile"));
    EXPECT_EQ(in2.position(), Prefix.size() + 2100);
}

TEST(PartListFile, FieldsAreCutClampedAndNormalised) {
    formatka p;
    p.Name = QString(300, u'x');
    p.EdgeText = QStringLiteral("PCV");
    p.SetSize(500, 300);
    p.Quantity = 1;
    p.Grain = 7;
    QByteArray out;
    WriteRecord(p, out);
    // The text is cut to 255 bytes although the field has 256, so a zero byte remains at the end.
    EXPECT_EQ(out.mid(256, 4), int32le(255));
    EXPECT_EQ(out.at(255), '\0');
    // Writing passes an out-of-range grain through unchanged; it is reading that turns it into 0
    // below.
    EXPECT_EQ(out.at(2092), 7);

    out.replace(516, 4, int32le(4000)); // material count above the field
    out.replace(1036, 4, int32le(-3));  // Customer2 count below zero
    ListaFormatek list;
    ByteReader in(out);
    // noHeader must be true: this stream has nothing in front of the record, and without the flag
    // it would be read as an 800-byte record.
    ASSERT_TRUE(LoadFromStream(list, 1, in, true, true));
    const formatka& back = list.Parts[0];
    EXPECT_EQ(back.Name, QString(255, u'x'));
    // The count of 4000 is lowered to 255. The material was empty, so the field holds zeros and
    // the text becomes 255 zero characters. The count of -3 gives an empty text.
    EXPECT_EQ(back.Material, QString(255, QChar(u'\0')));
    EXPECT_EQ(back.Customer2, QString());
    EXPECT_EQ(back.Grain, 0);
    // A single edge text without bars is spread over all four sides.
    EXPECT_EQ(back.EdgeText, QStringLiteral("PCV|PCV|PCV|PCV"));
    EXPECT_EQ(back.EdgeKindL + back.EdgeKindP + back.EdgeKindG + back.EdgeKindD,
              QStringLiteral("PCVPCVPCVPCV"));
}

TEST(PartListFile, ShortOrDamagedStreamAddsNothingAndIsReported) {
    ListaFormatek parts;
    parts.AddPartSimple(QStringLiteral("A"), 600, 400, 1);
    parts.AddPartSimple(QStringLiteral("B"), 300, 200, 1);
    QByteArray body = Prefix;
    PartListFile::WriteHeader(body);
    for (const formatka& p : parts.Parts)
        WriteRecord(p, body);

    struct Case {
        const char* name;
        QByteArray data;
        qint32 count;
        bool clearFirst;
    };
    // The largest count asks for 2147483647 x 2100 bytes, a product that would wrap around in 32
    // bits, so it also tests how the needed length is reckoned.
    const Case cases[] = {
        {"second record cut short", body.left(body.size() - 1), 2, false},
        {"one record more than the stream holds", body, 3, false},
        {"count beyond any file", body, std::numeric_limits<qint32>::max(), true},
        {"negative count", body, -1, false},
        {"header without its version", Prefix + QByteArray(PartListFile::Magic) + QByteArray(2, '\0'), 1,
         false},
    };
    for (const Case& c : cases) {
        ListaFormatek list;
        list.AddPartSimple(QStringLiteral("kept"), 100, 100, 1);
        ByteReader in(c.data);
        ASSERT_TRUE(in.seek(Prefix.size()));
        const ReadStatus status = LoadFromStream(list, c.count, in, c.clearFirst, false);
        EXPECT_FALSE(status) << c.name;
        EXPECT_FALSE(status.detail.isEmpty()) << c.name;
        // Loading adds all records or none: in the first case the first record is whole and is
        // still not kept. Clearing does not depend on success, so with clearFirst the old entry is
        // gone even though the load failed.
        EXPECT_EQ(list.Count(), c.clearFirst ? 0 : 1) << c.name;
    }

    ListaArkuszy sheets;
    sheets.Add(QStringLiteral("S"), 2800, 2070, 1, 0, QString(), true, false);
    QByteArray board;
    // Written before the loop because ReadRecords empties the sheet list, also when it then fails.
    // It has no clearFirst to choose otherwise.
    WriteRecord(sheets.Sheets[0], board);
    for (const qint32 count : {2, -1}) {
        ByteReader in(board);
        const ReadStatus status = ReadRecords(sheets, count, in);
        EXPECT_FALSE(status) << count;
        EXPECT_EQ(sheets.Count(), 0) << count;
    }
    ByteReader empty{QByteArray()};
    // Zero records need no bytes, so an empty stream is a success here.
    EXPECT_TRUE(ReadRecords(sheets, 0, empty));
}

TEST(PartListFile, AFullTextFieldReadsAsItIsWrittenBack) {
    // A field whose count claims all 256 bytes: read, it keeps the 255 bytes
    // a field is written with, and writing it back gives that exactly.
    QByteArray record = QByteArray(256, 'a') + int32le(256) + slot(QStringLiteral("Biały")) +
                        slot(QByteArray()) + int32le(2800) + int32le(2070) + int32le(1) +
                        bytes({0, 0, 0, 0, 0, 1, 0, 0});
    // The record has no edge text and no edge flags. Reading a sheet drops both, and the final
    // comparison would then fail for a reason that has nothing to do with the name.
    ASSERT_EQ(record.size(), PartListFile::BoardRecordSize);
    ListaArkuszy sheets;
    ByteReader in(record);
    ASSERT_TRUE(ReadRecords(sheets, 1, in));
    EXPECT_EQ(sheets.Sheets[0].Name, QString(255, u'a'));
    QByteArray written;
    WriteRecord(sheets.Sheets[0], written);
    // The last byte of the field becomes zero and the count drops from 256 to 255; the other 540
    // bytes have to come back unchanged.
    record.replace(0, 260, QByteArray(255, 'a') + '\0' + int32le(255));
    EXPECT_EQ(written, record);
}

TEST(PartListFile, QuantitiesBeyondAnyOrderAreRefusedAsDamage) {
    const qint32 limit = PartListFile::MaxQuantity;
    // Both ends are tried one step past the limit and at the extremes of the type. With the
    // accepted values this fixes the range as -limit to limit, both included.
    const qint32 refused[] = {limit + 1, std::numeric_limits<qint32>::max(), -limit - 1,
                              std::numeric_limits<qint32>::min()};
    const qint32 accepted[] = {limit, -limit, 0};
    auto partFile = [](qint32 quantity, bool withHeader) {
        ListaFormatek parts;
        parts.AddPartSimple(QStringLiteral("A"), 600, 400, 1);
        parts.AddPartSimple(QStringLiteral("B"), 300, 200, 1);
        // Only the second part gets the quantity, set directly on the record. The first is valid,
        // so a load that added records as it went would leave it behind.
        parts.Parts[1].Quantity = quantity;
        QByteArray out = Prefix;
        if (withHeader) PartListFile::WriteHeader(out);
        for (const formatka& p : parts.Parts) {
            if (withHeader) {
                WriteRecord(p, out);
            } else {
                // Format 100 keeps parts in board records.
                ListaArkuszy asBoards;
                asBoards.Add(p.Name, p.Width, p.Length, p.Quantity, 0, p.Material, true, false);
                WriteRecord(asBoards.Sheets[0], out);
            }
        }
        return out;
    };
    auto sheetFile = [](qint32 quantity) {
        ListaArkuszy sheets;
        sheets.Add(QStringLiteral("S"), 2800, 2070, quantity, 0, QString(), true, false);
        sheets.Add(QStringLiteral("S"), 2800, 2070, quantity, 0, QString(), true, false);
        QByteArray out;
        for (const arkusz& sheet : sheets.Sheets)
            WriteRecord(sheet, out);
        return out;
    };
    // Gives the number of records loaded, or -1 for a refusal. For parts, -2 marks a refusal that
    // left something in the list, so expecting -1 also demands that nothing was added.
    auto load = [&](qint32 quantity, int form, QString& detail) {
        if (form == 2) {
            ListaArkuszy sheets;
            const QByteArray data = sheetFile(quantity);
            ByteReader in(data);
            const ReadStatus status = ReadRecords(sheets, 2, in);
            detail = status.detail;
            return status ? sheets.Count() : -1;
        }
        ListaFormatek list;
        const QByteArray data = partFile(quantity, form == 0);
        ByteReader in(data);
        // Form 1 has no header behind Prefix, which is what makes the loader take its records as
        // format 100.
        in.seek(Prefix.size());
        const ReadStatus status = LoadFromStream(list, 2, in, true, false);
        detail = status.detail;
        return status ? list.Count() : (list.Count() == 0 ? -1 : -2);
    };
    for (int form : {0, 1, 2}) { // parts of format 102, parts of format 100, sheets
        for (qint32 quantity : refused) {
            QString detail;
            EXPECT_EQ(load(quantity, form, detail), -1) << form << " " << quantity;
            // The message has to contain the refused quantity itself.
            EXPECT_TRUE(detail.contains(QString::number(quantity))) << detail.toStdString();
        }
        for (qint32 quantity : accepted) {
            QString detail;
            EXPECT_EQ(load(quantity, form, detail), 2) << form << " " << quantity;
        }
    }
}
