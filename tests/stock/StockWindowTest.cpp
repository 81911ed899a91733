// The sheet stock window driven headless: the filter, the cleaning of zero
// rows, the moves with their counts, deleting, the quantity keys, closing
// with each answer, and the CSV export lines.

#include "DoubleClick.h"
#include "StockFixture.h"

#include "FakeStockHost.h"
#include "LanguageFileTexts.h"
#include "Magazynform.h"
#include "Messages.h"
#include "Odliczanie_liczby.h"
#include "Registry.h"
#include "preview/TestReportPrinter.h"

#include "Class_formatki.h"
#include "Class_tlumaczenie.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// name=quantity per sheet, offcuts marked with "*".
QStringList rowsOf(const ListaArkuszy& list) {
    QStringList out;
    for (const arkusz& s : list.Sheets)
        out << s.Name + (s.IsOffcut ? QStringLiteral("*") : QString()) + u'=' + QString::number(s.Quantity);
    return out;
}

// Reads column 1, the name, from top to bottom, so the result reflects the filter and the sort
// order of the view, not the order of the underlying list.
QStringList shownNames(const QTreeWidget* view) {
    QStringList out;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        out << view->topLevelItem(i)->text(1);
    return out;
}

// Both tests that use this call it before they build their window, and build a new window for each
// setting.
void writeOptions(bool offcuts, bool factory) {
    TRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), true));
    StockSettings::AutoUsuwanieZerowychOdpadow.write(registry, offcuts);
    StockSettings::AutoUsuwanieZerowychArkuszy.write(registry, factory);
}

// The numbers are positions in the view, which differ from list positions once the view is
// filtered or sorted. Each row must exist, because topLevelItem() returns null past the end.
void selectRows(QTreeWidget* view, std::initializer_list<int> rows) {
    view->clearSelection();
    for (int row : rows)
        view->topLevelItem(row)->setSelected(true);
}

} // namespace

// Gives each test a stock window over a fresh database, with a FakeHost in place of the main
// window. Sheets are put straight into StockSheets, open() shows the window, and the tests then
// press its real buttons and compare the stock, the host's sheets and the table. Questions are
// answered by a responder set beforehand, because a click or reject() returns only after the
// answer has been handled.
class StockWindowTest : public StockFixture {
protected:
    void SetUp() override {
        StockFixture::SetUp();
        // The data module is in place before the window is constructed over it.
        startDatabase();
        window_ = std::make_unique<TMagazynWnd>();
        window_->Host = &host_;
    }
    void TearDown() override {
        // A question raised while the window is torn down gets "no", whatever answer the test had
        // set last. The window then goes before the database module that the base class destroys.
        Messages::setResponder([](const Messages::Request&) { return Messages::mrNo; });
        window_.reset();
        StockFixture::TearDown();
    }

    void addStock(const QString& name, int width, int length, int quantity, bool offcut,
                  const QString& material = QStringLiteral("MDF")) {
        // Writes to the list and not to the view, so sheets added before open() appear on their
        // own, while later ones need RefillStockList(). The sheets are active and have grain 0.
        window_->StockSheets.Add(name, width, length, quantity, 0, material, true, offcut);
    }
    // Opens the window in mode 1 as the main window's stock command does.
    void open() {
        window_->OpenMode = 1;
        // The window gets a copy of the host's sheets, so a move has to update both lists; the
        // move tests check them separately.
        host_.Sheets.CopyTo(window_->ProjectSheets);
        window_->show();
    }
    void answerMessages(int code) {
        // The answer stays in force for later questions until another one is set.
        Messages::setResponder([code](const Messages::Request&) { return code; });
    }

    // Declared before the window, so it is destroyed after it; the window keeps a pointer to this
    // object.
    FakeHost host_;
    std::unique_ptr<TMagazynWnd> window_;
};

