// The DDK file of the project's parts and the accounting file of an
// accepted run.

#include "AccountingExport.h"
#include "Class_lista_arkuszy.h"
#include "Codepage.h"
#include "DdkExport.h"
#include "Messages.h"
#include "TestEnvironment.h"
#include "model/LocaleGuard.h"

#include <QDir>
#include <QFile>

#include "QStringPrinting.h"

#include <gtest/gtest.h>

namespace {

// The expected bytes of a whole file: each UTF-8 literal goes through the same Codepage encoding
// as the exports, and every line, the last one too, ends in CR LF.
QByteArray fileBytes(std::initializer_list<const char*> lines) {
    QByteArray bytes;
    for (const char* line : lines)
        bytes += Codepage::encode(QString::fromUtf8(line)) + "\r\n";
    return bytes;
}

// Takes the width before the length, unlike the line for grain 0 or 2, which writes the length
// first. Fields not set here keep their defaults, and the tests count on those meaning an active
// part with no banded edges.
formatka ddkPart(const QString& material, int32_t width, int32_t length, uint8_t grain) {
    formatka part;
    part.Name = QStringLiteral("A");
    part.Material = material;
    part.Width = width;
    part.Length = length;
    part.Quantity = 1;
    part.Grain = grain;
    return part;
}

// The 59 seconds show that headers and file names cut the time to the minute and do not round it
// up: 14:30:59 stays 14.30.
const QDateTime kStamp(QDate(2024, 5, 17), QTime(14, 30, 59));

} // namespace

// With grain 2 the length of 720 comes before the width of 560. The two banded sides L and P are
// counted together as 2, and G is counted apart as 1. The comma in the name becomes a space, so
// "Bok, lewy" ends up with two.
TEST(DdkExport, WritesTheExampleLineByteForByte) {
    ListaFormatek parts;
    formatka bok = ddkPart(QStringLiteral("Biały 18"), 560, 720, 2);
    bok.Name = QStringLiteral("Bok, lewy");
    bok.Quantity = 2;
    bok.EdgeL = bok.EdgeP = bok.EdgeG = 1;
    bok.EdgeKindL = bok.EdgeKindP = QStringLiteral("PCV 2mm");
    bok.EdgeKindG = QStringLiteral("ABS 1mm");
    parts.Parts.push_back(bok);
    formatka inactive = bok;
    inactive.Active = 0;
    parts.Parts.push_back(inactive);

    EXPECT_EQ(DdkExport::FileBytes(parts),
              fileBytes({"Biały 18,000720.0,000560.0,Bok  lewy,2,FALSE,2,0,PCV 2mm,0,1,ABS 1mm,PCV 2mm,"}));
    // With the active part gone only the inactive one is left, and a list with nothing to write
    // gives no bytes at all, not even a line end.
    parts.Parts.erase(parts.Parts.begin());
    EXPECT_TRUE(DdkExport::FileBytes(parts).isEmpty());
}

// Grain 0 writes the length first and sets the flag to TRUE. Grain 1 writes the width first, and
// the count of the banded G edge moves along with the sizes, from the second pair of counts to the
// first.
TEST(DdkExport, OrdersSizesAndCountsByTheGrainAndCleansTexts) {
    formatka part = ddkPart(QStringLiteral("a,b"), 560, 1200, 0);
    part.EdgeG = 1;
    EXPECT_EQ(DdkExport::Line(part), QStringLiteral("a b,001200.0,000560.0,A,1,TRUE,0,0,,0,1,,,"));
    part.Grain = 1;
    EXPECT_EQ(DdkExport::Line(part), QStringLiteral("a b,000560.0,001200.0,A,1,FALSE,1,0,,0,0,,,"));
    part.Grain = 7; // any other code behaves like across
    EXPECT_EQ(DdkExport::Line(part).section(u',', 1, 2), QStringLiteral("000560.0,001200.0"));

    // Sizes are padded with zeros to six digits before the point, but a longer one is kept whole:
    // 1234567 takes seven. The material is cut after 13 characters, so "Materiał 18 mm biały"
    // loses its end while "Dąb 18 mm abc", exactly 13 long, stays.
    part = ddkPart(QStringLiteral("Materiał 18 mm biały"), 1234567, 5, 2);
    EXPECT_EQ(DdkExport::Line(part).section(u',', 0, 2), QStringLiteral("Materiał 18 m,000005.0,1234567.0"));
    part.Material = QStringLiteral("Dąb 18 mm abc");
    EXPECT_EQ(DdkExport::Line(part).section(u',', 0, 0), QStringLiteral("Dąb 18 mm abc"));

    // Commas and line breaks in a kind text would add fields or lines.
    part.EdgeKindD = QStringLiteral("PCV,\r\n2");
    // Each unwanted character turns into one space and none are merged or trimmed: the comma, CR
    // and LF in "PCV,\r\n2" leave three spaces.
    part.Name = QStringLiteral(",x,\n");
    EXPECT_EQ(DdkExport::Line(part).section(u',', 3, 3), QStringLiteral(" x  "));
    EXPECT_TRUE(DdkExport::Line(part).endsWith(QStringLiteral(",PCV   2")));
}

