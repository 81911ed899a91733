/*
 * Checks how much of a spreadsheet the TExcellSheet model keeps, and how columns are named and
 * cell text becomes a number. SetUp() reads one workbook, and model() builds a fresh model from
 * the sheet a test names. Rows and columns count from 1, and a position outside the model gives a
 * null pointer.
 */
#include "TestEnvironment.h"
#include "Treadexcell_classes.h"

using namespace Qt::StringLiterals;

namespace {

class ExcelSheetModelTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // The macro must expand to a string literal, since it is joined to the path at compile
        // time.
        book = Spreadsheet::read(QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/extent.xls"), u'.');
        ASSERT_TRUE(book);
    }
    std::unique_ptr<TExcellSheet> model(const QString& name) const {
        for (const Spreadsheet::Sheet& sheet : book->sheets)
            if (sheet.name == name) return TExcellSheet::Build(sheet);
        // Reports the missing sheet but returns an empty model, so callers can dereference the
        // result.
        ADD_FAILURE() << "no sheet " << name.toStdString();
        return std::make_unique<TExcellSheet>();
    }
    std::optional<Spreadsheet::Workbook> book;
};

} // namespace

TEST_F(ExcelSheetModelTest, ARowIsCutAfterMoreThanTenEmptyCells) {
    // Data after eleven empty columns: the sheet reads as empty.
    EXPECT_EQ(model(u"po11kolumnach"_s)->LastUsedRow(), 0);
    const auto ten = model(u"po10kolumnach"_s);
    EXPECT_EQ(ten->LastUsedRow(), 1);
    // Ten empty cells plus the filled eleventh.
    EXPECT_EQ(ten->ColumnCount(), 11);
    EXPECT_EQ(ten->Cell(1, 11)->Text, u"K1"_s);
}

TEST_F(ExcelSheetModelTest, TenEmptyRowsEndTheSheetNineDoNot) {
    const auto nine = model(u"przerwa9"_s);
    // Row 1, nine empty rows, then data in row 11.
    EXPECT_EQ(nine->LastUsedRow(), 11);
    EXPECT_EQ(nine->Cell(11, 1)->Text, u"po przerwie"_s);
    const auto ten = model(u"przerwa10"_s);
    EXPECT_EQ(ten->LastUsedRow(), 1);
    // The model ends with the ten empty rows.
    EXPECT_EQ(ten->RowCount(), 11);
    EXPECT_EQ(ten->Cell(12, 1), nullptr);
    EXPECT_EQ(model(u"pusty"_s)->LastUsedRow(), 0);
}

TEST_F(ExcelSheetModelTest, Column101IsNeverRead) {
    const auto far = model(u"kolumna101"_s);
    // The limit is 100 columns, so CV is the last one kept.
    EXPECT_EQ(far->ColumnCount(), 100);
    EXPECT_EQ(far->Cell(1, 100)->Text, u"CV"_s);
    EXPECT_EQ(far->Cell(1, 101), nullptr);
    EXPECT_EQ(far->Row(1)->CellCount(), 100);
    EXPECT_EQ(far->Cell(0, 1), nullptr);
    EXPECT_EQ(far->Row(99), nullptr);
}

TEST_F(ExcelSheetModelTest, ColumnNamesRunFromAToCV) {
    // The pairs sit on both sides of each letter change. Letters count from A = 1 with no zero: 52
    // is 1*26 + 26, AZ, and 100 is 3*26 + 22, CV.
    const std::pair<int, const char*> names[] = {{1, "A"},   {26, "Z"},  {27, "AA"}, {52, "AZ"},
                                                 {53, "BA"}, {78, "BZ"}, {79, "CA"}, {100, "CV"}};
    for (const auto& [column, name] : names)
        EXPECT_EQ(ExcelColumnName(column), QString::fromLatin1(name)) << column;
}

TEST_F(ExcelSheetModelTest, NumbersRoundHalvesToEvenAndTextIsMinusOne) {
    struct Case {
        QString text;
        QChar separator;
        int32_t number;
    };
    // Both 2.5 and 3.5 go to the even neighbour, 2 and 4. A point where the separator is a comma
    // makes the cell text, hence -1, as do an empty cell, "inf" and 1e99, which does not fit in 32
    // bits.
    const Case cases[] = {
        {u"2.5"_s, u'.', 2},    {u"3.5"_s, u'.', 4},   {u"2,5"_s, u',', 2},     {u"3,5"_s, u',', 4},
        {u"2.5"_s, u',', -1},   {u"720"_s, u',', 720}, {u"720.4"_s, u'.', 720}, {u"-0.5"_s, u'.', 0},
        {u"tekst"_s, u'.', -1}, {u""_s, u'.', -1},     {u"1e99"_s, u'.', -1},   {u"inf"_s, u'.', -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExcelCellNumber(c.text, c.separator), c.number) << c.text.toStdString();
}
