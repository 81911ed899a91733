/*
 * Checks how the order number is joined from a description, a counter and an optional date, and
 * when the counter moves. The fixture fixes the date source to one day; the tests then build
 * numbers directly, through the TForm17 dialog and through ResetProject. The counter is kept in
 * the registry settings, so it outlasts a restart made inside a test.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Obsluga_rejestrow.h"
#include "Registry.h"
#include "Unit17.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

const QDate fixedDay(2026, 12, 17);

class OrderNumberTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SetOrderDateSource([] { return fixedDay; });
    }
    void TearDown() override {
        SetOrderDateSource({});
        MainWindowFixture::TearDown();
    }
    // Goes through the system locale's short format, so the expected text varies with the machine
    // and no date can be written out as a literal.
    static QString day() { return QLocale::system().toString(fixedDay, QLocale::ShortFormat); }
    static std::optional<int> storedCounter() {
        TRegistry registry;
        // A key that cannot be opened gives nullopt, so a comparison with a number fails instead
        // of passing on some default.
        if (!registry.OpenKey(QString::fromLatin1(MainSettingsKey), false)) return std::nullopt;
        return MainSettings::orderCount.read(registry);
    }
};

TEST_F(OrderNumberTest, NumberIsDescriptionCounterAndDateWithSeparatorsOnlyBetweenParts) {
    struct Case {
        const char* description;
        bool withDate;
        QString expected;
    };
    const QList<Case> cases{{"", false, QStringLiteral("1")},
                            {"ZL", false, QStringLiteral("ZL / 2")},
                            {"", true, QStringLiteral("3 / ") + day()},
                            {"ZL", true, QStringLiteral("ZL / 4 / ") + day()}};
    // Every build uses up a number, even with description and date both off, so the cases expect
    // 1, 2, 3, 4 and must keep this order.
    for (const Case& c : cases) {
        WriteOrderDescr(QString::fromUtf8(c.description));
        WriteOrderWithDate(c.withDate);
        EXPECT_EQ(BuildOrderNumber(), c.expected);
    }
    // The stored value is the number the next order will get: four were built, so 5 is waiting.
    EXPECT_EQ(storedCounter(), std::optional<int>(5));
}

TEST_F(OrderNumberTest, CounterGoesOnBetweenRunsAndTheDialogUsesNoneUp) {
    WriteOrderDescr(QStringLiteral("Kuchnie"));
    EXPECT_EQ(BuildOrderNumber(), QStringLiteral("Kuchnie / 1"));
    EXPECT_EQ(BuildOrderNumber(), QStringLiteral("Kuchnie / 2"));

    // The next run of the program takes up where this one stopped.
    FinishTarnik();
    StartTarnik();
    ASSERT_NE(Form17, nullptr);
    const OnModal<TForm17> dialog([](TForm17& f) {
        EXPECT_EQ(f.Edit1->text(), QStringLiteral("Kuchnie"));
        EXPECT_EQ(f.Edit2->text(), QStringLiteral("3"));
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_TRUE(f.Edit3->text().isEmpty());
        f.Button1->click();
    });
    Form1->Autokonfiguracjanumeruzlecenia1->trigger();
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(storedCounter(), std::optional<int>(3));
    EXPECT_EQ(BuildOrderNumber(), QStringLiteral("Kuchnie / 3"));
}

TEST_F(OrderNumberTest, DialogWritesEveryChangeAtOnceAndResetsTheCounter) {
    BuildOrderNumber();
    BuildOrderNumber();
    const OnModal<TForm17> dialog([](TForm17& f) {
        f.Edit1->setText(QStringLiteral("Z"));
        EXPECT_EQ(ReadOrderDescr(), QStringLiteral("Z"));
        f.Edit1->setText(QStringLiteral("ZL"));
        EXPECT_EQ(ReadOrderDescr(), QStringLiteral("ZL"));
        f.CheckBox1->click();
        EXPECT_EQ(f.Edit3->text(), day());
        EXPECT_EQ(f.Edit2->text(), QStringLiteral("3"));
        f.AutoNumResetButton->click();
        EXPECT_EQ(f.Edit2->text(), QStringLiteral("1"));
        f.Button1->click();
    });
    // The two builds above leave the counter at 3; the reset inside the dialog takes it back to 1
    // for the build that follows.
    Form17->exec();
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(BuildOrderNumber(), QStringLiteral("ZL / 1 / ") + day());
}

TEST_F(OrderNumberTest, NewProjectTakesTheNextNumber) {
    Form1->ResetProject();
    EXPECT_EQ(Form1->N_zlecenia->text(), QStringLiteral("1"));
    Form1->ResetProject();
    EXPECT_EQ(Form1->OrderDescription, QStringLiteral("2"));
}

} // namespace
