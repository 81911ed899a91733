#include "ImportSettings.h"
#include "Messages.h"
#include "Registry.h"
#include "TestEnvironment.h"
#include "Xlsimportform1_unit1.h"
#include "Xlsimportform1_unit2.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

QString workbook(const char* name) {
    return QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/") + QString::fromUtf8(name);
}

std::string Describe(const std::vector<std::unique_ptr<formatka>>& parts) {
    std::string out;
    for (const auto& p : parts)
        out += QStringLiteral("%1 L%2 W%3 x%4 [%5] kom{%6} pos{%7}\n")
                   .arg(p->Name)
                   .arg(p->Length)
                   .arg(p->Width)
                   .arg(p->Quantity)
                   .arg(p->Material, p->Commission, p->Position)
                   .toStdString();
    return out;
}

class XlsImportFormTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        Messages::clearShown();
        Messages::setResponder([this](const Messages::Request&) { return answer; });
    }
    void TearDown() override {
        Messages::setResponder({});
        TestEnvironment::TearDown();
    }
    std::unique_ptr<TXLSImportForm1> partsWindow(const char* file = "parts.xls") {
        auto form = std::make_unique<TXLSImportForm1>(nullptr);
        form->DecimalSeparator = u'.';
        EXPECT_TRUE(form->LoadWorkbook(workbook(file)));
        return form;
    }
    int answer = Messages::mrYes;
};

} // namespace

TEST_F(XlsImportFormTest, PrefersTheWykazRozkrojSheetAndShowsItWithColumnNames) {
    const auto form = partsWindow();
    ASSERT_EQ(form->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(form->ListView1->currentItem()->text(0), u"WYKAZ-ROZKRÓJ"_s);
    EXPECT_TRUE(Messages::shown().empty());
    // Rows 1 to 13 and columns A to E, with the names in row 0 and the row
    // numbers in column 0.
    EXPECT_EQ(form->StringGrid1->rowCount(), 14);
    EXPECT_EQ(form->StringGrid1->columnCount(), 6);
    EXPECT_EQ(form->StringGrid1->item(0, 5)->text(), u"E"_s);
    EXPECT_EQ(form->StringGrid1->item(3, 0)->text(), u"3"_s);
    EXPECT_EQ(form->StringGrid1->item(3, 2)->text(), u"K12"_s);
    EXPECT_EQ(form->UpDown11->value(), 13);
    // Defaults of a first use: name A, length B, width C, material D,
    // quantity E, from row 7; KOM. B3 and POS. B4.
    EXPECT_EQ(form->Edit5->text(), u"A"_s);
    EXPECT_EQ(form->Edit7->text(), u"B"_s);
    EXPECT_EQ(form->Edit8->text(), u"C"_s);
    EXPECT_EQ(form->Edit6->text(), u"D"_s);
    EXPECT_EQ(form->Edit9->text(), u"E"_s);
    EXPECT_EQ(form->UpDown10->value(), 7);
    EXPECT_EQ(form->Edit2->text(), u"3"_s);

    // Without a preferred sheet the first one is shown.
    TXLSImportForm2 stock(nullptr);
    ASSERT_TRUE(stock.LoadWorkbook(workbook("parts.xls")));
    EXPECT_EQ(stock.ListView1->currentItem()->text(0), u"Arkusz1"_s);
}

TEST_F(XlsImportFormTest, RowsBecomePartsNamedWithKomAndPos) {
    auto form = partsWindow();
    form->Button1Click();
    EXPECT_TRUE(form->PartsRead);
    // 2.5 rounds to 2 and 3.5 to 4; a text quantity and a text length drop
    // the row; a missing quantity gives 0; 720.5 rounds to 720.
    EXPECT_EQ(Describe(form->ImportedParts), "Bok/K12 /3 L720 W560 x2 [Buk] kom{K12 /} pos{3}\n"
                                             "Półka/K12 /3 L600 W300 x2 [Buk] kom{K12 /} pos{3}\n"
                                             "Drzwi/K12 /3 L700 W400 x4 [Dąb] kom{K12 /} pos{3}\n"
                                             "Bez ilości/K12 /3 L500 W300 x0 [Dąb] kom{K12 /} pos{3}\n"
                                             "Ułamek/K12 /3 L720 W300 x1 [Dąb] kom{K12 /} pos{3}\n");

    struct Case {
        bool kom, pos, name;
        const char* first;
    };
    for (const Case& c : {Case{false, true, true, "Bok/3"}, Case{true, true, false, "K12 /3"},
                          Case{true, false, true, "Bok/K12 "}, Case{false, false, true, "Bok"}}) {
        form->ImportedParts.clear();
        form->CheckBox1->setChecked(c.kom);
        form->CheckBox2->setChecked(c.pos);
        form->CheckBox3->setChecked(c.name);
        form->Button1Click();
        ASSERT_FALSE(form->ImportedParts.empty());
        EXPECT_EQ(form->ImportedParts[0]->Name, QString::fromUtf8(c.first));
    }

    // The last row cannot go below the first row.
    form->UpDown10->setValue(9);
    form->UpDown11->setValue(8);
    EXPECT_EQ(form->UpDown11->value(), 13);
    // A first row past the last row moves the last row with it.
    form->UpDown11->setValue(10);
    form->UpDown10->setValue(12);
    EXPECT_EQ(form->UpDown11->value(), 12);
}

// A cut list whose lengths, widths and a quantity are formulas (of cells
// beside the list) imports the formulas' results.
TEST_F(XlsImportFormTest, ACutListWhoseSizesAreFormulasImportsTheirResults) {
    auto form = partsWindow("xls-cut-list-formulas.xls");
    EXPECT_TRUE(Messages::shown().empty());
    form->CheckBox1->setChecked(false);
    form->CheckBox2->setChecked(false);
    form->Button1Click();
    EXPECT_TRUE(form->PartsRead);
    EXPECT_EQ(Describe(form->ImportedParts), "Bok L720 W560 x2 [Buk] kom{} pos{}\n"
                                             "Półka L360 W540 x3 [Buk] kom{} pos{}\n"
                                             "Wieniec L567 W540 x1 [Buk] kom{} pos{}\n");
}

TEST_F(XlsImportFormTest, ADamagedWorkbookGivesItsMessageAndNoWindow) {
    TXLSImportForm1 form(nullptr);
    EXPECT_FALSE(form.LoadWorkbook(workbook("damaged.xls")));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, u"Arkusz jest uszkodzony lub wersja pliku nie jest obsługiwana !"_s);
    EXPECT_EQ(Messages::shown()[0].caption, u"UWAGA"_s);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
    // A file that does not exist opens an empty window.
    TXLSImportForm1 missing(nullptr);
    EXPECT_TRUE(missing.LoadWorkbook(scratch(u"brak.xls"_s)));
    EXPECT_EQ(missing.ListView1->topLevelItemCount(), 0);
}

