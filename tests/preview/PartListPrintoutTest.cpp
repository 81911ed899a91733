/*
 * Checks the printed part list from its HTML lines up to the two windows around it.
 * BuildPartListDocument turns a parts list, the choices, the order texts and a footer into a list
 * of lines, which the first tests compare directly. The later tests follow the choices: TForm8
 * holds them, LoadPartListChoices and StorePartListChoices carry them from and to the registry,
 * and PartListChoicesOf hands them to the builder. RunPartListPrintout joins these steps, showing
 * TForm8 first and, after OK, the finished document in TForm14. The registry values and the
 * picture dialog of TForm8 are shared between windows, so the tests depend on the fixture for a
 * fresh start.
 */
#include "PartListPrintout.h"
#include "Class_formatki.h"
#include "Class_tlumaczenie.h"
#include "HtmlListTestSupport.h"
#include "ModalDialog.h"
#include "Registry.h"
#include "TestEnvironment.h"
#include "View_listaf_params.h"
#include "Zestawienie_print.h"
#include "model/LocaleGuard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {

// AddPartSimple takes no material or active mark, so both are set afterwards through the index it
// returns.
void addPart(ListaFormatek& list, const char* name, int width, int length, int quantity, const char* material,
             bool active = true) {
    formatka& part = list.Parts[size_t(list.AddPartSimple(QString::fromUtf8(name), width, length, quantity))];
    part.Material = QString::fromUtf8(material);
    part.Active = active ? 1 : 0;
}

// The lines between the table's opening and the totals rows.
QStringList tableRows(const QStringList& doc) {
    const qsizetype from = doc.indexOf(QStringLiteral("<TABLE class=\"tb_rekords\">"));
    // The column header line has two blanks after TR and the totals rows have one. The whole-line
    // search therefore passes over the header and stops at the first totals row; evening out the
    // blanks in the document would break this helper.
    const qsizetype to = doc.indexOf(QStringLiteral("<TR class=\"tr_rekord_header\">"));
    return doc.mid(from + 1, to - from - 1);
}

// The texts of the data cells of a column position, row by row.
QStringList cellTexts(const QStringList& doc, int position) {
    QStringList texts;
    const QStringList rows = tableRows(doc);
    // Starts at -1 so that the first cell of a row raises it to 0, the position callers use for
    // the first column.
    int cell = -1;
    // Stays false through the column header, whose cells open with the same line as data cells and
    // would otherwise be collected too.
    bool dataRow = false;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i] == QStringLiteral("<TR class=\"tr_rekord\">")) {
            cell = -1;
            dataRow = true;
        }
        // The order of the conditions matters: the counter goes up just for lines that open a
        // cell. The text is the line after the opening, so rows[i + 1] is present as long as every
        // cell is closed by a line of its own.
        if (dataRow && rows[i] == QStringLiteral("<TD>") && ++cell == position) texts << rows[i + 1];
    }
    return texts;
}