TEST_F(StockWindowTest, FilterMatchesTheStartOfTheChosenField) {
    addStock(QStringLiteral("Płyta"), 1000, 2500, 1, false);
    addStock(QStringLiteral("płyta krótka"), 2500, 1250, 1, false, QString());
    addStock(QStringLiteral("Odpad"), 300, 2550, 1, true, QStringLiteral("Dąb"));
    open();
    // The field number is the position in ComboBox2: 0 is the name, 1 the length, 2 the width and
    // 3 the material. "25" therefore finds lengths 2500 and 2550 under field 1, but width 2500
    // under field 2.
    struct Case {
        int field;
        const char* filter;
        QRadioButton* kind;
        QStringList shown;
    };
    const QStringList all{"Płyta", "płyta krótka", "Odpad"};
    const Case cases[] = {
        {1, "25", window_->RadioWszystkie, {"Płyta", "Odpad"}},
        {1, "*", window_->RadioWszystkie, all},
        {1, "", window_->RadioWszystkie, all},
        {2, "25", window_->RadioWszystkie, {"płyta krótka"}},
        {0, "P", window_->RadioWszystkie, {"Płyta", "płyta krótka"}},
        // Only ASCII letters are lowered: "Ł" does not match "ł".
        {0, "PŁ", window_->RadioWszystkie, {}},
        // A sheet without a value for the field is always shown.
        {3, "d", window_->RadioWszystkie, {"płyta krótka", "Odpad"}},
        {1, "", window_->RadioOdpady, {"Odpad"}},
        {1, "2", window_->RadioNowe, {"Płyta"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(c.field).arg(QString::fromUtf8(c.filter)).toStdString());
        // One window serves all cases and keeps its settings between them, so each case sets the
        // kind, the field and the text anew.
        c.kind->click();
        window_->ComboBox2->setCurrentIndex(c.field);
        window_->Edit1->setText(QString::fromUtf8(c.filter));
        EXPECT_EQ(shownNames(window_->ListaA), c.shown);
    }
}

// Cleaning does two things at once: it drops zero rows of the kinds concerned and joins equal
// sheets. The two F1 rows of 1 become F1=2 where a cleaning ran, and stay apart where none did.
TEST_F(StockWindowTest, ZeroRowsAreCleanedByEachTrigger) {
    struct Case {
        const char* name;
        bool offcutOption;
        bool factoryOption;
        std::function<void(TMagazynWnd&)> trigger;
        QStringList stock;
        bool changed;
    };
    const auto nothing = [](TMagazynWnd&) {};
    // An option removes zero rows of its own kind only: the offcut option drops O0 and keeps F0,
    // the factory option the reverse. The popup item drops both kinds without any option, and
    // switching an option on cleans at once. Changed follows whether a cleaning took place.
    const Case cases[] = {
        {"showing, no option", false, false, nothing, {"F0=0", "O0*=0", "F1=1", "F1=1"}, false},
        {"showing, offcut option", true, false, nothing, {"F0=0", "F1=2"}, true},
        {"showing, factory option", false, true, nothing, {"O0*=0", "F1=2"}, true},
        {"popup item", false, false, [](TMagazynWnd& w) { w.Usuzerowepozycje1->trigger(); }, {"F1=2"}, true},
        {"option toggled on",
         false,
         false,
         [](TMagazynWnd& w) { w.PopupOpcjeAutoZerowanieArkuszy->trigger(); },
         {"O0*=0", "F1=2"},
         true},
        {"kind radio, no option",
         false,
         false,
         [](TMagazynWnd& w) { w.RadioNowe->click(); },
         {"F0=0", "O0*=0", "F1=1", "F1=1"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions(c.offcutOption, c.factoryOption);
        // Built after the options are written, so that the new window starts with them. The
        // replaced window is destroyed once its successor exists.
        window_ = std::make_unique<TMagazynWnd>();
        window_->Host = &host_;
        addStock(QStringLiteral("F0"), 100, 100, 0, false);
        addStock(QStringLiteral("O0"), 100, 100, 0, true);
        addStock(QStringLiteral("F1"), 200, 100, 1, false);
        addStock(QStringLiteral("F1"), 200, 100, 1, false);
        // The sheets are already in the list, because showing the window is itself one of the
        // triggers under test.
        open();
        c.trigger(*window_);
        EXPECT_EQ(rowsOf(window_->StockSheets), c.stock);
        EXPECT_EQ(window_->Changed, c.changed);
        // "No" lets a window with changes close without writing the table, so the next case starts
        // from the same database.
        answerMessages(Messages::mrNo);
        window_->reject();
    }
}

TEST_F(StockWindowTest, MovingMoreThanTheStockHoldsMovesWhatIsThere) {
    for (const bool factoryOption : {false, true}) {
        SCOPED_TRACE(factoryOption);
        writeOptions(false, factoryOption);
        window_ = std::make_unique<TMagazynWnd>();
        window_->Host = &host_;
        // The host outlives the window, so the sheets moved in the first pass must be cleared
        // before the second.
        host_.Sheets.Clear();
        addStock(QStringLiteral("P"), 2070, 2800, 5, false);
        open();
        selectRows(window_->ListaA, {0});
        // The answer is arranged before the click, because the count is asked for while click() is
        // still running. Asking for 7 of 5 moves 5 and never takes the stock below zero.
        answerCount(QStringLiteral("7"));
        window_->MoveToProjectButton->click();
        EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"P=5"}));
        EXPECT_EQ(rowsOf(window_->ProjectSheets), QStringList({"P=5"}));
        // The zero row stays unless the option for its kind removes it.
        EXPECT_EQ(rowsOf(window_->StockSheets), factoryOption ? QStringList() : QStringList({"P=0"}));
        EXPECT_TRUE(window_->Changed);
        EXPECT_GE(host_.SheetRefreshes, 1);
        answerMessages(Messages::mrNo);
        window_->reject();
    }
}

