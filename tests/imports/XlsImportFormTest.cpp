#include "ImportSettings.h"
#include "LanguageFileTexts.h"
#include "Messages.h"
#include "ProjectTestFiles.h"
#include "Registry.h"
#include "TestEnvironment.h"
#include "Xlsimportform1_unit1.h"
#include "Xlsimportform1_unit2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

QString workbook(const char* name) {
    return QStringLiteral(TARNIK_TEST_DATA "/spreadsheets/") + QString::fromUtf8(name);
}

QString fuzzInput(const char* name) {
    return QStringLiteral(TARNIK_TEST_DATA "/../../fuzz/spreadsheet/") + QString::fromUtf8(name);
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
    const QAbstractItemModel* grid = form->StringGrid1->model();
    EXPECT_EQ(grid->rowCount(), 14);
    EXPECT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->index(0, 5).data().toString(), u"E"_s);
    EXPECT_EQ(grid->index(3, 0).data().toString(), u"3"_s);
    EXPECT_EQ(grid->index(3, 2).data().toString(), u"K12"_s);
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

// A workbook that is not read gives the reason, from the language file, in
// Polish and in English, and no window.
TEST_F(XlsImportFormTest, ARefusedWorkbookSaysWhyAndOpensNoWindow) {
    using ProjectTestFiles::readFile, ProjectTestFiles::writeFile;
    const QString text = scratch(u"lista.xls"_s);
    ASSERT_TRUE(writeFile(text, "Bok;720;560;2\r\n"));
    // A FILEPASS record in place of the code page: the workbook is encrypted.
    QByteArray bytes = readFile(workbook("xls-libreoffice-biff8.xls"));
    const QByteArray codePage("\x42\x00\x02\x00\xB0\x04", 6);
    ASSERT_EQ(bytes.count(codePage), 1);
    const QString locked = scratch(u"haslo.xls"_s);
    ASSERT_TRUE(writeFile(locked, bytes.replace(codePage, QByteArray("\x2F\x00\x02\x00\xB0\x04", 6))));
    const QString folder = scratch(u"katalog.xls"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString stub = QCoreApplication::applicationDirPath() + u"/workbook_reader_stub"_s;

    struct Case {
        QString file;
        QString reader;
        const char* fault;
        int limitMs;
        const char* polish;
        const char* english;
    };
    const Case cases[] = {
        {workbook("damaged.xls"),
         {},
         nullptr,
         0,
         "Arkusz jest uszkodzony i nie można go wczytać !",
         "The workbook is damaged and cannot be read!"},
        {text,
         {},
         nullptr,
         0,
         "Plik nie jest arkuszem obsługiwanego rodzaju (xls z programu Excel 5 do 2003, xlsx, xlsm, ods) !",
         "The file is not a workbook of a supported kind (.xls of Excel 5 to 2003, .xlsx, .xlsm, .ods)!"},
        {locked,
         {},
         nullptr,
         0,
         "Arkusz jest chroniony hasłem. Zapisz go bez hasła i wczytaj ponownie.",
         "The workbook is protected with a password. Save it without a password and load it again."},
        {fuzzInput("bomb-repeated-rows.ods"),
         {},
         nullptr,
         0,
         "Arkusz ma więcej niż 1000000 wypełnionych komórek; tak dużego arkusza program nie wczytuje.",
         "The workbook has more than 1000000 filled cells; the program does not read a workbook that large."},
        {workbook("parts.ods"), stub, "floods", 0,
         "Arkusz jest za duży: jego odczyt wymaga zbyt wiele pamięci.",
         "The workbook is too large: reading it needs too much memory."},
        {workbook("parts.ods"), stub, "hangs", 300, "Odczyt arkusza trwał zbyt długo i został przerwany.",
         "Reading the workbook took too long and was stopped."},
        {folder, {}, nullptr, 0, "Nie można otworzyć pliku arkusza.", "The workbook file cannot be opened."},
        {workbook("parts.ods"), scratch(u"brak_czytnika"_s), nullptr, 0,
         "Nie można uruchomić programu odczytującego arkusze. Zainstaluj program ponownie.",
         "The workbook reader cannot be started. Install the program again."},
    };
    for (int language : {0, 1}) {
        const LanguageFileTexts texts(programFolder(), language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.file.toStdString() + " " + (c.fault ? c.fault : ""));
            Spreadsheet::setReaderForTests(
                c.reader, c.fault ? QStringList{QString::fromLatin1(c.fault)} : QStringList(), c.limitMs);
            Messages::clearShown();
            TXLSImportForm1 form(nullptr);
            EXPECT_FALSE(form.LoadWorkbook(c.file));
            ASSERT_EQ(Messages::shown().size(), 1u);
            EXPECT_EQ(Messages::shown()[0].text, QString::fromUtf8(language == 0 ? c.polish : c.english));
            EXPECT_EQ(Messages::shown()[0].caption, u"UWAGA"_s);
            EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
        }
    }
    Spreadsheet::setReaderForTests(QString());
    // A file that does not exist opens an empty window.
    TXLSImportForm1 missing(nullptr);
    EXPECT_TRUE(missing.LoadWorkbook(scratch(u"brak.xls"_s)));
    EXPECT_EQ(missing.ListView1->topLevelItemCount(), 0);
}