TEST(PartListDocument, WholeDocumentOfTwoPartsWithLogoAndCustomer) {
    // The area line is expected with a decimal comma, so the locale is fixed here for the length
    // of the test.
    const LocaleGuard comma(LocaleGuard::comma());
    ListaFormatek parts;
    // Names and materials pass through UTF-8 because of the Polish letters. The second name below
    // carries angle brackets, which must come out escaped or they would be read as a tag.
    addPart(parts, "Bok", 560, 720, 2, "Biały");
    addPart(parts, "Półka <1>", 562, 480, 1, "Dąb");
    TPartListChoices choices;
    // The numbers choose the columns and their order. With 4 before 3 the width stands left of the
    // length, the reverse of the window's first order.
    choices.Options = {1, 2, 4, 3, 5};
    // The chosen size goes to the table cells alone; the BODY rule stays at 10pt.
    choices.FontSize = 11;
    choices.LogoPath = QStringLiteral("/logo.jpg");
    HtmlList::TOrderTexts order;
    // The other order texts stay empty, yet their lines are printed with their labels, so the
    // address shows its bare comma.
    order.CustomerName = QStringLiteral("Nowak");

    // The footer is compared with a fixed text, so testFooter must give the same line on every
    // run.
    const QStringList doc = BuildPartListDocument(parts, choices, order, testFooter);
    // Area: 2 x 560 x 720 + 562 x 480 = 1 076 160 mm2.
    const QStringList expected = lines({
        "<HTML>",
        "<HEAD>",
        "<STYLE TYPE=\"text/css\">",
        "BODY {background: #ffffff; color: black; height: 100%; font-family: Arial, Verdana, Helvetica; "
        "font-size: "
        "10pt;}",
        "TD {font-family: Arial, Verdana, Helvetica; font-size: 11pt;}",
        "TABLE.tb_rekords {width: 100%; border-width: 1px; border-style: solid; border-color: #000000; "
        "page-break-before:auto; page-break-inside:avoid;}",
        "TR.tr_rekord_header {border-width: 0px; border-style: solid; border-color: #000000; background: "
        "#cccccc;}",
        "TR.tr_rekord {border-width: 1px; border-style: solid; border-color: #000000; background: #efefef;}",
        "HR {width: 100%; height: 1px; border-style: solid; border-color: #000000; color: #000000;}",
        "P.footer {width:80%; position: relative; bottom: 0; left : 10%; text-align: center; padding:  0 0; "
        "background-color: #cccccc;}",
        "</STYLE>",
        "</HEAD>",
        "<BODY>",
        "<P>",
        "<IMG SRC = \"/logo.jpg\" border=1>",
        "</P>",
        "<P>",
        "Nazwa zamawiającego: Nowak<BR>",
        "Adres: ,  <BR>",
        "Telefon: <BR>",
        "NIP: <BR>",
        "</P>",
        "<TABLE class=\"tb_rekords\">",
        "<TR  class=\"tr_rekord_header\">",
        "<TD>",
        "Lp.",
        "</TD>",
        "<TD>",
        "Nazwa",
        "</TD>",
        "<TD>",
        "Szerokość",
        "</TD>",
        "<TD>",
        "Długość",
        "</TD>",
        "<TD>",
        "Ilość",
        "</TD>",
        "</TR>",
        "<TR class=\"tr_rekord\">",
        "<TD>",
        "1",
        "</TD>",
        "<TD>",
        "Bok",
        "</TD>",
        "<TD>",
        "560",
        "</TD>",
        "<TD>",
        "720",
        "</TD>",
        "<TD>",
        "2",
        "</TD>",
        "</TR>",
        "<TR class=\"tr_rekord\">",
        "<TD>",
        "2",
        "</TD>",
        "<TD>",
        "Półka &lt;1&gt;",
        "</TD>",
        "<TD>",
        "562",
        "</TD>",
        "<TD>",
        "480",
        "</TD>",
        "<TD>",
        "1",
        "</TD>",
        "</TR>",
        "<TR class=\"tr_rekord_header\">",
        "<TD colspan=\"10\">",
        "Razem formatek: 3",
        "</TD>",
        "</TR>",
        "<TR class=\"tr_rekord_header\">",
        "<TD colspan=\"10\">",
        "Powierzchnia formatek: 1,07616 m2 ",
        "</TD>",
        "</TR>",
        "</TABLE>",
        "<BR>",
        "<HR>",
        "<P class=\"footer\">",
        "Lista formatek: 17.12.2026 - Tarnik4 v.4.0.0.0  (C) T",
        "</P>",
        "</BODY>",
        "</HTML>",
    });
    EXPECT_EQ(doc, expected);
}

TEST(PartListDocument, InactivePartsTakeNoRowNumberAndNoCount) {
    ListaFormatek parts;
    addPart(parts, "A", 100, 200, 1, "");
    // The 5 pieces of B must show up nowhere: the total is 1 + 2 = 3, and C gets row number 2
    // instead of 3.
    addPart(parts, "B", 100, 200, 5, "", false);
    addPart(parts, "C", 100, 200, 2, "");
    TPartListChoices choices;
    choices.Options = {1, 2};
    const QStringList doc = BuildPartListDocument(parts, choices, {}, testFooter);
    EXPECT_EQ(cellTexts(doc, 0), lines({"1", "2"}));
    EXPECT_EQ(cellTexts(doc, 1), lines({"A", "C"}));
    EXPECT_TRUE(doc.contains(QStringLiteral("Razem formatek: 3")));
}