TEST_F(XlsImportFormTest, AnEmptySheetIsReported) {
    TXLSImportForm2 form(nullptr);
    ASSERT_TRUE(form.LoadWorkbook(workbook("extent.xls")));
    Messages::clearShown();
    form.ListView1->setCurrentItem(form.ListView1->topLevelItem(0));
    form.ListView1DblClick();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, u"Arkusz jest pusty !"_s);
    EXPECT_TRUE(form.Panel7->isHidden());
}

TEST_F(XlsImportFormTest, ClosingWithOkAsksWhetherToAppend) {
    auto form = partsWindow();
    answer = Messages::mrNo;
    form->accept();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              u"Pobrano 5 elementów do rozkroju. Czy chcesz dołączyć je do istniejącego projektu ?\n"
              u"Kliknij na 'NIE' aby utworzyc nowy projekt."_s);
    EXPECT_FALSE(form->Append);
    // Enter keeps the project and adds to it.
    answerWithEnter();
    auto again = partsWindow();
    again->accept();
    EXPECT_TRUE(again->Append);

    // Nothing to read: No keeps the window open.
    auto empty = partsWindow();
    empty->UpDown10->setValue(1);
    empty->UpDown11->setValue(1);
    Messages::clearShown();
    empty->setResult(-1);
    empty->accept();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              u"Nie pobrano żadnych elementów do rozkroju. Czy chcesz opuścić okno importu ?"_s);
    EXPECT_EQ(empty->result(), -1);
}

TEST_F(XlsImportFormTest, ColumnSettingsAreSavedByZapiszAndRowsOnEveryClose) {
    {
        auto form = partsWindow();
        form->UpDown9->setValue(4);
        form->CheckBox1->setChecked(false);
        form->Button4Click();
        form->UpDown10->setValue(8);
        form->reject();
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ImportSettings::PartsWorkbookKey), false));
    EXPECT_EQ(ImportSettings::QuantityColumn.read(registry), 4);
    EXPECT_EQ(ImportSettings::KommUsed.read(registry), false);
    EXPECT_EQ(ImportSettings::StartRow.read(registry), 8);
    EXPECT_EQ(ImportSettings::WorkbookFileName.read(registry), workbook("parts.xls"));
    // Six preview columns, four bytes each.
    EXPECT_EQ(ImportSettings::ColumnWidths.read(registry).value_or(QByteArray()).size(), 24);

    auto again = partsWindow();
    EXPECT_EQ(again->Edit9->text(), u"D"_s);
    EXPECT_FALSE(again->CheckBox1->isChecked());
    EXPECT_EQ(again->UpDown10->value(), 8);
}

