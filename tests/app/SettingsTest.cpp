/*
 * Tests how the options of the main window reach the settings store and come back. Most tests put
 * values into the store, restart the program inside the process and look at the window after its
 * first activation, which is when stored values are applied. Others change the window, call
 * WriteSettings and inspect the stored types and texts. The order matters throughout, because some
 * options change others while they are being read. The store is shared by all steps of a test, so
 * each restart sees what the step before it left.
 */
#include "MainWindowFixture.h"

#include "Class_tlumaczenie.h"
#include "Obsluga_rejestrow.h"
#include "Registry.h"

#include <QSignalSpy>

namespace {

// The options are kept under this key, and the folders of the cabinet bases under the second, as
// path0, path1 and so on.
const QString mainKey = QString::fromLatin1(MainSettingsKey);
const QString pathsKey = QString::fromLatin1(CabinetBasePathsKey);

// One stored value: its type and its value as text.
QString stored(const TRegistry& registry, const QString& name) {
    // The type is part of the result because a value of the wrong type is read as missing. The
    // text 0 and the number 0 therefore have to look different in a failed comparison.
    switch (registry.GetDataType(name)) {
    case TRegDataType::rdString:
        return QStringLiteral("string ") + registry.ReadString(name);
    case TRegDataType::rdInteger:
        return QStringLiteral("integer ") + QString::number(registry.ReadInteger(name));
    case TRegDataType::rdBoolean:
        return QStringLiteral("boolean ") +
               (registry.ReadBool(name) ? QStringLiteral("true") : QStringLiteral("false"));
    // Covers an absent value and any type not handled above.
    default:
        return QStringLiteral("missing");
    }
}

// Adds to the main window fixture the means to fill the store, to restart on it and to describe
// the resulting options as text.
class SettingsTest : public MainWindowFixture {
protected:
    // Writes values into the main key as another program (or an older
    // version) would have left them.
    static void seed(const std::function<void(TRegistry&)>& write) {
        TRegistry registry;
        // The key is created if needed, so this also works after clearMainKey. A failed assertion
        // leaves only this helper, and the test itself goes on.
        ASSERT_TRUE(registry.OpenKey(mainKey, true));
        write(registry);
        registry.CloseKey();
    }
    // The fixture's start has already written a full set of defaults. Tests about absent values
    // must remove them first, or the defaults would answer in their place.
    static void clearMainKey() {
        TRegistry registry;
        registry.DeleteKey(mainKey);
    }
    // A restart of the program on the settings stored now, up to its first
    // activation, with cabinet bases listed in the menu.
    static void restart(const QStringList& bases = {}) {
        // Neither the end nor the new start writes over seeded values, so the new window sees
        // exactly what the test stored. Form1 is a new object afterwards, and pointers to its
        // controls must be fetched again.
        FinishTarnik();
        StartTarnik();
        ASSERT_NE(Form1, nullptr);
        // The menu entries must exist before the activation, because the stored base is matched
        // against them at that moment. They are checkable so that the match can be seen.
        for (const QString& base : bases) {
            QAction* item = Form1->DostpneBazyDanych1->addAction(base);
            item->setCheckable(true);
        }
        Form1->FormActivate();
    }