TEST(PartListDocument, OptionsAboveTenNeverMakeColumnsAndListOrderIsColumnOrder) {
    ListaFormatek parts;
    addPart(parts, "Bok", 300, 700, 1, "Dąb");
    TPartListChoices choices;
    // Numbers 11 to 13 are the sorting, grouping and centimetre switches, which share the list
    // with the columns. They are passed over, and 7 and 2 give material before name.
    choices.Options = {11, 7, 12, 2, 13};
    const QStringList doc = BuildPartListDocument(parts, choices, {}, testFooter);
    EXPECT_EQ(tableRows(doc), lines({"<TR  class=\"tr_rekord_header\">", "<TD>", "Materiał", "</TD>", "<TD>",
                                     "Nazwa", "</TD>", "</TR>", "<TR class=\"tr_rekord\">", "<TD>", "Dąb",
                                     "</TD>", "<TD>", "Bok", "</TD>", "</TR>"}));
}

TEST(PartListDocument, NoColumnChosenGivesEmptyRowsAndTheTotals) {
    ListaFormatek parts;
    addPart(parts, "A", 100, 200, 1, "");
    addPart(parts, "B", 100, 200, 1, "");
    // Without options each active part still gets its pair of row lines, with no cells between
    // them.
    const QStringList doc = BuildPartListDocument(parts, {}, {}, testFooter);
    EXPECT_EQ(tableRows(doc), lines({"<TR  class=\"tr_rekord_header\">", "</TR>", "<TR class=\"tr_rekord\">",
                                     "</TR>", "<TR class=\"tr_rekord\">", "</TR>"}));
    // An empty parts list still yields a complete document, with both totals at zero.
    const QStringList empty = BuildPartListDocument(ListaFormatek(), {}, {}, testFooter);
    EXPECT_TRUE(empty.contains(QStringLiteral("Razem formatek: 0")));
    EXPECT_TRUE(empty.contains(QStringLiteral("Powierzchnia formatek: 0 m2 ")));
}

TEST(PartListDocument, SortingAndGroupingShapeThePrintOutOnly) {
    ListaFormatek parts;
    addPart(parts, "A", 300, 700, 2, "Dąb");
    // Stands between A and B on purpose: the two can be joined although they are not neighbours in
    // the project's list.
    addPart(parts, "Wąska", 200, 700, 1, "Dąb");
    addPart(parts, "B", 300, 700, 1, "Dąb");
    addPart(parts, "Szeroka", 900, 700, 1, "Dąb");
    // A copy taken beforehand, to prove that sorting and grouping worked on something other than
    // the caller's parts.
    const ListaFormatek before = parts;
    TPartListChoices choices;
    choices.Options = {2, 5};
    choices.SortByWidth = true;
    choices.Group = true;

    const QStringList doc = BuildPartListDocument(parts, choices, {}, testFooter);
    // Widths run from large to small: 900, 300, 200. A and B agree in size and material and become
    // one row with both names and 2 + 1 = 3 pieces; the overall total stays at 1 + 3 + 1 = 5.
    EXPECT_EQ(cellTexts(doc, 0), lines({"Szeroka", "A, B", "Wąska"}));
    EXPECT_EQ(cellTexts(doc, 1), lines({"1", "3", "1"}));
    EXPECT_TRUE(doc.contains(QStringLiteral("Razem formatek: 5")));
    EXPECT_EQ(parts.Parts, before.Parts);
}

class PartListChoicesTest : public TestEnvironment {
protected:
    void TearDown() override {
        // The dialog replacement is static and outlives the window. One test installs a lambda
        // that refers to its own local variable, so it has to be dropped before another test can
        // call it.
        TForm8::SetPictureDialog({});
        TestEnvironment::TearDown();
    }