// While the reader works, the cursor is busy and the program's events go on
// (its windows paint); nothing of it stays once the reader is done.
TEST_F(XlsImportFormTest, WhileAWorkbookIsReadTheCursorIsBusyAndEventsGoOn) {
    Spreadsheet::setReaderForTests(QCoreApplication::applicationDirPath() + u"/workbook_reader_stub"_s,
                                   {u"hangs"_s}, 300);
    std::optional<Qt::CursorShape> cursor;
    QTimer::singleShot(0, [&cursor] {
        cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });
    TXLSImportForm1 form(nullptr);
    EXPECT_FALSE(form.LoadWorkbook(workbook("parts.ods")));
    Spreadsheet::setReaderForTests(QString());
    ASSERT_TRUE(cursor) << "no event was processed while the reader worked";
    EXPECT_EQ(*cursor, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A workbook of millions of sheets lists its first thousand and says how
// many it left out, on a line that cannot be chosen.
TEST_F(XlsImportFormTest, SheetsAfterTheFirstThousandAreNamedAsLeftOut) {
    const LanguageFileTexts texts(programFolder(), 0);
    TXLSImportForm2 form(nullptr);
    ASSERT_TRUE(form.LoadWorkbook(workbook("hostile/ods-3m-sheets.ods")));
    ASSERT_EQ(form.ListView1->topLevelItemCount(), 1001);
    QTreeWidgetItem* leftOut = form.ListView1->topLevelItem(1000);
    EXPECT_EQ(leftOut->text(0), u"Pominięte dalsze arkusze: 2999000"_s);
    EXPECT_EQ(leftOut->flags(), Qt::NoItemFlags);
    EXPECT_EQ(form.ListView1->topLevelItem(999)->text(0), u"S"_s);
}

// A sheet of 100 000 rows whose cells lie ten columns apart: the preview has
// every row and column, and the sheet's model keeps only the cells that hold
// a text (every empty position shows the same empty cell).
TEST_F(XlsImportFormTest, ASparseSheetKeepsOnlyItsCells) {
    TXLSImportForm2 form(nullptr);
    ASSERT_TRUE(form.LoadWorkbook(workbook("hostile/model-sparse-100k-rows.ods")));
    const QAbstractItemModel* grid = form.StringGrid1->model();
    EXPECT_EQ(grid->rowCount(), 99991);
    EXPECT_EQ(grid->columnCount(), 92);
    EXPECT_EQ(grid->index(99990, 91).data().toString(), u"1"_s);
    EXPECT_EQ(grid->index(99990, 90).data().toString(), QString());
    EXPECT_EQ(grid->index(0, 91).data().toString(), u"CM"_s);
    const TExcellSheet* model = form.Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Row(1)->CellCount(), 100);
    EXPECT_EQ(model->Cell(1, 2), model->Cell(99990, 90));
    EXPECT_EQ(model->Cell(1, 2)->Text, QString());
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