TEST_F(StockWindowTest, CountsThatMoveNothing) {
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    open();
    // Three ways to move nothing: a text that is no number, a count of zero, and a valid count in
    // a dialog that is cancelled.
    for (const auto& [entry, ok] : {std::pair{"abc", true}, std::pair{"0", true}, std::pair{"3", false}}) {
        SCOPED_TRACE(entry);
        // The row is selected again in each pass, so that no pass depends on the selection left by
        // the one before.
        selectRows(window_->ListaA, {0});
        answerCount(QString::fromLatin1(entry), ok);
        window_->MoveToProjectButton->click();
        EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=5"}));
        EXPECT_EQ(host_.Sheets.Count(), 0);
    }
}

TEST_F(StockWindowTest, SheetsMovedOutAndBackJoinTheirStockRow) {
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    addStock(QStringLiteral("Q"), 1000, 1000, 1, true);
    addStock(QStringLiteral("R"), 500, 500, 2, false);
    open();
    selectRows(window_->ListaA, {0});
    answerCount(QStringLiteral("2"));
    window_->MoveToProjectButton->click();
    // Taking 2 of 5 leaves 3 in the row; the stock row is reduced, not split.
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=3", "Q*=1", "R=2"}));
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"P=2"}));

    // Several rows move whole without asking.
    selectRows(window_->ListaA, {1, 2});
    // No count is prepared for this click. Both rows give their full quantity and stay behind at
    // 0, so returning sheets can find them again.
    window_->MoveToProjectButton->click();
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"P=2", "Q*=1", "R=2"}));
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=3", "Q*=0", "R=0"}));

    // Back: the project list sorted by name descending still names the
    // project's own sheets.
    window_->ListaA1ColumnClick(1);
    window_->ListaA1ColumnClick(1);
    ASSERT_EQ(shownNames(window_->ListaA1), QStringList({"R", "Q", "P"}));
    // P is at row 2 of the view but at index 0 of the project's list. Using the view position as a
    // list index would move R instead.
    selectRows(window_->ListaA1, {2});
    answerCount(QStringLiteral("2"));
    window_->MoveToMagazineButton->click();
    // The 2 returned sheets join the row that still holds 3, giving 5 again and no second row. On
    // the project's side the emptied row is removed, unlike a stock row, which stays at zero.
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=5", "Q*=0", "R=0"}));
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"Q*=1", "R=2"}));

    // Rows 0 and 1 are now R and Q. They fill up their own zero rows, 0 + 2 and 0 + 1, so the
    // stock ends as it began.
    selectRows(window_->ListaA1, {0, 1});
    window_->MoveToMagazineButton->click();
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=5", "Q*=1", "R=2"}));
    EXPECT_EQ(host_.Sheets.Count(), 0);
    EXPECT_EQ(window_->ListaA1->topLevelItemCount(), 0);
}