TEST(DdkExport, ReplacesTheExtensionOfTheChosenName) {
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {{"/tmp/lista", "/tmp/lista.ddk"},
                 {"/tmp/lista.txt", "/tmp/lista.ddk"},
                 {"/tmp/dane.2024.txt", "/tmp/dane.2024.ddk"},
                 {"/tmp/a.b/lista", "/tmp/a.b/lista.ddk"}};
    // Only what follows the last dot of the file name is replaced, so dane.2024.txt keeps its
    // 2024, and a dot in a folder name is no extension.
    for (const auto& c : cases)
        EXPECT_EQ(DdkExport::DdkPath(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.path)) << c.chosen;
}

namespace {

// The sheets of the accounting example: Biały 18 (2800 x 2070) with two
// parts of 1000 x 1250, Dąb 18 (1400 x 2070) with one.
ListaArkuszy exampleRun() {
    ListaArkuszy sheets;
    // Adds one accepted sheet and returns a reference into sheets.Sheets. A later Add may move the
    // elements, so finish with one sheet before adding the next, as is done with white below.
    const auto sheet = [&sheets](const QString& material, int32_t width, double cutLength) -> arkusz& {
        arkusz& s =
            sheets.Sheets[size_t(sheets.Add(QStringLiteral("P"), width, 2070, 1, 0, material, true, false))];
        s.Used = 1;
        // Lengths are in millimetres here and in metres in the totals: 12345.0 becomes 12.345.
        s.CutLength = cutLength;
        s.PlacedParts = std::make_shared<ListaFormatek>();
        return s;
    };
    const auto part = [](arkusz& s) {
        // All four sides are banded, so each part brings 2 x (1000 + 1250) = 4500 mm of edging.
        s.PlacedParts->AddPart(QStringLiteral("F"), 1000, 1250, 1, 0, true, true, true, true, s.Material,
                               QStringLiteral("PCV 2mm"), 0, 0);
    };
    arkusz& white = sheet(QStringLiteral("Biały 18"), 2800, 12345.0);
    part(white);
    part(white);
    part(sheet(QStringLiteral("Dąb 18"), 1400, 0.0));
    return sheets;
}

// The totals of the example file.
TAccountingTotals exampleTotals() {
    // These figures are set by hand and do not follow from exampleRun, whose three parts would
    // give 13.5 m of edging. The file test therefore checks the writing apart from the computing.
    TAccountingTotals totals;
    totals.CutLength = 12.345f;
    totals.EdgeLength = 20.5f;
    totals.EdgeLengthWithAllowance = 22.1f;
    totals.EdgeLengthByKind[QStringLiteral("PCV 2mm")] = 20.5;
    totals.EdgeLengthWithAllowanceByKind[QStringLiteral("PCV 2mm")] = 22.1;
    return totals;
}

HtmlList::TOrderTexts exampleCustomer() {
    HtmlList::TOrderTexts customer;
    customer.CustomerName = QStringLiteral("Meble Test");
    customer.Street = QStringLiteral("Polna 1");
    customer.PostalCode = QStringLiteral("00-001");
    customer.Town = QStringLiteral("Warszawa");
    customer.Phone = QStringLiteral("123 456");
    customer.TaxId = QStringLiteral("111-222-33-44");
    return customer;
}

} // namespace

// The area lines give the parts first and the sheets second: two parts of 1.0 x 1.25 m make 2.500,
// and one sheet of 2.8 x 2.07 m makes 5.796. The totals are written as passed in.
TEST(AccountingExport, WritesTheExampleFileWithEveryAreaInThreeDecimals) {
    ListaArkuszy sheets = exampleRun();
    const QByteArray bytes = AccountingExport::FileBytes(
        AccountingExport::FileLines(sheets, exampleTotals(), exampleCustomer(), kStamp));
    EXPECT_EQ(bytes, fileBytes({"2024.05.17.14.30;Meble Test;Polna 1;00-001;Warszawa;123 456;111-222-33-44;",
                                "1.1;ciecie;12.345;12.345;mb;", "2.1;okleinowanie;20.500;22.100;mb",
                                "3.1;Biały 18;2.500;5.796;m2", "3.2;Dąb 18;1.250;2.898;m2",
                                "4.1;PCV 2mm;20.500;22.100;mb"}));
    EXPECT_EQ(sheets.Sheets[1].Area, 1400.0 * 2070.0);
    // A template left at its defaults names no file, so the customer's name is used, with no
    // folder in front.
    EXPECT_EQ(AccountingExport::OutputPath({}, QStringLiteral("Meble Test"), kStamp),
              QStringLiteral("2024_05_17_14_30_Meble Test.txt"));
}