    static void store(const SettingsValue::Integer& value, int number) {
        TRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
        value.write(registry, number);
    }
    // Opens the key without creating it, so that looking does not change what is stored. An empty
    // result means there is nothing to read, which the cancel test must tell apart from a stored
    // 0.
    static std::optional<int> stored(const SettingsValue::Integer& value) {
        TRegistry registry(HKEY_CURRENT_USER);
        if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), false)) return std::nullopt;
        return value.read(registry);
    }
    // Option n lands at index n - 1, whatever row it has in the list; the expected vectors below
    // are written in that order.
    static std::vector<int> states(const TForm8& window) {
        std::vector<int> out;
        for (int number = 1; number <= TForm8::OptionCount; ++number)
            out.push_back(window.Option(number));
        return out;
    }
    static QStringList entryTexts(const TForm8& window) {
        QStringList texts;
        for (int row = 0; row < window.CheckListBox1->count(); ++row)
            texts << window.CheckListBox1->item(row)->text();
        return texts;
    }
};

TEST_F(PartListChoicesTest, FirstUseChecksEverythingButTheEdgeBandingColumn) {
    TForm8 window;
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
    EXPECT_EQ(states(window), expected);
    // Before anything is moved, row and option number differ by one: row 7 is option 8, the
    // banding column.
    EXPECT_FALSE(window.CheckListBox1->item(7)->checkState() == Qt::Checked);
    EXPECT_EQ(window.FontSize(), 8);
    EXPECT_TRUE(window.LogoPath().isEmpty());
    EXPECT_EQ(window.CheckListBox1->currentRow(), 0);
    EXPECT_EQ(entryTexts(window), lines({"Lp.", "Nazwa", "Długość", "Szerokość", "Ilość", "Struktura",
                                         "Materiał", "Okleinowanie", "Okleina Długość", "Okleina Szerokość",
                                         "Sortowanie listy formatek", "Grupowanie listy formatek"}) +
                                      QStringList({TLUM->Translate(448)}));
}

