// The sheet dialog driven as a user drives it: type into the edits, press the
// buttons, and read the dialog's sheet list afterwards.
#include "DialogControls.h"
#include "Edit_arkusz.h"
#include "SheetDialogSupport.h"
#include "TestEnvironment.h"

#include "model/Class_tlumaczenie.h"
#include "model/LocaleGuard.h"
#include "platform/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Checks TForm3 alone, without the main window: a test prepares the dialog's own SheetList, shows
// the dialog, types and presses, then reads the list back. show() returns at once, so the steps
// simply follow one another. To edit a sheet instead of adding one, a test sets EditIndex before
// show(). The choice of millimetres or centimetres is kept outside the dialog and outlives it, so
// SetUp and TearDown both put it back to millimetres.
class SheetDialogTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        // Must come before the dialog is built, because a new dialog takes its unit button from
        // this setting.
        SetSheetDialogCentimetres(false);
        dialog = std::make_unique<TForm3>();
    }
    void TearDown() override {
        // The form has to go before the base class tears the environment down; as a member it
        // would otherwise be destroyed after TearDown.
        dialog.reset();
        SetSheetDialogCentimetres(false);
        TestEnvironment::TearDown();
    }

    // Replaces an edit's text as a user selecting it and typing would.
    static void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    void fill(const QString& name, const QString& length, const QString& width, const QString& quantity,
              const QString& material) {
        dialog->Nazwa_arkusza->setEditText(name);
        type(dialog->Dlugosc_arkusza, length);
        type(dialog->Szerokosc_arkusza, width);
        type(dialog->Ilosc_arkuszy, quantity);
        dialog->Typ_arkusza->setEditText(material);
    }

    // Looks the text up by its number, so the expectations do not depend on the wording.
    static QString text(int number) { return TLUM->Translate(number); }

    std::unique_ptr<TForm3> dialog;
};

TEST_F(SheetDialogTest, AddingStoresTheTypedSheetAndClosesAsRejected) {
    dialog->SheetList->Add(QStringLiteral("Stara"), 100, 200, 1, 0, QStringLiteral("Biały"), true, false);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), text(466));
    fill(QStringLiteral("Płyta"), QStringLiteral("2800"), QStringLiteral("2070"), QStringLiteral("3"),
         QStringLiteral("Dąb"));
    dialog->SpeedButton2->click(); // Wszerz
    dialog->jestOdpadem->click();
    dialog->OkButton->click();

    EXPECT_FALSE(dialog->Cancelled);
    EXPECT_FALSE(dialog->isVisible());
    // The result is Rejected even after a successful OK, so a caller has to read Cancelled to tell
    // storing from cancelling.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(Messages::shown().empty());
    ASSERT_EQ(dialog->SheetList->Count(), 2);
    const arkusz& sheet = dialog->SheetList->Sheets[1];
    EXPECT_EQ(sheet.Name, QStringLiteral("Płyta"));
    EXPECT_EQ(sheet.Length, 2800);
    EXPECT_EQ(sheet.Width, 2070);
    EXPECT_EQ(sheet.NetLength, 2800);
    EXPECT_EQ(sheet.NetWidth, 2070);
    EXPECT_EQ(sheet.Quantity, 3);
    EXPECT_EQ(sheet.Grain, 1);
    EXPECT_EQ(sheet.Material, QStringLiteral("Dąb"));
    EXPECT_EQ(sheet.Active, 1);
    EXPECT_EQ(sheet.IsOffcut, 1);
    EXPECT_EQ(sheet.Index, 1);
}

TEST_F(SheetDialogTest, ANewSheetWithoutAGrainButtonHasNoGrainAndShowsThat) {
    dialog->show();
    // With no main window to supply a grain, the dialog starts on SpeedButton1, which stores 0 and
    // hides the grain pattern.
    EXPECT_TRUE(dialog->SpeedButton1->isChecked());
    EXPECT_FALSE(dialog->Struktura_shape->isVisibleTo(dialog.get()));
    fill(QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("0"), QString());
    dialog->OkButton->click();
    ASSERT_EQ(dialog->SheetList->Count(), 1);
    EXPECT_EQ(dialog->SheetList->Sheets[0].Grain, 0);
    // Quantity 0 is a valid entry; the callers drop such rows later.
    EXPECT_EQ(dialog->SheetList->Sheets[0].Quantity, 0);
}