TEST(AccountingExport, TotalsCountAcceptedSheetsByQuantity) {
    ListaArkuszy sheets = exampleRun();
    // Two copies of the first sheet double its cut length, 2 x 12.345 = 24.69, and the second
    // sheet drops out because it is not accepted.
    sheets.Sheets[0].Quantity = 2;
    sheets.Sheets[1].Used = 0;
    sheets.Sheets[0].PlacedParts->Parts[0].Quantity = 3;
    const TAccountingTotals totals = AccountingExport::ComputeTotals(sheets, 100);
    EXPECT_FLOAT_EQ(totals.CutLength, 24.69f);
    // One piece per part record: 2 x 4500 mm on each of two sheets.
    EXPECT_FLOAT_EQ(totals.EdgeLength, 18.0f);
    // Side by side with the part's quantity: (3 + 1) x 4500 x 2.
    EXPECT_FLOAT_EQ(totals.EdgeLengthBySides, 36.0f);
    // 100 mm on each of eight banded sides, on two sheets.
    EXPECT_FLOAT_EQ(totals.EdgeLengthWithAllowance, 37.6f);
    // The figures by kind start from the 36 m that count the part's quantity, not from the 18 m of
    // EdgeLength; the allowance adds 8 x 100 mm x 2 sheets = 1.6 m.
    EXPECT_DOUBLE_EQ(totals.EdgeLengthByKind.at(QStringLiteral("PCV 2mm")), 36.0);
    EXPECT_DOUBLE_EQ(totals.EdgeLengthWithAllowanceByKind.at(QStringLiteral("PCV 2mm")), 37.6);
}

TEST(AccountingExport, CountsTheAllowanceOncePerBandedSideOfAPartRecord) {
    ListaArkuszy sheets;
    arkusz& s =
        sheets.Sheets[size_t(sheets.Add(QStringLiteral("P"), 2800, 2070, 1, 0, QString(), true, false))];
    s.Used = 1;
    s.PlacedParts = std::make_shared<ListaFormatek>();
    s.PlacedParts->AddPart(QStringLiteral("F"), 300, 500, 3, 0, true, false, false, false, QString(),
                           QStringLiteral("PCV"), 0, 0);
    // Three pieces with one banded side of 500 mm make 1.5 m. The allowance of 2 mm is added once
    // for the record, not three times, which gives 1.502 and not 1.506.
    const TAccountingTotals totals = AccountingExport::ComputeTotals(sheets, 2);
    EXPECT_DOUBLE_EQ(totals.EdgeLengthByKind.at(QStringLiteral("PCV")), 1.5);
    EXPECT_DOUBLE_EQ(totals.EdgeLengthWithAllowanceByKind.at(QStringLiteral("PCV")), 1.502);
}

TEST(AccountingExport, CleansCustomerTextsAndGivesEveryMaterialRunItsOwnLine) {
    ListaArkuszy sheets;
    // Each sheet counts twice, 2 x 1 m2. Leaving out B puts the two A sheets side by side, so they
    // share one line of 4.000, while the sheets without a material stay apart and get a line each.
    for (const char* material : {"", "A", "B", "A", ""}) {
        arkusz& s = sheets.Sheets[size_t(
            sheets.Add(QStringLiteral("P"), 1000, 1000, 2, 0, QString::fromLatin1(material), true, false))];
        s.Used = 1;
    }
    sheets.Sheets[2].Used = 0;
    HtmlList::TOrderTexts customer = exampleCustomer();
    customer.CustomerName = QStringLiteral("Meble;Test");
    customer.Street = QStringLiteral("Polna\r\n1");

    // Empty totals give zero lengths and no lines of group 4, as there are no edge kinds to list.
    // CR and LF each become a space, hence the two in "Polna  1".
    const QStringList lines = AccountingExport::FileLines(sheets, {}, customer, kStamp);
    EXPECT_EQ(
        lines,
        QStringList(
            {QStringLiteral("2024.05.17.14.30;Meble Test;Polna  1;00-001;Warszawa;123 456;111-222-33-44;"),
             QStringLiteral("1.1;ciecie;0.000;0.000;mb;"), QStringLiteral("2.1;okleinowanie;0.000;0.000;mb"),
             QStringLiteral("3.1;;0.000;2.000;m2"), QStringLiteral("3.2;A;0.000;4.000;m2"),
             QStringLiteral("3.3;;0.000;2.000;m2")}));
}