    // Every option of the main window that the settings keep, one line each.
    static QStringList optionState() {
        // The state is turned into lines of text so that two states can be compared in one step
        // and a failure names the option that differs.
        auto mark = [](QAction* item) {
            return item->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
        };
        QStringList lines;
        const std::pair<const char*, QAction*> items[] = {
            {"Move_odpady", Form1->Move_odpady},
            {"Move_odpady1", Form1->Move_odpady1},
            {"take sheets off", Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1},
            {"take parts off", Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1},
            {"kontr_mat1", Form1->kontr_mat1},
            {"grouping", Form1->DomyslnieGrupujFormatki1},
            {"sort_a", Form1->sort_a},
            {"remember", Form1->RememberElemParams1},
            {"from stock", Form1->Automatyczniepobierajarkuszezmagazynu1},
            {"only offcuts", Form1->TnijTylkoOdpady},
            {"only factory", Form1->TnijTylkoFabryczne},
            {"prefer offcuts", Form1->PreferujOdpady},
            {"along", Form1->Wzdu1},
            {"across", Form1->Wszerz1},
            {"none", Form1->Brak1},
        };
        for (const auto& [name, item] : items)
            lines.append(QString::fromLatin1(name) + u' ' + mark(item));
        lines.append(
            QStringLiteral("min offcut %1x%2").arg(Form1->MinOffcutWidth).arg(Form1->MinOffcutLength));
        // The kerf is taken both from the edit and from the sheet list, because a restored text is
        // of no use if the list keeps another number.
        lines.append(QStringLiteral("kerf ") + Form1->CutThickEdit->text() + u' ' +
                     QString::number(Form1->SheetList.Kerf));
        lines.append(QStringLiteral("edge ") + Form1->EditBorderParametersThickness->text() + u' ' +
                     Form1->EditBorderParametersInitialCut->text());
        QStringList margins;
        for (QLineEdit* edit : {Form1->Amargin_l, Form1->Amargin_p, Form1->Amargin_g, Form1->Amargin_d,
                                Form1->Fmargin_l, Form1->Fmargin_p, Form1->Fmargin_g, Form1->Fmargin_d})
            margins.append(edit->text());
        lines.append(QStringLiteral("margins ") + margins.join(u' '));
        // The mode is the Tag of the checked button, and 0 remains if none is checked. The mode of
        // the sheet list stands beside it, as the two are restored together.
        int mode = 0;
        for (QRadioButton* button :
             {Form1->RadioButton1, Form1->RadioButton2, Form1->RadioButton3, Form1->RadioButtonAdvanced})
            if (button->isChecked()) mode = button->property("Tag").toInt();
        lines.append(QStringLiteral("mode %1 list %2").arg(mode).arg(Form1->SheetList.CuttingMode));
        // Stays empty when no base is checked.
        QString base;
        for (QAction* item : Form1->DostpneBazyDanych1->actions())
            if (item->isChecked()) base = item->text();
        lines.append(QStringLiteral("base ") + base);
        return lines;
    }
};

// Pins the stored format: the names, the types, the default values and the order of writing.
// Changing a type here would make values stored by earlier runs unreadable, since the readers do
// not convert between types.
TEST_F(SettingsTest, FirstStartWritesTheFreshWindowsStateWithItsTypes) {
    TRegistry registry;
    // The fixture has already started the program on an empty store, so the values are there
    // without any step in this test.
    ASSERT_TRUE(registry.OpenKeyReadOnly(mainKey));
    // Each row is a name, a type and a value. Many numbers and switches are kept as strings, and
    // only some as integers or booleans. The row for WybranaBazaSzafek ends in a space because its
    // value is empty.
    const QStringList expected = {
        QStringLiteral("Odpady1 string 0"),
        QStringLiteral("Odpady2 string 0"),
        QStringLiteral("Odpady3 string 1"),
        QStringLiteral("Odpady4 string 1"),
        QStringLiteral("Odpady_szer string 0"),
        QStringLiteral("Odpady_dl string 0"),
        QStringLiteral("Kontrola_materialow string 1"),
        QStringLiteral("DomyslneSortowanieFormatek string 1"),
        QStringLiteral("Sortowanie_arkuszy string 0"),
        QStringLiteral("Rzaz string 4"),
        QStringLiteral("GruboscOkleiny integer 0"),
        QStringLiteral("FrezWstepny integer 0"),
        QStringLiteral("MAL string 10"),
        QStringLiteral("MAP string 10"),
        QStringLiteral("MAG string 10"),
        QStringLiteral("MAD string 10"),
        QStringLiteral("FAL string 0"),
        QStringLiteral("FAP string 0"),
        QStringLiteral("FAG string 0"),
        QStringLiteral("FAD string 0"),
        QStringLiteral("REMEMBER boolean false"),
        QStringLiteral("ELEMENTSOUT boolean true"),
        QStringLiteral("tryb_testu string 0"),
        QStringLiteral("AutoMagazyn boolean false"),
        QStringLiteral("OpcjeAutoMagazynu integer 0"),
        QStringLiteral("WyborStruktury integer 1"),
        QStringLiteral("WybranaBazaSzafek string "),
        QStringLiteral("RodzajOptymalizacji integer 1"),
    };
    QStringList actual;
    for (const QString& line : expected) {
        // The first word is the name: "Odpady1 string 0" gives Odpady1. The rest is built anew
        // from the store, so both lists have the same form.
        const QString name = line.section(u' ', 0, 0);
        actual.append(name + u' ' + stored(registry, name));
    }
    EXPECT_EQ(actual, expected);
    // Only the type is checked, because the value is not one of the option defaults.
    EXPECT_EQ(registry.GetDataType(QStringLiteral("Name")), TRegDataType::rdString);
    EXPECT_TRUE(registry.KeyExists(pathsKey));

    // The order of writing: Name first, then the rows as listed.
    QStringList written;
    // The optional argument collects the name of each value as it is written, which makes the
    // order visible. The store itself does not show it.
    ASSERT_TRUE(WriteSettings(&written));
    QStringList names{QStringLiteral("Name")};
    for (const QString& line : expected)
        names.append(line.section(u' ', 0, 0));
    EXPECT_EQ(written, names);
}

TEST_F(SettingsTest, ExistingKeyIsNotOverwrittenAtStart) {
    // 3 differs from the default 10, so a start that wrote its defaults again would be noticed
    // both in the store and in the edit.
    seed([](TRegistry& r) { r.WriteString(QStringLiteral("MAL"), QStringLiteral("3")); });
    restart();
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(mainKey));
    EXPECT_EQ(registry.ReadString(QStringLiteral("MAL")), QStringLiteral("3"));
    EXPECT_EQ(Form1->Amargin_l->text(), QStringLiteral("3"));
}

