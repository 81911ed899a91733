/*
 * Checks that the options of the main window reach the data they govern: margins, kerf, edge
 * values and cutting mode go from the widgets to the part list, the project's sheets and the
 * stock's sheets. The tests act through the global Form1 and MagazynWnd, which the fixture sets up
 * for each test, so nothing carries over from one to the next. Texts are either set directly, as a
 * paste would, or typed key by key where the key filters matter. Menu commands are triggered and
 * their check marks, visibility and effects on the lists compared.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "DigitsOnlyFilter.h"
#include "Filtr_wlk.h"
#include "Obsluga_rejestrow.h"
#include "Registry.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <vector>

namespace {

class OptionsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Has to run first, since the start-up in it creates Form1.
        MainWindowFixture::SetUp();
        Form1->FormActivate();
    }

    // Serves the project's list and the stock's list alike, as both are of one type. The tests
    // look at what an option writes to the sheet or its list, not at the sheet's size.
    static void addSheet(ListaArkuszy& list) {
        list.Add(QStringLiteral("płyta"), 2070, 2800, 1, 0, QStringLiteral("biały"), true, false);
    }

    // Replaces the whole text of an edit by typing, as a user would.
    static void typeInto(QLineEdit* edit, const QString& keys) {
        // The selection makes the first key replace the old text. With empty keys nothing is typed
        // and the old text stays, so an edit cannot be emptied this way.
        edit->selectAll();
        QTest::keyClicks(edit, keys);
    }
};

TEST_F(OptionsTest, SheetMarginsGoToEveryProjectAndStockSheet) {
    addSheet(Form1->SheetList);
    addSheet(Form1->SheetList);
    addSheet(MagazynWnd->StockSheets);
    // Set to true by hand, so that the false expected at the end can come only from the margin
    // edits.
    Form1->TotalsValid = true;

    // setText emits textChanged but not textEdited, so the margins have to follow the former to
    // pick up values that were not typed.
    Form1->Amargin_l->setText(QStringLiteral("5"));
    Form1->Amargin_p->setText(QStringLiteral("5"));
    Form1->Amargin_g->setText(QStringLiteral("0"));
    Form1->Amargin_d->setText(QStringLiteral("0"));

    for (const ListaArkuszy* list : {&Form1->SheetList, &MagazynWnd->StockSheets}) {
        for (const arkusz& sheet : list->Sheets) {
            EXPECT_EQ(sheet.MarginL, 5);
            EXPECT_EQ(sheet.MarginP, 5);
            EXPECT_EQ(sheet.MarginG, 0);
            EXPECT_EQ(sheet.MarginD, 0);
        }
    }
    EXPECT_FALSE(Form1->TotalsValid);

    // A negative text (pasted or set) becomes "0"; no number counts as 0.
    Form1->Amargin_g->setText(QStringLiteral("-3"));
    EXPECT_EQ(Form1->Amargin_g->text(), QStringLiteral("0"));
    Form1->Amargin_d->setText(QStringLiteral("x"));
    EXPECT_EQ(Form1->SheetList.Sheets[0].MarginD, 0);
}

TEST_F(OptionsTest, OverSizesAndEdgeValuesGoToTheParts) {
    addPart(QStringLiteral("bok"), 300, 700, 2);
    // The part is read through this reference after every edit below, so no part may be added in
    // between: growing the list could move its elements.
    formatka& part = Form1->PartList.Parts[0];
    // Edges L and G are banded and P is not, which lets the test tell the sides apart: L acts on
    // the width, G on the length.
    part.EdgeL = 1;
    part.EdgeG = 1;
    addSheet(Form1->SheetList);
    addSheet(MagazynWnd->StockSheets);

    Form1->Fmargin_l->setText(QStringLiteral("2"));
    Form1->Fmargin_g->setText(QStringLiteral("3"));
    // Over-sizes refill the part view.
    ASSERT_EQ(Form1->ListaF->topLevelItemCount(), 1);
    EXPECT_EQ(part.MarginL, 2);
    EXPECT_EQ(part.MarginG, 3);
    // The over-size is added to the part's own dimension: 300 + 2 = 302 and 700 + 3 = 703.
    EXPECT_EQ(part.Width, 302);
    EXPECT_EQ(part.Length, 703);

    Form1->EditBorderParametersThickness->setText(QStringLiteral("1"));
    Form1->EditBorderParametersInitialCut->setText(QStringLiteral("4"));
    EXPECT_EQ(part.EdgeThicknessL, 1);
    EXPECT_EQ(part.MillingG, 4);
    EXPECT_EQ(part.EdgeThicknessP, 0); // not banded
    // A banded edge gives up the band's thickness and gains the initial milling, on top of the
    // over-size: 300 + 2 - 1 + 4 = 305, and likewise 706 for the length.
    EXPECT_EQ(part.Width, 300 + 2 - 1 + 4);
    EXPECT_EQ(part.Length, 700 + 3 - 1 + 4);
    // Thickness and milling are held once per list, not per sheet, and the stock's list has to
    // agree with the project's.
    for (const ListaArkuszy* list : {&Form1->SheetList, &MagazynWnd->StockSheets}) {
        EXPECT_EQ(list->EdgeBandThickness, 1);
        EXPECT_EQ(list->InitialMilling, 4);
    }

    Form1->EditBorderParametersThickness->setText(QStringLiteral("-2"));
    EXPECT_EQ(Form1->EditBorderParametersThickness->text(), QStringLiteral("0"));
    // The list held 1 before, so the 0 shows that the corrected text was passed on, not just
    // displayed.
    EXPECT_EQ(Form1->SheetList.EdgeBandThickness, 0);
}

TEST_F(OptionsTest, KerfEditTakesOneDecimalAndRestoresThePreviousKerf) {
    // Fixed here because the expected texts below contain a comma, whatever the machine's locale
    // uses.
    Form1->LocaleDecimalSeparator = QStringLiteral(",");
    addSheet(MagazynWnd->StockSheets);
    typeInto(Form1->CutThickEdit, QStringLiteral("7"));
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("7"));
    EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, 7.0f);
    EXPECT_FLOAT_EQ(MagazynWnd->StockSheets.Kerf, 7.0f);

    // Deleting the whole text puts the previous kerf back at once.
    Form1->CutThickEdit->selectAll();
    // Backspace on the full selection empties the edit, which is no kerf, so the last accepted 7
    // returns.
    QTest::keyClick(Form1->CutThickEdit, Qt::Key_Backspace);
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("7"));

    // Zero, a negative number and a text without a number are all refused. Every refusal restores
    // 7, so each round starts from the same kerf.
    for (const char* text : {"0", "-2", "abc", "0,0"}) {
        Form1->CutThickEdit->setText(QString::fromLatin1(text));
        EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("7")) << text;
        EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, 7.0f) << text;
    }

    // A kerf set or pasted with a finer fraction shows as it is taken: one
    // decimal, rounded up.
    const struct {
        const char* set;
        const char* shown;
        float kerf;
    } cases[] = {{"3,5", "3,5", 3.5f},  {"3.5", "3.5", 3.5f}, {"3,55", "3,6", 3.6f},
                 {"2.04", "2,1", 2.1f}, {"+4", "4", 4.0f},    {",5", ",5", 0.5f}};
    // A text that needs no change keeps the separator it came with, so "3.5" stays although the
    // locale uses a comma. A rounded one is written anew with the locale's separator: 2.04 is 20.4
    // tenths, taken up to 21, and shows as "2,1".
    for (const auto& c : cases) {
        Form1->CutThickEdit->setText(QString::fromLatin1(c.set));
        EXPECT_EQ(Form1->CutThickEdit->text(), QString::fromUtf8(c.shown)) << c.set;
        EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, c.kerf) << c.set;
        EXPECT_FLOAT_EQ(MagazynWnd->StockSheets.Kerf, c.kerf) << c.set;
    }
}

TEST_F(OptionsTest, AKerfWithAFractionSaysWhatTheCuttingRunTakes) {
    Form1->SpeedButton19->click();
    typeInto(Form1->CutThickEdit, QStringLiteral("3.5"));
    EXPECT_FALSE(Form1->KerfRoundingLabel->isHidden());
    // A kerf of 3.5 is announced as 4 whole millimetres. The whole number 3 typed next needs no
    // such note, so the label is hidden again.
    EXPECT_EQ(Form1->KerfRoundingLabel->text(), QStringLiteral("\u2192 4 mm"));
    typeInto(Form1->CutThickEdit, QStringLiteral("3"));
    EXPECT_TRUE(Form1->KerfRoundingLabel->isHidden());
}

TEST_F(OptionsTest, SetKerfShowsOneDecimalRoundedUpAndTheListsFollow) {
    struct Case {
        float kerf;
        const char* separator;
        const char* text;
        float taken;
    };
    // Whole results drop the decimal, and rounding can carry over: 99.95 is 999.5 tenths, taken up
    // to 1000, which shows as "100". The 0.4 case watches for rounding up too eagerly: as a float
    // it lies slightly above 0.4, and a plain round-up in double precision would make it 0.5.
    for (const Case& c :
         {Case{3.0f, ".", "3", 3.0f}, Case{3.5f, ".", "3.5", 3.5f}, Case{3.5f, ",", "3,5", 3.5f},
          Case{2.04f, ".", "2.1", 2.1f}, Case{0.4f, ".", "0.4", 0.4f}, Case{12.0f, ".", "12", 12.0f},
          Case{99.95f, ".", "100", 100.0f}}) {
        // Set before SetKerf, which writes the text with this separator.
        Form1->LocaleDecimalSeparator = QString::fromLatin1(c.separator);
        Form1->SetKerf(c.kerf);
        EXPECT_EQ(Form1->CutThickEdit->text(), QString::fromLatin1(c.text)) << c.kerf;
        EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, c.taken) << c.kerf;
    }
    // The same text again still hands the kerf to a list that differs.
    Form1->SheetList.Kerf = 1.0f;
    Form1->SetKerf(12.0f);
    EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, 12.0f);
}

// What typing does in the side panel's edits: digits and backspace go in;
// every other character is refused where the user sees it, and the kerf
// alone takes one decimal after a point or a comma.
TEST_F(OptionsTest, KeyFiltersRefuseVisiblyAndTheKerfTakesOneDecimal) {
    // These edits take whole numbers, so the same two typed texts are tried on each of them.
    QLineEdit* whole[] = {Form1->Amargin_l,
                          Form1->Amargin_p,
                          Form1->Amargin_g,
                          Form1->Amargin_d,
                          Form1->Fmargin_l,
                          Form1->Fmargin_p,
                          Form1->Fmargin_g,
                          Form1->Fmargin_d,
                          Form1->EditBorderParametersThickness,
                          Form1->EditBorderParametersInitialCut};
    struct Case {
        QLineEdit* edit;
        const char* typed;
        const char* text;
        // The number of keys that must be reported as refused, counted one by one.
        int refused;
    };
    std::vector<Case> cases;
    for (QLineEdit* edit : whole) {
        cases.push_back({edit, "12.5", "125", 1}); // the point is refused, not lost unseen
        // The digits 1 and 2 go in; the minus, comma, letter, space and plus are refused, which
        // makes five.
        cases.push_back({edit, "1-,a 2+", "12", 5});
    }
    QLineEdit* kerf = Form1->CutThickEdit;
    cases.insert(cases.end(), {
                                  {kerf, "3.5", "3.5", 0},
                                  {kerf, "3,5", "3,5", 0},
                                  {kerf, "3.55", "3.5", 1}, // one decimal only
                                  {kerf, "3.5.", "3.5", 1}, // one separator only
                                  {kerf, "1-a 2+", "12", 4},
                              });
    for (const Case& c : cases) {
        const std::string where = c.edit->objectName().toStdString() + " \"" + c.typed + "\"";
        // The refusals pile up in a shared list, so it is emptied before each case to make the
        // exact count below hold.
        ClearRefusedKeys();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.text)) << where;
        ASSERT_EQ(RefusedKeys().size(), size_t(c.refused)) << where;
        for (const TKeyRefusal& refusal : RefusedKeys()) {
            EXPECT_EQ(refusal.field, c.edit->objectName()) << where;
            // Only the beginning is compared, as it is common to the whole-number edits and the
            // kerf.
            EXPECT_TRUE(refusal.why.startsWith(QStringLiteral("Błędnie wprowadzone parametry: 0\u20139")))
                << where << " " << refusal.why.toStdString();
        }
    }
    // Keys that type nothing pass: backspace, cursor moves.
    for (QLineEdit* edit : {whole[0], kerf}) {
        typeInto(edit, QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        EXPECT_EQ(edit->text(), QStringLiteral("1")) << edit->objectName().toStdString();
        // Home has to move the cursor for the 3 to land in front: "1" becomes "31", where a
        // swallowed key would give "13".
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_3);
        EXPECT_EQ(edit->text(), QStringLiteral("31")) << edit->objectName().toStdString();
    }
}

TEST_F(OptionsTest, TheKerfTypedSurvivesADialogAndTheNextActivation) {
    typeInto(Form1->CutThickEdit, QStringLiteral("6"));
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(MainSettingsKey), false));
    // Differs from the typed 6, so that a reload from the settings during the activation below
    // would show.
    registry.WriteString(QStringLiteral("Rzaz"), QStringLiteral("3"));
    registry.CloseKey();

    QDialog dialog(Form1);
    {
        // Rejects the dialog from within exec, which would otherwise not return. The inner block
        // ends the helper together with the dialog.
        const OnModal<> user([](QDialog& shown) { shown.reject(); });
        dialog.exec();
    }
    // The second activation of this test, after the one in SetUp; it must leave the typed kerf
    // alone.
    Form1->FormActivate();
    // What a closing sheet dialog does to the view.
    Form1->FillSheetListView();

    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("6"));
    EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, 6.0f);
}

TEST_F(OptionsTest, CuttingModeFollowsTheCheckedRadioButton) {
    Form1->TotalsValid = true;
    Form1->RadioButton2->click();
    EXPECT_EQ(Form1->SheetList.CuttingMode, 2);
    // Another cutting mode makes earlier totals stale, so the flag set above has to be dropped.
    EXPECT_FALSE(Form1->TotalsValid);
    Form1->RadioButton3->click();
    EXPECT_EQ(Form1->SheetList.CuttingMode, 3);
    EXPECT_FALSE(Form1->RadioButton2->isChecked());
    Form1->RadioButtonAdvanced->click();
    EXPECT_EQ(Form1->SheetList.CuttingMode, 4);
}

TEST_F(OptionsTest, SectionButtonsShowAndHideTheirSections) {
    const std::pair<QToolButton*, QWidget*> sections[] = {
        {Form1->SpeedButton17, Form1->Panel9},
        {Form1->SpeedButton19, Form1->Panel13},
        {Form1->SpeedButton4, Form1->Panel15},
        {Form1->SpeedButton20, Form1->Panel19},
        {Form1->SpeedButtonBorderParameters, Form1->PanelBorderParameters},
    };
    for (const auto& [button, section] : sections) {
        // isHidden tells whether the section itself was hidden, independent of whether the windows
        // around it are on screen.
        EXPECT_TRUE(section->isHidden());
        button->click();
        EXPECT_FALSE(section->isHidden());
        button->click();
        EXPECT_TRUE(section->isHidden());
    }
}

// The check marks of a group of menu items, as "1" and "0".
QString marks(std::initializer_list<QAction*> items) {
    QString text;
    // The characters follow the order of the items given, so "010" means that the second one is
    // checked.
    for (QAction* item : items)
        text += item->isChecked() ? u'1' : u'0';
    return text;
}

TEST_F(OptionsTest, ExclusiveMenuGroupsBehaveAsRadioGroups) {
    // Stock modes: at most one, none allowed.
    const auto stockModes = {Form1->TnijTylkoOdpady, Form1->TnijTylkoFabryczne, Form1->PreferujOdpady};
    // Triggering an item unchecks the others of its group, and triggering the checked one again
    // clears it, which leaves "000".
    Form1->PreferujOdpady->trigger();
    EXPECT_EQ(marks(stockModes), QStringLiteral("001"));
    Form1->TnijTylkoOdpady->trigger();
    EXPECT_EQ(marks(stockModes), QStringLiteral("100"));
    Form1->TnijTylkoOdpady->trigger();
    EXPECT_EQ(marks(stockModes), QStringLiteral("000"));

    // Offcut targets: at most one.
    const auto targets = {Form1->Move_odpady, Form1->Move_odpady1};
    Form1->Move_odpady->trigger();
    Form1->Move_odpady1->trigger();
    EXPECT_EQ(marks(targets), QStringLiteral("01"));
    Form1->Move_odpady->trigger();
    EXPECT_EQ(marks(targets), QStringLiteral("10"));
    Form1->Move_odpady->trigger();
    EXPECT_EQ(marks(targets), QStringLiteral("00"));

    // Default grain: exactly one, "Brak" when no direction is chosen.
    const auto grain = {Form1->Wzdu1, Form1->Wszerz1, Form1->Brak1};
    // The group starts on Wzdu1. Triggering the checked direction falls back to Brak1, and
    // triggering Brak1 while it is checked changes nothing, so there is no way to reach "000".
    EXPECT_EQ(marks(grain), QStringLiteral("100"));
    Form1->Wzdu1->trigger();
    EXPECT_EQ(marks(grain), QStringLiteral("001"));
    Form1->Brak1->trigger();
    EXPECT_EQ(marks(grain), QStringLiteral("001"));
    Form1->Wszerz1->trigger();
    EXPECT_EQ(marks(grain), QStringLiteral("010"));
    Form1->Wzdu1->trigger();
    EXPECT_EQ(marks(grain), QStringLiteral("100"));
}

TEST_F(OptionsTest, TakingSheetsFromTheStockSwitchesTheDependentItems) {
    // Both items start opposite to what the command has to make of them, so the checks below prove
    // a change and not a state that was there already.
    Form1->Move_odpady1->setChecked(true);
    Form1->kontr_mat1->setChecked(false);
    Form1->Automatyczniepobierajarkuszezmagazynu1->trigger();

    EXPECT_TRUE(Form1->Panel6->isHidden());
    // The item is forced on and taken out of the menu, so the user cannot switch it off while
    // sheets come from the stock.
    EXPECT_TRUE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked());
    EXPECT_FALSE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isVisible());
    EXPECT_FALSE(Form1->Move_odpady1->isChecked());
    EXPECT_FALSE(Form1->Move_odpady1->isVisible());
    EXPECT_TRUE(Form1->kontr_mat1->isChecked());
    EXPECT_FALSE(Form1->kontr_mat1->isVisible());
    EXPECT_TRUE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
    for (QAction* item : {Form1->TnijTylkoOdpady, Form1->TnijTylkoFabryczne, Form1->PreferujOdpady})
        EXPECT_TRUE(item->isVisible());

    Form1->PreferujOdpady->trigger();
    // The second trigger turns the option off again. The dependent items come back into view, but
    // kontr_mat1 keeps its forced check instead of returning to the unchecked state set at the
    // start.
    Form1->Automatyczniepobierajarkuszezmagazynu1->trigger();
    EXPECT_FALSE(Form1->Panel6->isHidden());
    EXPECT_FALSE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked());
    EXPECT_TRUE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isVisible());
    EXPECT_FALSE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
    EXPECT_TRUE(Form1->Move_odpady1->isVisible());
    EXPECT_TRUE(Form1->kontr_mat1->isChecked()); // unchanged
    EXPECT_TRUE(Form1->kontr_mat1->isVisible());
    for (QAction* item : {Form1->TnijTylkoOdpady, Form1->TnijTylkoFabryczne, Form1->PreferujOdpady})
        EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(Form1->PreferujOdpady->isChecked()); // kept while hidden
}

TEST_F(OptionsTest, GroupingMergesIdenticalPartsWhenTurnedOn) {
    // Set explicitly, since the trigger below toggles and has to turn grouping on.
    Form1->DomyslnieGrupujFormatki1->setChecked(false);
    addPart(QStringLiteral("bok"), 300, 700, 2);
    addPart(QStringLiteral("bok"), 300, 700, 3);
    Form1->DomyslnieGrupujFormatki1->trigger(); // now off -> on
    ASSERT_EQ(Form1->PartList.Count(), 1);
    // The two rows agree in name, size and material, so they become one with 2 + 3 = 5 pieces.
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 5);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 1);
    // Turned off, the list is split into single pieces (the part list's own
    // rule for a consolidation without merging).
    Form1->DomyslnieGrupujFormatki1->trigger();
    // Five rows of one piece each: the former split into 2 and 3 is not brought back.
    EXPECT_EQ(Form1->PartList.Count(), 5);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 5);
}

} // namespace

namespace {

TEST_F(OptionsTest, MinimumOffcutDialogTakesTheSizesOnOkOnly) {
    Form1->MinOffcutWidth = 200;
    Form1->MinOffcutLength = 150;
    // Each call expects to find 200 and 150 in the dialog. The second call can rely on that only
    // because the first one is cancelled, so the order of the calls matters.
    auto answer = [](const QString& width, const QString& length, bool ok) {
        const OnModal<TFiltr_wielkosci> user([=](TFiltr_wielkosci& dialog) {
            EXPECT_EQ(dialog.Edit1->text(), QStringLiteral("200"));
            EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("150"));
            dialog.Edit1->selectAll();
            // The width is typed, so that the key filter takes part. The length is set directly,
            // because typing an empty string would leave the old text in place.
            QTest::keyClicks(dialog.Edit1, width);
            dialog.Edit2->setText(length);
            (ok ? dialog.Button1 : dialog.Button2)->click();
        });
        Form1->Minimalnerozmiaryodpadw1->trigger();
    };

    answer(QStringLiteral("9x9"), QStringLiteral("70"), false);
    // Cancel drops what was entered, so the fields and the menu text still show the sizes from the
    // start.
    EXPECT_EQ(Form1->MinOffcutWidth, 200);
    EXPECT_EQ(Form1->Minimalnerozmiaryodpadw1->text(),
              QStringLiteral("Minimalne rozmiary odpadów (Aktualnie: 200x150)"));

    // A letter cannot be typed; an empty text reads as 0.
    answer(QStringLiteral("3a00"), QString(), true);
    // The letter is refused and the digits around it join up: "3a00" gives 300.
    EXPECT_EQ(Form1->MinOffcutWidth, 300);
    EXPECT_EQ(Form1->MinOffcutLength, 0);
    EXPECT_EQ(Form1->Minimalnerozmiaryodpadw1->text(),
              QStringLiteral("Minimalne rozmiary odpadów (Aktualnie: 300x0)"));
}

} // namespace