// Moves sheets in both directions and then refuses the changes. Both lists must return to their
// state at opening, including S, which the stock did not hold before.
TEST_F(StockWindowTest, NoAtClosingRestoresTheStockAndTheProject) {
    host_.Sheets.Add(QStringLiteral("S"), 1000, 2000, 3, 0, QStringLiteral("MDF"), true, false);
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    open();
    selectRows(window_->ListaA, {0});
    answerCount(QStringLiteral("2"));
    window_->MoveToProjectButton->click();
    // S was in the project first, so it is row 0, with the P just moved after it.
    selectRows(window_->ListaA1, {0});
    answerCount(QStringLiteral("3"));
    window_->MoveToMagazineButton->click();
    ASSERT_EQ(rowsOf(host_.Sheets), QStringList({"P=2"}));
    ASSERT_EQ(rowsOf(window_->StockSheets), QStringList({"P=3", "S=3"}));

    // Cancel keeps the window open with its changes.
    answerMessages(Messages::mrCancel);
    window_->reject();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"P=2"}));

    answerMessages(Messages::mrNo);
    Messages::clearShown();
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              QStringLiteral("Czy chcesz zamknąć magazyn i zapisać wprowadzone zmiany ?"));
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=5"}));
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"S=3"}));
    // The table is still empty: the moves lived in the lists alone and "no" writes nothing.
    EXPECT_TRUE(rows(QStringLiteral("magazyn_arkuszy")).isEmpty());
}

// Restoring the window from minimised is no new opening: the moves stay
// marked, so closing asks and "yes" writes them.
TEST_F(StockWindowTest, MinimiseAndRestoreKeepTheMoves) {
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    open();
    selectRows(window_->ListaA, {0});
    answerCount(QStringLiteral("2"));
    window_->MoveToProjectButton->click();
    ASSERT_TRUE(window_->Changed);

    // Leaving the minimised state could look like a fresh opening. If the window took it for one,
    // it would clear Changed, and closing would drop the moves without a question.
    window_->setWindowState(Qt::WindowMinimized);
    window_->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(window_->Changed);
    EXPECT_EQ(rowsOf(host_.Sheets), QStringList({"P=2"}));

    answerMessages(Messages::mrYes);
    Messages::clearShown();
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(Messages::shown().size(), 1u);
    // 5 - 2 = 3 sheets are left to write. No margins were set, so the net columns repeat 2800 and
    // 2070, and grain 0 is stored as Brak.
    EXPECT_EQ(rows(QStringLiteral("magazyn_arkuszy")), QStringList({"P|2800|2070|2800|2070|3|Brak|MDF|0"}));
}

TEST_F(StockWindowTest, TakingFromTheStockIntoTheSheetDialogAndBack) {
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    ListaArkuszy dialogSheets;
    dialogSheets.Add(QStringLiteral("D"), 100, 100, 1, 0, QString(), true, false);
    // The mode and the target list are set before show(), which arranges the window by them: the
    // project panel is hidden and adding sheets is disabled.
    window_->OpenMode = 2;
    window_->DialogSheets = &dialogSheets;
    window_->show();
    EXPECT_FALSE(window_->Panel1->isVisible());
    EXPECT_FALSE(window_->Dodawanie_arkusza->isEnabled());
    selectRows(window_->ListaA, {0});
    answerCount(QStringLiteral("4"));
    // In this mode a double click on the stock list takes sheets out, after asking for a count.
    // They go to the dialog's list, and the host's project stays empty.
    window_->ListaADblClick();
    EXPECT_EQ(rowsOf(dialogSheets), QStringList({"D=1", "P=4"}));
    EXPECT_TRUE(host_.Sheets.Count() == 0);

    answerMessages(Messages::mrNo);
    window_->reject();
    // "No" also takes the 4 sheets back out of the dialog's list, which belongs to the caller, and
    // leaves the sheet D that was there before.
    EXPECT_EQ(rowsOf(dialogSheets), QStringList({"D=1"}));
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"P=5"}));
}