// Two states that differ from the defaults and from each other in every
// option; each survives a write and a restart.
TEST_F(SettingsTest, EveryOptionRoundTrips) {
    // The same two names are listed at each restart, since a stored base can be restored only if
    // the menu has it.
    const QStringList bases = {QStringLiteral("Baza A"), QStringLiteral("Baza B")};
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        restart(bases);
        const bool a = variant == 0;
        // setChecked does not emit triggered, so the command is called by hand. It goes first
        // because it changes other options, and the lines below then set those to the wanted
        // values.
        Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(a);
        Form1->Automatyczniepobierajarkuszezmagazynu1Click();
        (a ? Form1->PreferujOdpady : Form1->TnijTylkoFabryczne)->trigger();
        (a ? Form1->Move_odpady : Form1->Move_odpady1)->trigger();
        Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(!a);
        Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(!a);
        // Only the variant without automatic stock clears this option. With automatic stock the
        // command switches it on again at the next start, so a cleared state could not survive.
        if (!a) Form1->kontr_mat1->setChecked(false);
        Form1->sort_a->setChecked(a);
        Form1->DomyslnieGrupujFormatki1->setChecked(!a);
        Form1->RememberElemParams1->setChecked(a);
        (a ? Form1->Wszerz1 : Form1->Brak1)->trigger();
        // Width and length differ within each variant, so a mix-up of the two would show.
        Form1->MinOffcutWidth = a ? 200 : 90;
        Form1->MinOffcutLength = a ? 150 : 80;
        Form1->CutThickEdit->setText(a ? QStringLiteral("5") : QStringLiteral("12"));
        Form1->EditBorderParametersThickness->setText(a ? QStringLiteral("2") : QStringLiteral("1"));
        Form1->EditBorderParametersInitialCut->setText(a ? QStringLiteral("1") : QStringLiteral("3"));
        QLineEdit* edits[] = {Form1->Amargin_l, Form1->Amargin_p, Form1->Amargin_g, Form1->Amargin_d,
                              Form1->Fmargin_l, Form1->Fmargin_p, Form1->Fmargin_g, Form1->Fmargin_d};
        // Each of the eight edits gets its own number, 1 to 8 in the first variant and 20 to 27 in
        // the second, so that a margin restored into the wrong edit is noticed.
        for (int i = 0; i < 8; ++i)
            edits[i]->setText(QString::number(a ? i + 1 : 20 + i));
        (a ? Form1->RadioButton3 : Form1->RadioButton2)->click();
        // The first variant takes Baza B and the second Baza A, so a base left over from the round
        // before cannot pass for the right one.
        Form1->SelectCabinetBaseItem(Form1->DostpneBazyDanych1->actions()[a ? 1 : 0]);

        // Taken before the write, so the comparison is with what the user saw and not with what
        // was stored.
        const QStringList before = optionState();
        ASSERT_TRUE(WriteSettings());
        restart(bases);
        EXPECT_EQ(optionState(), before);
    }
}

