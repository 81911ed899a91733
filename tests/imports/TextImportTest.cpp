/*
 * Checks the TextImport functions that turn lines of text files into parts and sheets. SplitLines
 * decodes and splits the bytes, AddPartLine and AddOldPartLine append to a ListaFormatek, and
 * ParseSheetLine fills a SheetLine and returns whether the line was accepted. A part line that is
 * skipped adds nothing, so the tests compare the printed form of the whole list. The substitution
 * functions come after the import: one collects the names used in a list, the other writes the
 * edited names back.
 */
#include "Class_lista_arkuszy.h"
#include "Codepage.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "TextImports.h"

#include <QByteArray>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What a part line gives, in a form that prints itself.
std::string Describe(const ListaFormatek& list) {
    std::string out;
    for (const formatka& p : list.Parts) {
        // The four digits after "e" stand in the order L, P, G, D, while EdgeText holds its kinds
        // as L|G|P|D. Each arg() fills the lowest marker left, so a name containing a percent sign
        // and a digit would upset the fields after it.
        out += QStringLiteral("%1 L%2 W%3 x%4 g%5 [%6] e%7%8%9%10 {%11}\n")
                   .arg(p.Name)
                   .arg(p.NetLength)
                   .arg(p.NetWidth)
                   .arg(p.Quantity)
                   .arg(p.Grain)
                   .arg(p.Material)
                   .arg(p.EdgeL)
                   .arg(p.EdgeP)
                   .arg(p.EdgeG)
                   .arg(p.EdgeD)
                   .arg(p.EdgeText)
                   .toStdString();
    }
    return out;
}

// Starts from an empty list, so an empty result means that the line gave no part.
std::string PartsOf(const QString& line, const QString& fileName = u"C:\\dane\\lista.txt"_s) {
    ListaFormatek list;
    TextImport::AddPartLine(line, fileName, list);
    return Describe(list);
}

class TextImportTest : public TestEnvironment {};

} // namespace