TEST_F(StockWindowTest, YesAtClosingWritesTheTable) {
    addStock(QStringLiteral("P"), 2070, 2800, 5, false);
    open();
    // There is no zero row to remove here, yet running the command is enough for the close to
    // write the table.
    window_->Usuzerowepozycje1->trigger();
    answerMessages(Messages::mrYes);
    window_->reject();
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(rows(QStringLiteral("magazyn_arkuszy")), QStringList({"P|2800|2070|2800|2070|5|Brak|MDF|0"}));
}

TEST_F(StockWindowTest, DeletingRowsOfAFilteredList) {
    for (int i = 0; i < 8; ++i)
        addStock(QStringLiteral("S%1").arg(i), 100, i % 2 ? 2000 : 1000, 1, false);
    open();
    // Field 1 is the length: the odd sheets are 2000 long and match "2", the even ones are 1000
    // long and do not.
    window_->ComboBox2->setCurrentIndex(1);
    window_->Edit1->setText(QStringLiteral("2"));
    ASSERT_EQ(shownNames(window_->ListaA), QStringList({"S1", "S3", "S5", "S7"}));
    // View rows 1 and 3 are S3 and S7. Taken as list positions they would be S1 and S3, which the
    // expected names below would reveal.
    selectRows(window_->ListaA, {1, 3});
    // Enter takes the question's default button, and that must not delete: the count stays at 8
    // until "yes" is given.
    answerWithEnter();
    window_->SpeedButton15->click();
    EXPECT_EQ(window_->StockSheets.Count(), 8);
    answerMessages(Messages::mrYes);
    window_->SpeedButton15->click();
    EXPECT_EQ(rowsOf(window_->StockSheets), QStringList({"S0=1", "S1=1", "S2=1", "S4=1", "S5=1", "S6=1"}));
    EXPECT_EQ(shownNames(window_->ListaA), QStringList({"S1", "S5"}));
}