TEST_F(SettingsTest, StockCommandGivesWayToTheValuesReadAfterIt) {
    seed([](TRegistry& r) {
        // This value makes the start run the stock command, which sets several other options. The
        // stored values below all contradict what the command does.
        r.WriteBool(QStringLiteral("AutoMagazyn"), true);
        r.WriteString(QStringLiteral("Odpady2"), QStringLiteral("1"));
        r.WriteString(QStringLiteral("Kontrola_materialow"), QStringLiteral("0"));
        r.WriteString(QStringLiteral("Odpady3"), QStringLiteral("0"));
        r.WriteString(QStringLiteral("Odpady4"), QStringLiteral("0"));
    });
    restart();
    // Stored as on and as off, these two end up the other way round: the command has the last word
    // over them.
    EXPECT_FALSE(Form1->Move_odpady1->isChecked());
    EXPECT_TRUE(Form1->kontr_mat1->isChecked());
    // Read after the command: their stored states win.
    EXPECT_FALSE(Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->isChecked());
    EXPECT_FALSE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
}

TEST_F(SettingsTest, Odpady4DecidesOverELEMENTSOUTWhenPresent) {
    // Without this the default Odpady4 would be present and ELEMENTSOUT would never be asked.
    clearMainKey();
    seed([](TRegistry& r) { r.WriteBool(QStringLiteral("ELEMENTSOUT"), true); });
    restart();
    EXPECT_TRUE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());

    // ELEMENTSOUT is still true in the store. The option goes off only because Odpady4 now exists
    // and is preferred.
    seed([](TRegistry& r) { r.WriteString(QStringLiteral("Odpady4"), QStringLiteral("0")); });
    restart();
    EXPECT_FALSE(Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->isChecked());
}

TEST_F(SettingsTest, StoredKerfIsRestoredWithoutBouncingBetweenTexts) {
    // A stored text, the decimal separator of the machine, and what the edit and the lists must
    // hold after the start.
    struct Case {
        const char* stored;
        const char* separator;
        const char* text;
        float kerf;
    };
    const Case cases[] = {
        {"6", ".", "6", 6.0f},      {"4", ".", "4", 4.0f}, // the edit's own text: the lists still take it
        {"3,5", ",", "3,5", 3.5f},                         // one decimal in the locale's notation
        {"3,55", ",", "3,6", 3.6f},                        // a finer fraction is rounded up to it
        {"3,5", ".", "4", 4.0f},                           // another locale's separator: the fallback 4.0
        {"x", ".", "4", 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        seed([&c](TRegistry& r) { r.WriteString(QStringLiteral("Rzaz"), QString::fromLatin1(c.stored)); });
        // The steps of restart are spelled out because the separator has to be set between the
        // start and the first activation, where the kerf is read.
        FinishTarnik();
        StartTarnik();
        Form1->LocaleDecimalSeparator = QString::fromLatin1(c.separator);
        // Connected just before the activation, so only changes made by reading the settings are
        // counted.
        QSignalSpy changes(Form1->CutThickEdit, &QLineEdit::textChanged);
        Form1->FormActivate();
        EXPECT_EQ(Form1->CutThickEdit->text(), QString::fromLatin1(c.text));
        // No change is allowed too: a stored 4 equals the text already in the edit. More than one
        // would mean that the edit and the stored value keep rewriting each other, for example
        // between 3,55 and 3,6.
        EXPECT_LE(changes.count(), 1);
        // Both the sheets of the project and those of the stock must have the kerf, even when the
        // edit did not change and so sent no signal.
        EXPECT_FLOAT_EQ(Form1->SheetList.Kerf, c.kerf);
        EXPECT_FLOAT_EQ(MagazynWnd->StockSheets.Kerf, c.kerf);
    }
}

TEST_F(SettingsTest, KerfIsWrittenAndReadWithTheLocaleSeparator) {
    Form1->LocaleDecimalSeparator = QStringLiteral(",");
    // A whole number is stored without any separator, so it reads the same in every locale.
    Form1->CutThickEdit->setText(QStringLiteral("8"));
    ASSERT_TRUE(WriteSettings());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(mainKey, false));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Rzaz")), QStringLiteral("8"));

    // The option is used directly from here on, with the separator as an argument. 3.5 becomes
    // "3,5", which the same separator reads back, while the other one cannot parse it and falls
    // back to 4.0.
    MainSettings::Rzaz.write(registry, 3.5, QStringLiteral(","));
    EXPECT_EQ(registry.ReadString(QStringLiteral("Rzaz")), QStringLiteral("3,5"));
    EXPECT_DOUBLE_EQ(MainSettings::Rzaz.read(registry, QStringLiteral(",")), 3.5);
    EXPECT_DOUBLE_EQ(MainSettings::Rzaz.read(registry, QStringLiteral(".")), 4.0);
    // The mirror image, overwriting the same value: "2.5" is readable with the point and gives the
    // fallback with the comma.
    MainSettings::Rzaz.write(registry, 2.5, QStringLiteral("."));
    EXPECT_DOUBLE_EQ(MainSettings::Rzaz.read(registry, QStringLiteral(",")), 4.0);
    EXPECT_DOUBLE_EQ(MainSettings::Rzaz.read(registry, QStringLiteral(".")), 2.5);
}

