// The main window's stock commands: F10 over the project's sheets, the sheet
// dialog's take-from-stock, and the parts stock button.

#include "MainWindowFixture.h"

#include "Edit_arkusz.h"
#include "Odliczanie_liczby.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// name=quantity per sheet.
QStringList rowsOf(const ListaArkuszy& list) {
    QStringList out;
    for (const arkusz& s : list.Sheets)
        out << s.Name + u'=' + QString::number(s.Quantity);
    return out;
}

// Runs check on the next modal window of type T, then lets it go on.
template <typename T> void whenModal(std::function<void(T&)> check, bool* seen) {
    // The zero timer only queues the check. It runs when an event loop next turns, which is the
    // one the modal window starts, so whenModal has to be called before the command that opens the
    // window. The timer fires once: if another window, or none, is modal at that moment, check is
    // not run and seen stays false.
    QTimer::singleShot(0, [check = std::move(check), seen] {
        if (auto* window = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            *seen = true;
            check(*window);
        }
    });
}

} // namespace

class StockCommandsTest : public MainWindowFixture {};

TEST_F(StockCommandsTest, F10ShowsTheStockOverTheProjectsSheets) {
    // Project and stock each get one sheet with a name and quantity of its own, S=3 and P=5, so
    // the later row lists show which side a sheet came from.
    Form1->SheetList.Add(QStringLiteral("S"), 1000, 2000, 3, 0, QStringLiteral("MDF"), true, false);
    MagazynWnd->StockSheets.Add(QStringLiteral("P"), 2070, 2800, 5, 0, QStringLiteral("MDF"), true, false);
    bool seen = false;
    whenModal<TMagazynWnd>(
        [](TMagazynWnd& window) {
            EXPECT_EQ(window.OpenMode, 1);
            EXPECT_TRUE(window.Panel1->isVisible());
            EXPECT_EQ(window.ListaA->topLevelItemCount(), 1);
            ASSERT_EQ(window.ListaA1->topLevelItemCount(), 1);
            window.ListaA->topLevelItem(0)->setSelected(true);
            // Queued before the click below, because MoveToProjectButton asks for the quantity in
            // a modal dialog and the click does not return until that dialog is closed. This inner
            // timer runs in the dialog's own event loop and enters 2 of the 5 sheets.
            QTimer::singleShot(0, [] {
                if (auto* count = dynamic_cast<TForm10*>(QApplication::activeModalWidget())) {
                    count->Edit1->setText(QStringLiteral("2"));
                    count->Button1->click();
                }
            });
            window.MoveToProjectButton->click();
            // The project has the sheets at once.
            EXPECT_EQ(rowsOf(Form1->SheetList), QStringList({"S=3", "P=2"}));
            EXPECT_EQ(Form1->ListaA->topLevelItemCount(), 2);
            window.Button1->click();
        },
        &seen);
    // The answer must be set before the command: trigger() comes back only after the stock window
    // has closed.
    answerWith(Messages::mrYes);
    Form1->MagazynA->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(MagazynWnd->isVisible());
    // StockBackup still has the quantity from before the taking, 5, while the stock itself is down
    // to 5 - 2 = 3.
    EXPECT_EQ(rowsOf(Form1->StockBackup), QStringList({"P=5"}));
    EXPECT_EQ(rowsOf(MagazynWnd->StockSheets), QStringList({"P=3"}));
}

TEST_F(StockCommandsTest, TakingFromAnEmptyStockSaysSo) {
    bool seen = false;
    whenModal<TForm3>(
        [](TForm3& dialog) {
            dialog.Pobierz_button->click();
            // The click may leave the sheet dialog open. It is cancelled then, since the command
            // that opened it would otherwise not return.
            if (dialog.isVisible()) dialog.CancelButton->click();
        },
        &seen);
    Form1->Dodawanie_arkusza->click();
    EXPECT_TRUE(seen);
    // An assertion that ends the test, because the lines after it index the first message.
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Magazyn arkuszy jest pusty !"));
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("UWAGA"));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Warning);
}

TEST_F(StockCommandsTest, SheetsTakenFromTheStockReachTheProject) {
    MagazynWnd->StockSheets.Add(QStringLiteral("P"), 2070, 2800, 5, 0, QStringLiteral("MDF"), true, false);
    MagazynWnd->StockSheets.Add(QStringLiteral("Q"), 600, 800, 1, 0, QStringLiteral("MDF"), true, true);
    bool seen = false;
    whenModal<TForm3>(
        [](TForm3& dialog) {
            // Three levels are nested here: the main window's button opens the sheet dialog, and
            // its Pobierz_button opens the stock window, where this timer runs. It is queued
            // before that click for the same reason as the outer one.
            QTimer::singleShot(0, [] {
                auto* window = dynamic_cast<TMagazynWnd*>(QApplication::activeModalWidget());
                if (!window) return;
                // From the sheet dialog the stock window opens in mode 2 with Panel1 hidden; F10
                // opens it in mode 1 with the panel shown.
                EXPECT_EQ(window->OpenMode, 2);
                EXPECT_FALSE(window->Panel1->isVisible());
                // With both rows selected the sheets move in full, 5 of P and 1 of Q, and no
                // quantity is entered.
                window->ListaA->selectAll();
                window->MoveToProjectButton->click();
                window->Button1->click();
            });
            dialog.Pobierz_button->click();
        },
        &seen);
    answerWith(Messages::mrYes);
    Form1->Dodawanie_arkusza->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(rowsOf(Form1->SheetList), QStringList({"P=5", "Q=1"}));
    // Rows that are used up stay in the stock with quantity 0; they are not removed.
    EXPECT_EQ(rowsOf(MagazynWnd->StockSheets), QStringList({"P=0", "Q=0"}));
    // isHidden() reads the panel's own flag. isVisible() would be false here in either case, as
    // the window around the panel is closed.
    EXPECT_FALSE(MagazynWnd->Panel1->isHidden());
}

TEST_F(StockCommandsTest, ThePartsStockButtonShowsThePartsStock) {
    addPart(QStringLiteral("bok"), 560, 720, 1, QStringLiteral("MDF"));
    bool seen = false;
    whenModal<TForm16>(
        [](TForm16& window) {
            EXPECT_EQ(window.ViewProjekt->topLevelItemCount(), 1);
            window.ViewProjekt->selectAll();
            window.PrzeniesDoMagazynuClick();
            // The part leaves the project during the move, while the window is still open; the
            // main window's list is checked after it closes.
            EXPECT_EQ(Form1->PartList.Count(), 0);
            window.CloseButton->click();
        },
        &seen);
    answerWith(Messages::mrYes);
    Form1->SpeedButton22->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 0);
    ASSERT_EQ(Form16->StockParts.Count(), 1);
    EXPECT_TRUE(QFile::exists(TForm16::PartsStockFilePath()));
}