TEST(AccountingExport, NamesTheFileFromTheTemplateAndKeepsItInItsFolder) {
    TAccountingTemplate source;
    // Slashes and colons in the name become underscores, so "../" cannot lead out of the folder.
    // The prefix is used as it stands, and its closing slash is what makes it a folder.
    source.Name = QStringLiteral("../x/y:z");
    source.Prefix = QStringLiteral("/srv/out/");
    EXPECT_EQ(AccountingExport::OutputPath(source, QStringLiteral("ignored"), kStamp),
              QStringLiteral("/srv/out/2024_05_17_14_30_.._x_y_z.txt"));
    // Once a prefix is set, an empty name stays empty and the customer's name does not step in.
    source.Name = QString();
    EXPECT_EQ(AccountingExport::OutputPath(source, QStringLiteral("ignored"), kStamp),
              QStringLiteral("/srv/out/2024_05_17_14_30_.txt"));
    EXPECT_EQ(AccountingExport::OutputPath({}, QStringLiteral("Kowalski/\"Nowak\""), kStamp),
              QStringLiteral("2024_05_17_14_30_Kowalski__Nowak_.txt"));
}

// Runs the export against a template file in the program folder. Its lines are the name, the
// prefix and the allowance in millimetres, in that order.
class AccountingTemplateTest : public TestEnvironment {
protected:
    // Replaces a template of the same name written earlier in the test. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void writeTemplate(const QByteArray& bytes,
                       const QString& name = QStringLiteral("SymfoniaExporter.txt")) {
        QFile file(programFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(AccountingTemplateTest, ReadsTheAllowanceInTheSystemsNumberForm) {
    // The guard has to live to the end of the test, because "12,5" is read as 12.5 under the comma
    // locale it sets.
    const LocaleGuard comma(LocaleGuard::comma());
    EXPECT_FALSE(AccountingTemplateExists());
    ListaArkuszy sheets = exampleRun();
    TAccountingTotals totals;
    // A missing template is no error: the allowance is then zero and the three parts give 3 x 4.5
    // = 13.5 m.
    ASSERT_TRUE(ExportAccountingTotals(sheets, totals, nullptr));
    EXPECT_FLOAT_EQ(totals.EdgeLengthWithAllowance, 13.5f);

    // Twelve banded sides; the name's letter case does not matter.
    writeTemplate("name\rprefix\n12,5\r\n", QStringLiteral("symfoniaexporter.TXT"));
    EXPECT_TRUE(AccountingTemplateExists());
    ASSERT_TRUE(ExportAccountingTotals(sheets, totals, nullptr));
    // 12 x 12.5 mm adds 0.15 m to the 13.5 m. The template mixes CR, LF and CR LF, and each of
    // them ends a line.
    EXPECT_FLOAT_EQ(totals.EdgeLengthWithAllowance, 13.65f);
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(AccountingTemplateTest, ABadAllowanceWarnsAndKeepsTheTotals) {
    writeTemplate("name\r\nprefix\r\nabc\r\n");
    ListaArkuszy sheets = exampleRun();
    TAccountingTotals totals;
    // A marker value: the run itself would give 12.345, so finding 7.0 afterwards shows that the
    // failed call left the caller's totals alone.
    totals.CutLength = 7.0f;
    EXPECT_FALSE(ExportAccountingTotals(sheets, totals, nullptr));
    EXPECT_EQ(totals.CutLength, 7.0f);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Warning);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("abc")));
}

TEST_F(AccountingTemplateTest, WritesTheFileWhereTheTemplateSaysOrWarns) {
    const QString folder = scratch(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The template is written in the exports' code page and ends after two lines, without an
    // allowance. The slash after the folder is needed because the file name is joined straight
    // onto the prefix.
    writeTemplate(Codepage::encode(QStringLiteral("Zlecenie\r\n") + folder + QStringLiteral("/\r\n")));
    ListaArkuszy sheets = exampleRun();
    const TAccountingTotals totals = AccountingExport::ComputeTotals(sheets, 0);
    ASSERT_TRUE(WriteAccountingFile(sheets, totals, exampleCustomer(), kStamp, nullptr));
    QFile written(folder + QStringLiteral("/2024_05_17_14_30_Zlecenie.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("2024.05.17.14.30;Meble Test;"));

    writeTemplate(
        Codepage::encode(QStringLiteral("Zlecenie\r\n") + folder + QStringLiteral("/missing/\r\n")));
    // A folder that does not exist is not created: the call returns false and warns with the path.
    // The single message also shows that the first write gave none.
    EXPECT_FALSE(WriteAccountingFile(sheets, totals, exampleCustomer(), kStamp, nullptr));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("missing")));
}