TEST_F(SettingsTest, BadValuesTakeTheirDefaultsAndTheReadGoesOn) {
    // Only the values below exist in this start, so a default that appears comes from the reader
    // and not from the store.
    clearMainKey();
    seed([](TRegistry& r) {
        // A text that is no number gives the default of its own option: 10 for this margin and 0
        // for FAL. The bad values are mixed with good ones to show that one failure does not stop
        // the rest.
        r.WriteString(QStringLiteral("MAL"), QStringLiteral("dziesięć"));
        r.WriteString(QStringLiteral("FAL"), QStringLiteral("x"));
        r.WriteInteger(QStringLiteral("MAP"), 7);                             // wrong type: missing
        r.WriteString(QStringLiteral("REMEMBER"), QStringLiteral("1"));       // wrong type
        r.WriteString(QStringLiteral("GruboscOkleiny"), QStringLiteral("3")); // wrong type
        r.WriteString(QStringLiteral("FAD"), QStringLiteral("4"));
        r.WriteInteger(QStringLiteral("RodzajOptymalizacji"), 2);
        r.WriteInteger(QStringLiteral("WyborStruktury"), 9); // no such choice
    });
    restart();
    EXPECT_EQ(Form1->Amargin_l->text(), QStringLiteral("10"));
    EXPECT_EQ(Form1->Amargin_p->text(), QStringLiteral("10"));
    EXPECT_EQ(Form1->Fmargin_l->text(), QStringLiteral("0"));
    EXPECT_EQ(Form1->EditBorderParametersThickness->text(), QStringLiteral("0"));
    EXPECT_FALSE(Form1->RememberElemParams1->isChecked());
    // Values after the bad ones are still applied.
    EXPECT_EQ(Form1->Fmargin_d->text(), QStringLiteral("4"));
    // The last options are a good one and a number out of range. Mode 2 is applied, while
    // structure 9 gives way to the default, whose stored number is 1.
    EXPECT_TRUE(Form1->RadioButton2->isChecked());
    EXPECT_EQ(Form1->SheetList.CuttingMode, 2);
    EXPECT_TRUE(Form1->Wzdu1->isChecked());
}

TEST_F(SettingsTest, AdvancedModeIsStoredAsZeroAndZeroLeavesTheButtons) {
    // The first activation applies the stored settings, so it has to come before the click, which
    // it could otherwise undo.
    Form1->FormActivate();
    Form1->RadioButtonAdvanced->click();
    ASSERT_TRUE(WriteSettings());
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(mainKey));
    // 0 does not stand for any of the numbered modes. The program reads it as no choice, so the
    // advanced mode itself does not come back.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("RodzajOptymalizacji")), 0);
    registry.CloseKey();
    restart();
    // The button that is checked in a fresh window stays checked, and the sheet list agrees with
    // it.
    EXPECT_TRUE(Form1->RadioButton1->isChecked());
    EXPECT_EQ(Form1->SheetList.CuttingMode, 1);
}