TEST_F(SheetDialogTest, WrongFieldsAreListedWidthFirstAndNothingIsStored) {
    struct Case {
        const char* length;
        const char* width;
        const char* quantity;
        // Numbers of the expected message lines in their order: 47 for the width, 48 for the
        // length, 49 for the quantity.
        std::vector<int> lines;
    };
    // An empty size is reported just like 0. For the quantity, an empty text is wrong while 0
    // would pass.
    const Case cases[] = {
        {"0", "0", "1", {47, 48}}, {"", "", "", {47, 48, 49}}, {"100", "0", "1", {47}},
        {"0", "100", "1", {48}},   {"100", "100", "", {49}},
    };
    dialog->show();
    for (const Case& c : cases) {
        // One dialog serves all the cases, so earlier messages must go before a count of one can
        // hold.
        Messages::clearShown();
        fill(QStringLiteral("A"), QString::fromLatin1(c.length), QString::fromLatin1(c.width),
             QString::fromLatin1(c.quantity), QString());
        dialog->OkButton->click();
        QString expected = text(164);
        for (int line : c.lines)
            expected += QStringLiteral("\n\u2022 ") + text(line);
        ASSERT_EQ(Messages::shown().size(), 1u) << c.length << " x " << c.width;
        EXPECT_EQ(Messages::shown()[0].text, expected);
        EXPECT_TRUE(dialog->isVisible());
        // Cancelled stays true until OK has accepted the input, so closing the dialog after a
        // refused OK still counts as a cancel.
        EXPECT_TRUE(dialog->Cancelled);
        EXPECT_EQ(dialog->SheetList->Count(), 0);
    }
}

TEST_F(SheetDialogTest, SizeEditsTakeOnlyDigitsFromTheKeyboard) {
    dialog->show();
    // The letter, the comma and the minus are dropped as they are typed, which leaves 125.
    type(dialog->Dlugosc_arkusza, QStringLiteral("12a,5-"));
    EXPECT_EQ(dialog->Dlugosc_arkusza->text(), QStringLiteral("125"));
    type(dialog->Ilosc_arkuszy, QStringLiteral("-4"));
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QStringLiteral("4"));
    QTest::keyClick(dialog->Ilosc_arkuszy, Qt::Key_Backspace);
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QString());
    // Typing stops at four digits for the quantity and at six for the width.
    type(dialog->Ilosc_arkuszy, QStringLiteral("123456"));
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QStringLiteral("1234"));
    type(dialog->Szerokosc_arkusza, QStringLiteral("12345678"));
    EXPECT_EQ(dialog->Szerokosc_arkusza->text(), QStringLiteral("123456"));
}

TEST_F(SheetDialogTest, CentimetresAreReadRoundedDownAndWrittenWithTheLocaleSeparator) {
    // Keeps the decimal comma for the whole test, since both reading and writing a size follow the
    // locale.
    LocaleGuard polish(LocaleGuard::comma());
    dialog->show();
    dialog->RadioButtonDimsCm->click();
    EXPECT_TRUE(SheetDialogCentimetres());
    // A comma cannot be typed, but a pasted text keeps it.
    dialog->Dlugosc_arkusza->setText(QStringLiteral("12,57"));
    // 12,57 cm are 125.7 mm, and the fraction of a millimetre is cut off.
    EXPECT_EQ(dialog->GetLength(), 125);
    EXPECT_EQ(dialog->Panel13->text(), QStringLiteral("125 mm"));
    dialog->SetWidth(1255);
    EXPECT_EQ(dialog->Szerokosc_arkusza->text(), QStringLiteral("125,5"));
    EXPECT_EQ(dialog->GetWidth(), 1255);
    // What the dialog writes reads back as the same millimetres.
    for (int mm = 0; mm <= 40000; ++mm) {
        // Tenths such as 0.1 have no exact binary form, so a value read slightly too small would
        // lose a whole millimetre when rounded down. Trying each length up to 40 m shows that this
        // does not happen.
        dialog->SetLength(mm);
        ASSERT_EQ(dialog->GetLength(), mm) << dialog->Dlugosc_arkusza->text().toStdString();
    }
    dialog->SetLength(2800);
    dialog->SetWidth(2070);
    type(dialog->Ilosc_arkuszy, QStringLiteral("1"));
    dialog->OkButton->click();
    ASSERT_EQ(dialog->SheetList->Count(), 1);
    EXPECT_EQ(dialog->SheetList->Sheets[0].Length, 2800);
    EXPECT_EQ(dialog->SheetList->Sheets[0].Width, 2070);
}

TEST_F(SheetDialogTest, SwitchingTheUnitRereadsTheTextsWithoutConvertingThem) {
    dialog->show();
    type(dialog->Szerokosc_arkusza, QStringLiteral("600"));
    EXPECT_EQ(dialog->Panel12->text(), text(47) + QStringLiteral(": 600 mm"));
    dialog->RadioButtonDimsCm->click();
    EXPECT_EQ(dialog->Szerokosc_arkusza->text(), QStringLiteral("600"));
    // The unit changes how the text is read, not the text itself: 600 now means centimetres, which
    // makes 6000 mm.
    EXPECT_EQ(dialog->Panel12->text(), text(47) + QStringLiteral(": 6000 mm"));
    dialog->RadioButtonDimsMm->click();
    EXPECT_EQ(dialog->Panel12->text(), text(47) + QStringLiteral(": 600 mm"));
    EXPECT_FALSE(SheetDialogCentimetres());
}