TEST_F(TextImportTest, PartLinesByTheirNumberOfFields) {
    struct Case {
        QString line;
        std::string parts;
    };
    // The fields after the sixth count as edge bands only when all four are there: the line with x
    // and y has eight fields and is read like one with six. The separator at the end of the
    // Formatka1 line makes an empty eleventh field, which does no harm. A length of "720,5" is not
    // a whole number, so that line is skipped, and an unknown grain such as 7 becomes 0.
    const Case cases[] = {
        // Four fields: name, length, width, quantity; no grain, undefined material.
        {u"Bok;720;560;2"_s, "Bok L720 W560 x2 g0 [Nieokreślony] e0000 {|||}\n"},
        // Three fields: the part is named after the file as it was passed.
        {u"720;560;2"_s, "C:\\dane\\lista.txt L720 W560 x2 g0 [Nieokreślony] e0000 {|||}\n"},
        // A name where the length belongs reads as length 0: skipped.
        {u"Bok;720;560"_s, ""},
        {u"Bok;720;560;0"_s, ""},
        {u"Bok;720,5;560;1"_s, ""},
        {u"Bok;0;560;1"_s, ""},
        // Five fields are no part.
        {u"Bok;720;560;1;H"_s, ""},
        // Six fields: grain and material; "wzdłuż" in any case is 2.
        {u"Bok;720;560;1;wzdłuż;Buk"_s, "Bok L720 W560 x1 g2 [Buk] e0000 {|||}\n"},
        {u"  ;720;560;1;V; Buk "_s, "Formatka L720 W560 x1 g1 [Buk] e0000 {|||}\n"},
        {u"Bok;720;560;1;WSZERZ;Buk;x;y"_s, "Bok L720 W560 x1 g1 [Buk] e0000 {|||}\n"},
        {u"Bok;720;560;1;7;Buk"_s, "Bok L720 W560 x1 g0 [Buk] e0000 {|||}\n"},
        // Ten fields: edge bands g, d, p, l; "{}" is no banding but stays as the kind.
        {u"Formatka1;1830;2750;1;H;Mahoń;G okleina_górna;D okleina_dolna;P okleina_prawa;L okleina_lewa;"_s,
         "Formatka1 L1830 W2750 x1 g2 [Mahoń] e1111 {L okleina_lewa|G okleina_górna|P okleina_prawa|D "
         "okleina_dolna}\n"},
        {u"Bok;720;560;1;;Buk;{};;PCV;PCV"_s, "Bok L720 W560 x1 g0 [Buk] e1100 {PCV|{}|PCV|}\n"},
        // No separator at all.
        {u"Bok 720 560 2"_s, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartsOf(c.line), c.parts) << c.line.toStdString();
}

// H gives 2 in a part line but 1 in a sheet line. The words wzdłuż and wszerz mean 2 and 1 in
// both, so only the letters must be kept apart when the parsers are changed.
TEST_F(TextImportTest, GrainLettersMeanOppositeThingsInPartAndSheetFiles) {
    EXPECT_EQ(PartsOf(u"Bok;720;560;1;H;Buk"_s), "Bok L720 W560 x1 g2 [Buk] e0000 {|||}\n");
    TextImport::SheetLine sheet;
    ASSERT_TRUE(TextImport::ParseSheetLine(u"Arkusz1;1830;2750;10;H;Mahoń"_s, sheet));
    EXPECT_EQ(sheet.grain, 1);
    struct Case {
        QString field;
        int grain;
    };
    // The same SheetLine is used throughout, so the empty field after "Wzdłuż" also shows that an
    // earlier grain of 2 is reset to 0.
    for (const Case& c : {Case{u"V"_s, 2}, Case{u"|"_s, 2}, Case{u"-"_s, 1}, Case{u"wszerz"_s, 1},
                          Case{u"Wzdłuż"_s, 2}, Case{u""_s, 0}, Case{u"2"_s, 2}, Case{u"x"_s, 0}}) {
        ASSERT_TRUE(TextImport::ParseSheetLine(u"A;1;1;1;"_s + c.field + u";M"_s, sheet));
        EXPECT_EQ(sheet.grain, c.grain) << c.field.toStdString();
    }
}

TEST_F(TextImportTest, SheetLinesNeedSixFieldsAndKeepZeroSizes) {
    TextImport::SheetLine sheet;
    // A size of 0 is kept here, whereas a part line with length 0 is skipped.
    ASSERT_TRUE(TextImport::ParseSheetLine(u"Płyta;0;0;5;;Dąb"_s, sheet));
    EXPECT_EQ(sheet.name, u"Płyta"_s);
    EXPECT_EQ(sheet.width, 0);
    EXPECT_EQ(sheet.length, 0);
    EXPECT_EQ(sheet.quantity, 5);
    EXPECT_EQ(sheet.material, u"Dąb"_s);
    // The second field is the width and the third the length, the reverse of a part line. A blank
    // name becomes "Formatka", as it does for parts.
    ASSERT_TRUE(TextImport::ParseSheetLine(u";2800;2070;1;;Buk"_s, sheet));
    EXPECT_EQ(sheet.name, u"Formatka"_s);
    EXPECT_EQ(sheet.width, 2800);
    EXPECT_EQ(sheet.length, 2070);
    // The count must be exactly six. Both five and seven fields are refused, while part lines
    // tolerate extra ones.
    EXPECT_FALSE(TextImport::ParseSheetLine(u"Płyta;2800;2070;1;H"_s, sheet));
    EXPECT_FALSE(TextImport::ParseSheetLine(u"Płyta;2800;2070;1;H;Buk;x"_s, sheet));
}

TEST_F(TextImportTest, OlderDaeLinesDropEmptyFieldsAndReadGrainWords) {
    ListaFormatek list;
    // Empty fields are dropped before counting, so this line and the next give the same part. The
    // sixth field is the grain word: PION is 2, POZIOM 1 and BRAK 0, whatever the digit before it
    // says. An unknown word leaves the digit in force, as for Listwa with 2.
    TextImport::AddOldPartLine(u"Bok,720,560,2,0,PION,x"_s, list);
    TextImport::AddOldPartLine(u"Bok,,720,560,2,0,PION,x"_s, list);
    TextImport::AddOldPartLine(u"Półka,600,300,1,2,POZIOM,x"_s, list);
    TextImport::AddOldPartLine(u"Wieniec,600,300,1,1,BRAK,x"_s, list);
    TextImport::AddOldPartLine(u"Listwa,600,300,1,2,inne,x"_s, list);
    TextImport::AddOldPartLine(u"Zero,600,300,0,2,PION,x"_s, list);
    TextImport::AddOldPartLine(u"Sześć,600,300,1,2,PION"_s, list);
    // Seven calls give five parts: the one with quantity 0 and the one with only six fields are
    // skipped.
    EXPECT_EQ(Describe(list), "Bok L720 W560 x2 g2 [Nieokreślony] e0000 {|||}\n"
                              "Bok L720 W560 x2 g2 [Nieokreślony] e0000 {|||}\n"
                              "Półka L600 W300 x1 g1 [Nieokreślony] e0000 {|||}\n"
                              "Wieniec L600 W300 x1 g0 [Nieokreślony] e0000 {|||}\n"
                              "Listwa L600 W300 x1 g2 [Nieokreślony] e0000 {|||}\n");
}

TEST_F(TextImportTest, LinesEndAtCrLfLfOrCr) {
    EXPECT_EQ(TextImport::SplitLines(u"Dąb;1;1;1\r\nBuk;2;2;2\nOlcha;3;3;3\rJesion"_s.toUtf8()),
              (QStringList{u"Dąb;1;1;1"_s, u"Buk;2;2;2"_s, u"Olcha;3;3;3"_s, u"Jesion"_s}));
    // Empty input gives no lines at all, not one empty line.
    EXPECT_TRUE(TextImport::SplitLines(QByteArray()).isEmpty());
    // An empty line in the middle is kept, but the line end after the last line starts no new one.
    EXPECT_EQ(TextImport::SplitLines(QByteArray("a\r\n\r\nb\n")), (QStringList{u"a"_s, u""_s, u"b"_s}));
}

// The same Polish part, sheet and ".dae" files as Linux editors and
// spreadsheets write them (UTF-8 without a mark), as Windows programs write
// them (code page 1250) and with the mark give the same names and grain.
TEST_F(TextImportTest, UserFilesInUtf8WithOrWithoutTheMarkAndInCodePage1250ReadAlike) {
    const QString parts = u"Półka;600;300;2;Wzdłuż;Dąb\r\nŚciana;720;560;1;Wszerz;Dąb\r\n"_s;
    const QString sheets = u"Płyta;2800;2070;3;Wzdłuż;Dąb\r\n"_s;
    const QString old = u"Półka,600,300,1,2,Wzdłuż,x\r\n"_s;
    const std::string expectedParts = "Półka L600 W300 x2 g2 [Dąb] e0000 {|||}\n"
                                      "Ściana L720 W560 x1 g1 [Dąb] e0000 {|||}\n";
    const std::string expectedOld = "Półka L600 W300 x1 g2 [Nieokreślony] e0000 {|||}\n";
    // The three writers of the same text. The mark in the second has to be removed in decoding, or
    // it would stick to the first name, Półka, and the comparison would fail.
    const std::function<QByteArray(const QString&)> encodings[] = {
        [](const QString& text) { return text.toUtf8(); },
        [](const QString& text) { return "\xEF\xBB\xBF" + text.toUtf8(); },
        [](const QString& text) { return Codepage::encode(text); },
    };
    for (const auto& encode : encodings) {
        ListaFormatek list;
        for (const QString& line : TextImport::SplitLines(encode(parts)))
            TextImport::AddPartLine(line, u"lista.txt"_s, list);
        // The bytes are printed in hex on a failure, which tells the encodings apart.
        EXPECT_EQ(Describe(list), expectedParts) << encode(parts).toHex().toStdString();

        const QStringList sheetLines = TextImport::SplitLines(encode(sheets));
        TextImport::SheetLine sheet;
        // Fatal, because the next line indexes the list.
        ASSERT_EQ(sheetLines.size(), 1);
        ASSERT_TRUE(TextImport::ParseSheetLine(sheetLines[0], sheet));
        EXPECT_EQ(sheet.name, u"Płyta"_s);
        EXPECT_EQ(sheet.grain, 2);
        EXPECT_EQ(sheet.material, u"Dąb"_s);

        ListaFormatek oldList;
        for (const QString& line : TextImport::SplitLines(encode(old)))
            TextImport::AddOldPartLine(line, oldList);
        EXPECT_EQ(Describe(oldList), expectedOld);
    }
}

TEST_F(TextImportTest, SubstitutionMapsOfferEachMaterialAndBandedKindOnce) {
    ListaFormatek list;
    // The last four fields are the bands g, d, p, l, so A has PCV at g, "{}" at d, nothing at p
    // and ABS at l. The file name can be empty because only lines of three fields use it.
    TextImport::AddPartLine(u"A;1;1;1;;Buk;PCV;{};;ABS"_s, QString(), list);
    TextImport::AddPartLine(u"B;1;1;1;;Dąb;PCV;{};{};{}"_s, QString(), list);
    TextImport::AddPartLine(u"C;1;1;1;;Buk"_s, QString(), list);
    TextImport::SubstitutionMap materials, kinds;
    TextImport::FillSubstitutionMaps(list, materials, kinds);
    // Buk occurs twice and PCV twice, but each is a key once; "{}" and empty bands are not offered
    // as kinds.
    EXPECT_EQ(materials.size(), 2u);
    EXPECT_EQ(kinds.size(), 2u);
    EXPECT_TRUE(kinds.count(u"ABS"_s) && kinds.count(u"PCV"_s));
    materials[u"Buk"_s] = u"Buk 18"_s;
    kinds[u"PCV"_s] = u"PCV 2mm"_s;
    // Dąb and ABS were not edited and come through unchanged, and so do the "{}" bands and the
    // edge flags.
    TextImport::ApplySubstitution(list, materials, kinds);
    EXPECT_EQ(Describe(list), "A L1 W1 x1 g0 [Buk 18] e1010 {ABS|PCV 2mm||{}}\n"
                              "B L1 W1 x1 g0 [Dąb] e0010 {{}|PCV 2mm|{}|{}}\n"
                              "C L1 W1 x1 g0 [Buk 18] e0000 {|||}\n");
}

// A quantity beyond what a project file holds is cut down to the limit, and
// the cut is logged.
TEST_F(TextImportTest, QuantitiesBeyondTheLimitAreCappedWithALoggedLine) {
    // Has to exist before the first line is parsed in order to catch its message.
    const LogCapture log;
    const QString line = u"Bok;720;560;5000000"_s;
    const std::string parts = PartsOf(line);
    ListaFormatek old;
    // One above the limit, the smallest quantity that must be cut.
    TextImport::AddOldPartLine(u"Bok,720,560,1000001,0,BRAK,x"_s, old);
    TextImport::SheetLine sheet;
    ASSERT_TRUE(TextImport::ParseSheetLine(u"P;2070;2800;2000000;0;Buk"_s, sheet));
    EXPECT_EQ(parts, "Bok L720 W560 x1000000 g0 [Nieokreślony] e0000 {|||}\n");
    ASSERT_EQ(old.Count(), 1);
    EXPECT_EQ(old.Parts[0].Quantity, MaxQuantity);
    EXPECT_EQ(sheet.quantity, MaxQuantity);
    // One message for each of the three parsers, in the order of the calls, so the first belongs
    // to the part line and quotes it in full.
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_EQ(log.lines()[0], line + u": quantity 5000000 capped at 1000000"_s);
}