// Each stored number covers four options with the weights 1, 2, 4 and 8: options 1 to 4, 5 to 8
// and 9 to 12. So 5 in the second group checks options 5 and 7, and 0x35 in the first keeps its
// low four bits, 0101, which checks 1 and 3. Option 13 belongs to no group and keeps its state in
// all the cases.
TEST_F(PartListChoicesTest, StoredFlagsSetTheirFourOptionsAndNegativeValuesAreIgnored) {
    const struct {
        const char* what;
        int flags1, flags2, flags3; // -2: not stored
        std::vector<int> expected;
    } cases[] = {
        {"second group 5", -2, 5, -2, {1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1}},
        {"first group -1", -1, 0, -2, {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"higher bits ignored", 0x35, -2, 0, {1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        // A new window starts from the first-use states even though the previous case left values
        // in the registry; reading them is up to LoadPartListChoices. A group that is missing or
        // negative therefore shows its first-use states.
        TForm8 window;
        int index = 0;
        for (const SettingsValue::Integer* value :
             {&PartListPrintSettings::Flagi_podgladu1, &PartListPrintSettings::Flagi_podgladu2,
              &PartListPrintSettings::Flagi_podgladu3}) {
            const int flags = index == 0 ? c.flags1 : index == 1 ? c.flags2 : c.flags3;
            ++index;
            TRegistry registry(HKEY_CURRENT_USER);
            ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
            // The value must really be removed. The last case would otherwise find the 0 that the
            // case before it wrote for the second group, and options 5 to 7 would come out
            // unchecked.
            if (flags == -2)
                registry.DeleteValue(value->name.toString());
            else
                value->write(registry, flags);
        }
        LoadPartListChoices(window);
        EXPECT_EQ(states(window), c.expected) << c.what;
        // The list shows the same states in its own order.
        for (const auto& [number, checked] : window.Entries())
            EXPECT_EQ(checked, window.Option(number)) << c.what << number;
    }
}

TEST_F(PartListChoicesTest, StoringWritesTheSumsOfEachGroupTheLogoAndTheSize) {
    TForm8 window;
    window.SetOption(2, false);
    // Option 8 is off at first, so checking it here makes the second group complete: 1 + 2 + 4 + 8
    // = 15.
    window.SetOption(8, true);
    window.SetOption(11, false);
    window.SetLogoPath(QStringLiteral("/a/logo.jpg"));
    window.SetFontSize(14);
    StorePartListChoices(window);
    EXPECT_EQ(stored(PartListPrintSettings::Flagi_podgladu1), 1 + 4 + 8);
    EXPECT_EQ(stored(PartListPrintSettings::Flagi_podgladu2), 15);
    // Option 11 is the third of its group, so its weight 4 is the one missing from the sum.
    EXPECT_EQ(stored(PartListPrintSettings::Flagi_podgladu3), 1 + 2 + 8);
    EXPECT_EQ(stored(PartListPrintSettings::HtmlFontSize), 14);

    TForm8 next;
    next.SetOption(2, true);
    LoadPartListChoices(next);
    // The three sums reach options 1 to 12. Option 13 agrees because both windows still have it in
    // its first state.
    EXPECT_EQ(states(next), states(window));
    EXPECT_EQ(next.LogoPath(), QStringLiteral("/a/logo.jpg"));
    EXPECT_EQ(next.FontSize(), 14);
}

TEST_F(PartListChoicesTest, MovingEntriesKeepsEveryOptionsState) {
    TForm8 window;
    window.SetOption(2, false);
    // Materiał (row 6) up until it stands above Nazwa.
    window.CheckListBox1->setCurrentRow(6);
    // Five steps take row 6 to row 1, just below the row number column; the rows passed on the way
    // each move down by one.
    for (int i = 0; i < 5; ++i)
        window.SpeedButton3->click();
    const auto entries = window.Entries();
    // The pairs hold option number and state, so this proves that the check travelled with the
    // entry instead of staying at its row.
    EXPECT_EQ(entries[1], std::make_pair(7, true));
    EXPECT_EQ(entries[2], std::make_pair(2, false));
    EXPECT_EQ(window.CheckListBox1->currentRow(), 1);
    EXPECT_TRUE(window.Option(7));
    EXPECT_FALSE(window.Option(2));
    EXPECT_EQ(PartListChoicesOf(window).Options.front(), 1);
    EXPECT_EQ(PartListChoicesOf(window).Options[1], 7);

    // At the ends and with nothing selected the buttons do nothing.
    window.CheckListBox1->setCurrentRow(0);
    window.SpeedButton3->click();
    window.CheckListBox1->setCurrentRow(12);
    window.SpeedButton4->click();
    // Clearing the selection leaves Qt's current row at 12. The buttons must go by the selection,
    // or the next click would move the last entry up.
    window.CheckListBox1->clearSelection();
    window.SpeedButton3->click();
    window.SpeedButton4->click();
    EXPECT_EQ(window.Entries(), entries);
}

TEST_F(PartListChoicesTest, TheSortOptionMovedToTheTopStillSorts) {
    TForm8 window;
    // Row 10 is option 11, sorting; ten steps bring it to the top.
    window.CheckListBox1->setCurrentRow(10);
    for (int i = 0; i < 10; ++i)
        window.SpeedButton3->click();
    EXPECT_EQ(window.Entries().front().first, 11);
    const TPartListChoices choices = PartListChoicesOf(window);
    // The switch is found by its number and not by its row. The number also stays in Options,
    // where the document builder passes over it.
    EXPECT_TRUE(choices.SortByWidth);
    EXPECT_EQ(choices.Options.front(), 11);
}

TEST_F(PartListChoicesTest, ChecksInTheListReachTheOptionByNumber) {
    TForm8 window;
    QListWidgetItem* material = window.CheckListBox1->item(6);
    // Changing the item by code has the same effect as a click on its box: row 6 is option 7, so
    // CheckBox7 has to follow in both directions.
    material->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(window.CheckBox7->isChecked());
    material->setCheckState(Qt::Checked);
    EXPECT_TRUE(window.CheckBox7->isChecked());
    window.CheckListBox1->item(12)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(window.CheckBoxDimsCm->isChecked());
}

TEST_F(PartListChoicesTest, LogoIsChosenClearedAndKeptOnCancel) {
    TForm8 window;
    QString answer = QStringLiteral("/home/stolarz/logo.jpg");
    // The lambda refers to answer, so changing that variable later changes what the next click
    // receives without installing it again.
    TForm8::SetPictureDialog([&answer](QWidget*) { return answer; });
    window.SpeedButton1->click();
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("/home/stolarz/logo.jpg"));
    // An empty path stands for a cancelled dialog, and the logo chosen before must survive it.
    answer.clear();
    window.SpeedButton1->click();
    EXPECT_EQ(window.Edit1->text(), QStringLiteral("/home/stolarz/logo.jpg"));
    window.SpeedButton2->click();
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    EXPECT_TRUE(window.Edit1->isReadOnly());
}

TEST_F(PartListChoicesTest, FontSizeStaysBetweenSixAndThirtyAndCannotBeTyped) {
    TForm8 window;
    window.SetFontSize(40);
    EXPECT_EQ(window.FontSize(), 30);
    // Stepping has to respect the limit as well as SetFontSize does, here at 30 and below at 6.
    window.UpDown1->stepUp();
    EXPECT_EQ(window.FontSize(), 30);
    window.SetFontSize(6);
    window.UpDown1->stepDown();
    EXPECT_EQ(window.FontSize(), 6);
    EXPECT_TRUE(window.Edit2->isReadOnly());
}

TEST_F(PartListChoicesTest, CancelStoresNothingAndShowsNoList) {
    TForm8 window;
    ListaFormatek parts;
    addPart(parts, "A", 100, 200, 1, "");
    bool centimetres = true;
    const OnModal<TForm8> options([](TForm8& shown) { shown.Button2->click(); });
    // Fails the test if the list window ever opens. Both handlers have to exist before the call
    // below, which returns after the modal windows are closed.
    const OnModal<TForm14> noList([](TForm14&) { ADD_FAILURE() << "a list window was shown"; },
                                  OnModal<TForm14>::Every);
    EXPECT_FALSE(RunPartListPrintout(window, parts, centimetres, {}, testFooter, nullptr));
    EXPECT_TRUE(centimetres);
    EXPECT_TRUE(window.Option(13));
    // Cancelling must leave no value behind at all; even the first-use sum would count as stored.
    EXPECT_EQ(stored(PartListPrintSettings::Flagi_podgladu1), std::nullopt);
}

TEST_F(PartListChoicesTest, OkStoresTheChoicesSetsCentimetresAndShowsTheList) {
    const LocaleGuard comma(LocaleGuard::comma());
    TForm8 window;
    ListaFormatek parts;
    addPart(parts, "A", 100, 605, 1, "");
    bool centimetres = false;
    QStringList shownDocument;
    QString caption;
    const OnModal<TForm8> options([&](TForm8& shown) {
        // A new window has option 13 checked, so finding it unchecked shows that the caller's
        // centimetre flag was copied in before the window opened.
        EXPECT_FALSE(shown.Option(13));
        shown.CheckListBox1->item(12)->setCheckState(Qt::Checked);
        shown.Button1->click();
    });
    const OnModal<TForm14> list([&](TForm14& shown) {
        // Document and caption are copied while the window is open, as the checks run after it has
        // closed.
        shownDocument = shown.KeptDocument();
        caption = shown.windowTitle();
        shown.Button1->click();
    });
    EXPECT_TRUE(RunPartListPrintout(window, parts, centimetres, {}, testFooter, nullptr));
    EXPECT_TRUE(centimetres);
    EXPECT_EQ(caption, QStringLiteral("Lista formatek"));
    EXPECT_TRUE(shownDocument.contains(QStringLiteral("Długość (cm)")));
    // The length of 605 mm is printed as 60,5 once centimetres were checked in the window, so the
    // new state already applies to this print-out.
    EXPECT_TRUE(shownDocument.contains(QStringLiteral("60,5")));
    // Options 5, 6 and 7 are on and 8 is off, as at first use, which makes 7.
    EXPECT_EQ(stored(PartListPrintSettings::Flagi_podgladu2), 1 + 2 + 4);
    EXPECT_EQ(stored(PartListPrintSettings::HtmlFontSize), 8);
}

} // namespace