TEST_F(SheetDialogTest, TheUnitChoiceOutlivesTheDialog) {
    dialog->RadioButtonDimsCm->click();
    // Destroys the old dialog before the new one is built, so the choice cannot be taken over from
    // a living form.
    dialog.reset();
    dialog = std::make_unique<TForm3>();
    EXPECT_TRUE(dialog->RadioButtonDimsCm->isChecked());
}

TEST_F(SheetDialogTest, SwapExchangesLengthAndWidth) {
    dialog->show();
    type(dialog->Dlugosc_arkusza, QStringLiteral("2800"));
    type(dialog->Szerokosc_arkusza, QStringLiteral("2070"));
    dialog->SpeedButton14->click();
    EXPECT_EQ(dialog->GetLength(), 2070);
    EXPECT_EQ(dialog->GetWidth(), 2800);
    EXPECT_EQ(dialog->Panel13->text(), QStringLiteral("2070 mm"));
    EXPECT_EQ(dialog->Panel12->text(), text(47) + QStringLiteral(": 2800 mm"));
}

TEST_F(SheetDialogTest, EditingKeepsTheMarginsAndRecomputesTheUsableSize) {
    ListaArkuszy& list = *dialog->SheetList;
    list.Add(QStringLiteral("A"), 2070, 2800, 2, 2, QStringLiteral("Dąb"), true, false);
    list.Add(QStringLiteral("B"), 1000, 1000, 1, 0, QStringLiteral("Buk"), true, false);
    list.Sheets[1].SetMargins(10, 20, 15, 5);
    list.Sheets[1].Active = 0;
    dialog->EditIndex = 1;
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), text(467));
    EXPECT_EQ(dialog->Nazwa_arkusza->currentText(), QStringLiteral("B"));
    EXPECT_EQ(dialog->Typ_arkusza->currentText(), QStringLiteral("Buk"));
    EXPECT_EQ(dialog->Dlugosc_arkusza->text(), QStringLiteral("1000"));
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog->SpeedButton1->isChecked());
    EXPECT_FALSE(dialog->Aktywny->isChecked());

    type(dialog->Dlugosc_arkusza, QStringLiteral("2000"));
    type(dialog->Szerokosc_arkusza, QStringLiteral("600"));
    type(dialog->Ilosc_arkuszy, QStringLiteral("4"));
    dialog->SpeedButton3->click();
    dialog->OkButton->click();

    ASSERT_EQ(list.Count(), 2);
    const arkusz& sheet = list.Sheets[1];
    EXPECT_EQ(sheet.Name, QStringLiteral("B"));
    EXPECT_EQ(sheet.Width, 600);
    EXPECT_EQ(sheet.Length, 2000);
    // 600 x 2000 = 1200000 and 2 x (600 + 2000) = 5200.
    EXPECT_EQ(sheet.Area, 1200000.0);
    EXPECT_EQ(sheet.Perimeter, 5200.0);
    EXPECT_EQ(sheet.MarginL, 10);
    EXPECT_EQ(sheet.MarginP, 20);
    EXPECT_EQ(sheet.MarginG, 15);
    EXPECT_EQ(sheet.MarginD, 5);
    // The margins stay while the net size is worked out anew from the typed one: 600 - 10 - 20 =
    // 570 and 2000 - 15 - 5 = 1980.
    EXPECT_EQ(sheet.NetWidth, 570);
    EXPECT_EQ(sheet.NetLength, 1980);
    EXPECT_EQ(sheet.Grain, 2);
    EXPECT_EQ(sheet.Quantity, 4);
    EXPECT_EQ(sheet.Active, 0); // kept through the hidden check box
    EXPECT_EQ(list.Sheets[0].Name, QStringLiteral("A"));
    EXPECT_EQ(list.Sheets[0].Quantity, 2);
}

TEST_F(SheetDialogTest, EditingASheetWithAnUnknownGrainLeavesItsGrain) {
    dialog->SheetList->Add(QStringLiteral("A"), 1000, 2000, 1, 0, QString(), true, false);
    // Written straight into the list because no grain button stands for 5. OK must then keep the
    // old value instead of replacing it with 0.
    dialog->SheetList->Sheets[0].Grain = 5;
    dialog->EditIndex = 0;
    dialog->show();
    dialog->OkButton->click();
    EXPECT_FALSE(dialog->Cancelled);
    EXPECT_EQ(dialog->SheetList->Sheets[0].Grain, 5);
}