TEST_F(XlsImportFormTest, StockRowsBecomeSheetsNamedArkuszWhenUnnamed) {
    TXLSImportForm2 form(nullptr);
    form.DecimalSeparator = u'.';
    ASSERT_TRUE(form.LoadWorkbook(workbook("stock.xls")));
    form.Button1Click();
    ASSERT_TRUE(form.SheetsRead);
    std::string sheets;
    for (const auto& s : form.ImportedSheets)
        sheets += QStringLiteral("%1 L%2 W%3 x%4 [%5] net %6x%7 area %8\n")
                      .arg(s->Name)
                      .arg(s->Length)
                      .arg(s->Width)
                      .arg(s->Quantity)
                      .arg(s->Material)
                      .arg(s->NetWidth)
                      .arg(s->NetLength)
                      .arg(qint64(s->Area))
                      .toStdString();
    EXPECT_EQ(sheets, "Płyta A L2800 W2070 x5 [Buk 18] net 2070x2800 area 5796000\n"
                      "Arkusz L2500 W1250 x2 [Dąb 18] net 1250x2500 area 3125000\n"
                      "Bez ilości L2800 W2070 x0 [Olcha] net 2070x2800 area 5796000\n");

    // The question says what No does: the stock is replaced.
    answer = Messages::mrNo;
    form.ImportedSheets.clear();
    form.accept();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              u"Pobrano 3 elementów do magazynu. Czy chcesz dołączyć je do istniejącego magazynu ?\n"
              u"Kliknij na 'NIE' aby zastąpić nimi cały magazyn."_s);
    EXPECT_FALSE(form.Append);

    // Enter keeps the stock and adds to it.
    answerWithEnter();
    form.ImportedSheets.clear();
    form.accept();
    EXPECT_TRUE(form.Append);
}

TEST_F(XlsImportFormTest, StockColumnsBeyondTheSheetKeepTheirNumberAndShowTheLastColumn) {
    TXLSImportForm2 form(nullptr);
    form.DecimalSeparator = u'.';
    ASSERT_TRUE(form.LoadWorkbook(workbook("stock.xls")));
    form.UpDown9->setValue(9);
    EXPECT_EQ(form.UpDown9->value(), 9);
    EXPECT_EQ(form.Edit9->text(), u"E"_s);
    form.Button1Click();
    // The quantity cell is missing now: every row imports with quantity 0.
    ASSERT_EQ(form.ImportedSheets.size(), 4u);
    EXPECT_EQ(form.ImportedSheets[0]->Quantity, 0);

    // The parts window sets such a column to the sheet's last.
    auto parts = partsWindow();
    parts->UpDown9->setValue(9);
    EXPECT_EQ(parts->UpDown9->value(), 5);
}

// The import windows keep their values in subkeys of the program's key.
TEST(ImportSettingsKeys, AreSubkeysOfTheProgramsKey) {
    EXPECT_STREQ(ImportSettings::PartsWorkbookKey, "\\SOFTWARE\\Bertolan\\Tarnik2\\xls_params");
    EXPECT_STREQ(ImportSettings::StockWorkbookKey, "\\SOFTWARE\\Bertolan\\Tarnik2\\xls_params_magazyn");
    EXPECT_STREQ(ImportSettings::DatabaseImportKey, "\\SOFTWARE\\Bertolan\\Tarnik2\\DBIMPORT");
}

// A cut list whose sizes and quantities are formulas imports with the
// formulas' results, from every kind of workbook that stores them.
TEST_F(XlsImportFormTest, SizesGivenByFormulasImportAsTheirResults) {
    for (const char* file : {"producers/xlsxwriter.xlsx", "producers/libreoffice.xlsx",
                             "producers/libreoffice.xlsm", "producers/strict.xlsx", "producers/gnumeric.xlsx",
                             "producers/libreoffice.ods", "producers/gnumeric.ods"}) {
        SCOPED_TRACE(file);
        TXLSImportForm1 form(nullptr);
        form.DecimalSeparator = u'.';
        ASSERT_TRUE(form.LoadWorkbook(workbook(file)));
        form.CheckBox1->setChecked(false);
        form.CheckBox2->setChecked(false);
        // Name A, length B, width C, quantity D, material E; rows 2 to 4.
        form.UpDown6->setValue(5);
        form.UpDown9->setValue(4);
        form.UpDown10->setValue(2);
        form.UpDown11->setValue(4);
        form.Button1Click();
        EXPECT_EQ(Describe(form.ImportedParts), "Bok L720 W560 x2 [Dąb 18] kom{} pos{}\n"
                                                "Półka L600 W280 x4 [Dąb 18] kom{} pos{}\n"
                                                "Cokół L900 W100 x1 [Buk] kom{} pos{}\n");
    }
}