TEST_F(SettingsTest, CabinetBaseIsChosenOnlyByItsExactCaption) {
    // Differs from the menu entry only in its capitals. No entry is checked then, not even the
    // first as a substitute.
    seed([](TRegistry& r) { r.WriteString(QStringLiteral("WybranaBazaSzafek"), QStringLiteral("baza b")); });
    restart({QStringLiteral("Baza A"), QStringLiteral("Baza B")});
    for (QAction* item : Form1->DostpneBazyDanych1->actions())
        EXPECT_FALSE(item->isChecked());

    seed([](TRegistry& r) { r.WriteString(QStringLiteral("WybranaBazaSzafek"), QStringLiteral("Baza B")); });
    restart({QStringLiteral("Baza A"), QStringLiteral("Baza B")});
    // Baza B was added second, so it is entry 1.
    EXPECT_TRUE(Form1->DostpneBazyDanych1->actions()[1]->isChecked());
}

TEST_F(SettingsTest, TestModeShowsTheTestItemUntilTheNextWrite) {
    // The mode is switched on from outside by editing the store. WriteSettings stores this value
    // as 0, so the item is gone after the next restart.
    seed([](TRegistry& r) { r.WriteString(QStringLiteral("tryb_testu"), QStringLiteral("1")); });
    restart();
    EXPECT_TRUE(Form1->Uruchomproceduretestujaca1->isVisible());
    ASSERT_TRUE(WriteSettings());
    restart();
    EXPECT_FALSE(Form1->Uruchomproceduretestujaca1->isVisible());
}

TEST_F(SettingsTest, MinimumOffcutSizeIsShownInItsMenuItem) {
    // Both sizes are stored as strings. The menu text puts the width first and the length after
    // it: 200x150.
    seed([](TRegistry& r) {
        r.WriteString(QStringLiteral("Odpady_szer"), QStringLiteral("200"));
        r.WriteString(QStringLiteral("Odpady_dl"), QStringLiteral("150"));
    });
    restart();
    EXPECT_EQ(Form1->MinOffcutWidth, 200);
    EXPECT_EQ(Form1->MinOffcutLength, 150);
    EXPECT_EQ(Form1->Minimalnerozmiaryodpadw1->text(),
              QStringLiteral("Minimalne rozmiary odpadów (Aktualnie: 200x150)"));
}

TEST_F(SettingsTest, CabinetBaseFoldersAreRewrittenWholeAndKeptAsGiven) {
    // The first list has one path more than the second. Had the second write only replaced values,
    // path3 would be left over with a folder that is no longer used.
    BazyVN->BasePaths = {QStringLiteral("C:\\A"), QStringLiteral("C:\\B"), QStringLiteral("C:\\C"),
                         QStringLiteral("C:\\D")};
    ASSERT_TRUE(WriteSettings());
    // Upper and lower case, both kinds of slashes and Polish letters must come back unchanged, on
    // whichever system the test runs.
    BazyVN->BasePaths = {QStringLiteral("/home/jan/Bazy"), QStringLiteral("c:\\meble"),
                         QStringLiteral("/mnt/Łódź")};
    ASSERT_TRUE(WriteSettings());

    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(pathsKey));
    QStringList names = registry.GetValueNames();
    // The store promises no order of names, so they are sorted before the comparison.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("path0"), QStringLiteral("path1"), QStringLiteral("path2")}));
    // The number in the name is the position in the list, so the order of the folders is kept as
    // well.
    EXPECT_EQ(registry.ReadString(QStringLiteral("path0")), QStringLiteral("/home/jan/Bazy"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("path1")), QStringLiteral("c:\\meble"));
    EXPECT_EQ(registry.ReadString(QStringLiteral("path2")), QStringLiteral("/mnt/Łódź"));
}

TEST_F(SettingsTest, LaterActivationsKeepWhatTheUserChanged) {
    Form1->FormActivate();
    Form1->Amargin_l->setText(QStringLiteral("3"));
    Form1->sort_a->setChecked(true);
    // The stored margin now differs from both the default 10 and the user's 3. A second reading
    // would put 25 into the edit.
    seed([](TRegistry& r) { r.WriteString(QStringLiteral("MAL"), QStringLiteral("25")); });
    // Only the first activation reads the settings. Later ones, as when the user returns from
    // another window, must not touch the options.
    Form1->FormActivate();
    EXPECT_EQ(Form1->Amargin_l->text(), QStringLiteral("3"));
    EXPECT_TRUE(Form1->sort_a->isChecked());
}

} // namespace