TEST_F(SheetDialogTest, ThePreviewOutlineFollowsTheSizesAndTheGrain) {
    dialog->show();
    // The outline is laid out in the paint box less 10 pixels. The expected sizes below use
    // integer division and have to multiply first, since 2070 / 2800 alone gives 0.
    const int w = dialog->PaintBox1->width() - 10;
    const int h = dialog->PaintBox1->height() - 10;
    EXPECT_FALSE(dialog->Panel14->isVisibleTo(dialog.get())); // 0 x 0
    EXPECT_TRUE(dialog->Label8->isVisibleTo(dialog.get()));

    type(dialog->Dlugosc_arkusza, QStringLiteral("1000"));
    type(dialog->Szerokosc_arkusza, QStringLiteral("1000"));
    EXPECT_TRUE(dialog->Panel14->isVisibleTo(dialog.get()));
    // Equal sides are laid out like a tall sheet: the height fills the area and the width is
    // scaled from it.
    const int square = h * 1000 / 1000 - 5;
    EXPECT_EQ(dialog->BackShape->geometry(),
              QRect(w / 2 - square / 2 + 5, h / 2 - (h - 10) / 2 + 5, square, h - 10));

    type(dialog->Dlugosc_arkusza, QStringLiteral("2800"));
    type(dialog->Szerokosc_arkusza, QStringLiteral("2070"));
    // The length is the larger side, so the height is fixed and the width scaled: an h of 200
    // would give 200 * 2070 / 2800 = 147, less 5 is 142.
    const int tallWidth = h * 2070 / 2800 - 5;
    EXPECT_EQ(dialog->BackShape->geometry(),
              QRect(w / 2 - tallWidth / 2 + 5, h / 2 - (h - 10) / 2 + 5, tallWidth, h - 10));

    dialog->SpeedButton14->click();
    // After the swap the width is the larger side and fills the area, and the height is scaled
    // instead: a w of 280 would give 2070 * 280 / 2800 = 207, less 10 is 197.
    const int wideHeight = 2070 * w / 2800 - 10;
    EXPECT_EQ(dialog->BackShape->geometry(),
              QRect(w / 2 - (w - 5) / 2 + 5, h / 2 - wideHeight / 2 + 5, w - 5, wideHeight));
    EXPECT_EQ(dialog->Struktura_shape->geometry(), dialog->BackShape->geometry());

    dialog->SpeedButton2->click();
    EXPECT_TRUE(dialog->Struktura_shape->isVisibleTo(dialog.get()));
    EXPECT_EQ(dialog->Struktura_shape->BrushStyle, TShape::Fill::Horizontal);
    dialog->SpeedButton3->click();
    EXPECT_EQ(dialog->Struktura_shape->BrushStyle, TShape::Fill::Vertical);
    dialog->SpeedButton1->click();
    EXPECT_FALSE(dialog->Struktura_shape->isVisibleTo(dialog.get()));

    // One side of 0 is enough to hide the outline; the length is still 2070.
    type(dialog->Szerokosc_arkusza, QStringLiteral("0"));
    EXPECT_FALSE(dialog->Panel14->isVisibleTo(dialog.get()));
}

TEST_F(SheetDialogTest, CancelStoresNothing) {
    dialog->show();
    // The input is valid, so only the cancel press can be the reason that nothing is stored.
    fill(QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("1"), QString());
    dialog->CancelButton->click();
    EXPECT_TRUE(dialog->Cancelled);
    EXPECT_EQ(dialog->SheetList->Count(), 0);
}

TEST_F(SheetDialogTest, EditingShowsAndKeepsAQuantityOutsideTheUpDownRange) {
    // 12000 has more digits than the edit accepts from the keyboard, yet it must be shown whole
    // and stored unchanged when the user just presses OK.
    for (int quantity : {0, 12000}) {
        // A fresh dialog for each quantity keeps the sheet under test at index 0.
        dialog = std::make_unique<TForm3>();
        dialog->SheetList->Add(QStringLiteral("A"), 1000, 2000, quantity, 0, QString(), true, false);
        dialog->EditIndex = 0;
        dialog->show();
        EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QString::number(quantity));
        dialog->OkButton->click();
        EXPECT_EQ(dialog->SheetList->Sheets[0].Quantity, quantity);
    }
    // Reopens the dialog of the last round, which holds 12000. A step up then gives the upper
    // limit 9999 rather than 12001, while inside the range a step down is a plain 5 - 1 = 4.
    dialog->show();
    dialog->UpDown1->UpButton()->click();
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QStringLiteral("9999"));
    type(dialog->Ilosc_arkuszy, QStringLiteral("5"));
    dialog->UpDown1->DownButton()->click();
    EXPECT_EQ(dialog->Ilosc_arkuszy->text(), QStringLiteral("4"));
}

} // namespace