TEST_F(StockWindowTest, QuantityKeys) {
    addStock(QStringLiteral("A"), 100, 100, 0, false);
    open();
    selectRows(window_->ListaA, {0});
    const auto key = [this](int code) {
        // The events are key releases sent straight to the list, so the test does not depend on
        // which widget has the focus.
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(window_->ListaA, &release);
    };
    // Minus at zero stays at zero. The icon in column 0 marks a zero row and must vanish as soon
    // as the quantity rises.
    key(Qt::Key_Minus);
    EXPECT_EQ(window_->StockSheets.Sheets[0].Quantity, 0);
    EXPECT_FALSE(window_->ListaA->topLevelItem(0)->icon(0).isNull());
    key(Qt::Key_Plus);
    key(Qt::Key_Plus);
    EXPECT_EQ(window_->StockSheets.Sheets[0].Quantity, 2);
    EXPECT_EQ(window_->ListaA->topLevelItem(0)->text(4), QStringLiteral("2"));
    EXPECT_TRUE(window_->ListaA->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(window_->Changed);

    // Plus stops at the most a file holds, and says so.
    window_->StockSheets.Sheets[0].Quantity = MaxQuantity;
    Messages::clearShown();
    key(Qt::Key_Plus);
    EXPECT_EQ(window_->StockSheets.Sheets[0].Quantity, MaxQuantity);
    EXPECT_EQ(Messages::shown().size(), 1u);
}

TEST_F(StockWindowTest, CsvLinesOfTheShownRows) {
    addStock(QStringLiteral("Płyta \"A\"; 2"), 2070, 2800, 5, false);
    addStock(QStringLiteral("Odpad"), 300, 600, 1, true, QStringLiteral("Dąb"));
    addStock(QStringLiteral("B"), 10, 20, 0, false);
    open();
    int count = 0;
    // Each line holds name, length, width, quantity, grain and material, ends with a semicolon and
    // CR LF, and is encoded in Windows-1250, where ł is B3 and ą is B9. The name contains a
    // semicolon and quotes, so it is quoted and its quotes are doubled. The literal is split after
    // \xB9 because the following b would be read as another hex digit.
    EXPECT_EQ(window_->CsvLines(&count), QByteArray("\"P\xB3yta \"\"A\"\"; 2\";2800;2070;5;Brak;MDF;\r\n"
                                                    "Odpad;600;300;1;Brak;D\xB9"
                                                    "b;\r\n"
                                                    "B;20;10;0;Brak;MDF;\r\n"));
    EXPECT_EQ(count, 3);
    // With a selection, the selected rows alone are exported, and the count follows.
    selectRows(window_->ListaA, {1});
    EXPECT_EQ(window_->CsvLines(&count), QByteArray("Odpad;600;300;1;Brak;D\xB9"
                                                    "b;\r\n"));
    EXPECT_EQ(count, 1);

    // The extension is added only when it is not there yet, in either case of letters.
    for (const auto& [chosen, written] :
         {std::pair{"/tmp/stock", "/tmp/stock.csv"}, std::pair{"/tmp/stock.csv", "/tmp/stock.csv"},
          std::pair{"/tmp/a.CSV", "/tmp/a.CSV"}})
        EXPECT_EQ(TMagazynWnd::CsvFileName(QString::fromLatin1(chosen)), QString::fromLatin1(written));
}

TEST_F(StockWindowTest, PrintOutListsEveryRowUnderItsHeaderOnEveryPage) {
    TTestPrinterState printer;
    UseTestPrinter(printer);
    open();
    // The stock is empty at this point, so the print command must stop before a printer is even
    // chosen.
    window_->SpeedButtonExportOdpadow->click();
    EXPECT_EQ(printer.Choices, 0) << "an empty list is not printed";

    const int rows = 90;
    for (int i = 0; i < rows; ++i)
        addStock(QStringLiteral("Arkusz %1").arg(i), 1000, 2000 + i, 1, false);
    // The sheets were added behind the open window, so the view has to be refilled before it is
    // compared with the printed names.
    window_->RefillStockList();
    selectRows(window_->ListaA, {3});
    window_->SpeedButtonExportOdpadow->click();
    // Takes the test printer out of use again; what was recorded stays available through the
    // printer state.
    TReportPrinter::SetFactory(nullptr);

    EXPECT_EQ(printer.Title, UserText(326));
    const TRecordingPrintTarget& target = *printer.Target;
    ASSERT_GT(target.PageCount(), 1);
    QList<int> headers(target.PageCount(), 0);
    QList<int> captions(target.PageCount(), 0);
    // The horizontal borders of the table on each page: a row starts at the
    // border above its texts and ends at the one below. Where the text sits
    // inside its row follows from the font's height; where the row starts
    // does not.
    QList<QList<double>> borders(target.PageCount());
    // A line with equal y at both ends is a horizontal border; vertical lines and texts are
    // skipped.
    for (const TPrintRecord& record : target.Records())
        if (record.Op == QStringLiteral("line") && record.Points[0].y() == record.Points[1].y())
            borders[record.Page].append(record.Points[0].y());
    // rowStart below does a binary search, which needs the borders of each page in ascending
    // order.
    for (QList<double>& page : borders)
        std::sort(page.begin(), page.end());
    // Finds the last border at or above the top of a text. With borders at 100, 120 and 140 and a
    // text at 123, upper_bound stops at 140 and the one before it, 120, is the start of the row. A
    // text above the first border gives -1, which the check for at least 0 turns into a failure.
    const auto rowStart = [&](const TPrintRecord& text) {
        const QList<double>& page = borders[text.Page];
        const auto below = std::upper_bound(page.cbegin(), page.cend(), text.Bounds().top());
        return below == page.cbegin() ? -1.0 : *(below - 1);
    };
    QStringList printedNames;
    const double bottom = 0.9 * target.PaperRect().height();
    for (const TPrintRecord& record : target.Records()) {
        if (record.Op != QStringLiteral("text")) continue;
        // Headers and captions are counted per page, so a page that lacks one or prints it twice
        // shows up as something other than 1.
        if (record.Text.startsWith(UserText(107) + u' ')) ++headers[record.Page];
        if (record.Text == window_->ListaA->headerItem()->text(1)) ++captions[record.Page];
        if (record.Text.startsWith(QStringLiteral("Arkusz "))) {
            printedNames << record.Text;
            // A row is started only while the pen is above 9/10 of the page.
            const double start = rowStart(record);
            EXPECT_GE(start, 0.0) << record.Text.toStdString();
            EXPECT_LT(start, bottom) << record.Text.toStdString();
        }
    }
    // A page is left only once the pen has passed 9/10 of it.
    for (int page = 0; page + 1 < target.PageCount(); ++page)
        EXPECT_GE(borders[page].isEmpty() ? 0.0 : borders[page].last(), bottom) << "page " << page;
    EXPECT_EQ(headers, QList<int>(target.PageCount(), 1));
    EXPECT_EQ(captions, QList<int>(target.PageCount(), 1));
    // Selected or not, every row once, in the list's order.
    EXPECT_EQ(printedNames, shownNames(window_->ListaA));
    EXPECT_EQ(printedNames.size(), rows);
    EXPECT_EQ(printer.ChooseTitle, UserText(326));

    // A printer that refuses the document is reported in the user's language.
    const LanguageFileTexts english(programFolder(), 1);
    // The factory was cleared after the first print, so the test printer is put in place again,
    // now set to refuse the document.
    printer.RefuseToStart = true;
    UseTestPrinter(printer);
    window_->SpeedButtonExportOdpadow->click();
    TReportPrinter::SetFactory(nullptr);
    ASSERT_FALSE(Messages::shown().empty());
    EXPECT_EQ(Messages::shown().back().text,
              QStringLiteral("The stock list cannot be printed: the printer did not accept the document."));
}

// A double click on the empty part of the stock list adds a sheet; on a row
// it edits that row's sheet.
TEST_F(StockWindowTest, DoubleClickAddsOnTheEmptyPartAndEditsOnARow) {
    addStock(QStringLiteral("A"), 100, 100, 1, false);
    addStock(QStringLiteral("B"), 100, 100, 1, false);
    open();
    QWidget* viewport = window_->ListaA->viewport();
    // Five pixels above the bottom edge lies below the two short rows, so the click hits no item.
    DoubleClickAt(viewport, QPoint(20, viewport->height() - 5));
    // The host records -1 for a new sheet and otherwise the index of the sheet to edit, so the
    // second double click adds 1.
    EXPECT_EQ(host_.SheetEdits, std::vector<int>{-1});
    // visualItemRect() is in viewport coordinates, the same ones DoubleClickAt is given here.
    const QRect second = window_->ListaA->visualItemRect(window_->ListaA->topLevelItem(1));
    DoubleClickAt(viewport, second.center());
    EXPECT_EQ(host_.SheetEdits, (std::vector<int>{-1, 1}));
}

TEST_F(StockWindowTest, DeleteQuestionAndImportButtonTexts) {
    addStock(QStringLiteral("A"), 100, 100, 1, false);
    open();
    selectRows(window_->ListaA, {0});
    answerMessages(Messages::mrNo);
    Messages::clearShown();
    {
        // The Polish texts are loaded in a block of their own, so this object is gone before the
        // English one is created further down.
        const LanguageFileTexts polish(programFolder(), 0);
        window_->SpeedButton15->click();
    }
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Usuwanie arkuszy"));
    EXPECT_EQ(Messages::shown()[0].caption,
              QStringLiteral("Czy na pewno chcesz usunąć zaznaczone pozycje ?"));
    EXPECT_EQ(window_->StockSheets.Count(), 1);

    const LanguageFileTexts english(programFolder(), 1);
    // A new window is built after the English texts are loaded, because the fixture's window was
    // constructed before them. It needs no host, since it is never shown.
    const TMagazynWnd window;
    EXPECT_EQ(window.SpeedButton3->text(), QStringLiteral("Load from an XLS sheet"));
}
