/*
 * Triggers the main window's sheet-count command and checks the message box it answers with and
 * the state it leaves in the window. The helper types a reference sheet into the command's dialog,
 * or cancels it, while the trigger call is still running. The tests then read the kept message
 * requests, so a responder has to be set before a command that ends in a message.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "Przelicz_arkusze.h"

#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class MinSheetCountCommand : public MainWindowFixture {
protected:
    // Runs the command with the reference sheet typed into its dialog, or
    // the dialog cancelled when length is empty.
    void run(const QString& length, const QString& width) {
        // Has to exist before the trigger below, because the dialog is filled during that call.
        // The captured references stay valid, as the call ends before run returns.
        const OnModal<TForm7> user([&](TForm7& dialog) {
            if (length.isEmpty()) {
                dialog.Button2->click();
                return;
            }
            dialog.LengthEdit->setText(length);
            dialog.WidthEdit->setText(width);
            dialog.Button1->click();
        });
        Form1->Oblicz_liczbe_arkuszy->trigger();
    }
};

} // namespace

TEST_F(MinSheetCountCommand, AnswersWithTheCountAndTheSizeWidthFirst) {
    answerWith(Messages::mrOk);
    addPart(QStringLiteral("Bok"), 500, 1000, 10);
    run(QStringLiteral("2000"), QStringLiteral("1000"));
    ASSERT_EQ(Messages::shown().size(), 1u);
    const Messages::Request& answer = Messages::shown()[0];
    EXPECT_EQ(answer.caption, QStringLiteral("Wynik obliczeń"));
    EXPECT_EQ(answer.icon, Messages::Icon::Information);
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Do wykonania rozkroju niezbędnych jest minimum: ")));
    EXPECT_TRUE(answer.text.endsWith(QStringLiteral(
        " arkuszy o wymiarach 1000x2000\nJest to liczba przybliżona dla cięcia w pasach pionowych.")));
    EXPECT_TRUE(Form1->SheetsCalculateButton->isEnabled());
    // The count leaves the project's parts as they were.
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 10);
}

TEST_F(MinSheetCountCommand, TooLargePartAndCancelAndEmptyList) {
    answerWith(Messages::mrOk);
    // Triggered without the dialog helper: an empty part list is answered by a message alone.
    Form1->Oblicz_liczbe_arkuszy->trigger();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Brak formatek do optymalizacji !"));

    Messages::clearShown();
    addPart(QStringLiteral("Blat"), 600, 600, 1);
    run(QString(), QString());
    EXPECT_TRUE(Messages::shown().empty());

    // A 600x600 part is wider than the 500 side, so turning it does not help.
    run(QStringLiteral("1000"), QStringLiteral("500"));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Error);
    EXPECT_TRUE(Form1->SheetsCalculateButton->isEnabled());
}

// The main window's bar counts the pieces placed by the attempts while the
// count runs, and is put away afterwards.
TEST_F(MinSheetCountCommand, ProgressBarCountsThePlacedPieces) {
    addPart(QStringLiteral("Bok"), 500, 1000, 10);
    Form1->PasekPostepu->setVisible(false);
    bool shownWhileAnswering = false;
    int placed = -1;
    Messages::setResponder([&](const Messages::Request&) {
        // Read here because the bar is hidden again once the command returns.
        shownWhileAnswering = !Form1->PasekPostepu->isHidden();
        placed = Form1->PasekPostepu->value();
        return Messages::mrOk;
    });
    run(QStringLiteral("2000"), QStringLiteral("1000"));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("Wynik obliczeń"));
    EXPECT_TRUE(shownWhileAnswering);
    EXPECT_EQ(placed, 10);
    EXPECT_EQ(Form1->PasekPostepu->maximum(), 10);
    EXPECT_TRUE(Form1->PasekPostepu->isHidden());
}
