/*
 * Checks the part dialog TForm2 on its own, with RecordingPartHost in place of the main window.
 * Input arrives as simulated keys, as setText or through the dialog's setters; results are read
 * from the host's lists and calls, the preview shapes and the PartDialog globals. An accepted OK
 * or Next stores the part and ends with CloseResult 1, while a refused one leaves the dialog open
 * with 2. Grain and edge choices live in globals that a new dialog resets, so a value meant to
 * last has to be set after the dialog is built.
 */
#include "DialogControls.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "PartDialogFixture.h"
#include "Ramka_skalowania.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>

#include <functional>

class PartDialogTest : public PartDialogFixture {
protected:
    // Replaces a field's text as a user would: select all, type.
    static void type(QWidget* field, const QString& text) {
        // A combo box is typed into through its inner line edit. One that is not editable has
        // none, and the check below then fails.
        if (auto* combo = qobject_cast<QComboBox*>(field)) field = combo->lineEdit();
        auto* edit = qobject_cast<QLineEdit*>(field);
        // A failed ASSERT leaves only this helper; the calling test goes on with the field
        // unchanged.
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        // With no characters to send, the selected text would simply stay, so emptying a field
        // needs a key of its own.
        if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
        for (QChar c : text) {
            const bool ascii = c.unicode() < 128 && c.isLetterOrNumber();
            // Only ASCII letters and digits get a real key code. "ł" or a comma goes as an unknown
            // key that carries its text, which is what the line edit inserts.
            const auto key = ascii ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            // Key events pass through the field's input filter, which setText would go around.
            // That difference is what the "5a6,0" entry tests.
            QTest::sendKeyEvent(QTest::Press, edit, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, key, QString(c), Qt::NoModifier);
        }
    }

    // Runs the dialog modally; fill acts on it as the user and closes it.
    static int runModal(TForm2& dialog, std::function<void(TForm2&)> fill) {
        // Must stand before exec, which does not return until the handler has closed the dialog.
        const OnModal<TForm2> user(std::move(fill));
        return dialog.exec();
    }

    static QRect geometry(const QWidget* w) { return w->geometry(); }
};

TEST_F(PartDialogTest, TypedPartWithGrainAndEdgesLandsInTheProject) {
    TForm2 dialog;
    runModal(dialog, [&](TForm2& d) {
        EXPECT_TRUE(d.NextButton->isVisible());
        EXPECT_EQ(d.windowTitle(), QStringLiteral("No translation")); // text 464 lives in the language file
        type(d.Nazwa_formatki, QStringLiteral("Bok lewy"));
        type(d.Dlugosc_formatki, QStringLiteral("720"));
        type(d.Szerokosc_formatki, QStringLiteral("5a6,0")); // letters and separators cannot be typed
        type(d.Ilosc_formatek, QStringLiteral("2"));
        // Raises the typed 2 to 3, which is where the three records below come from.
        d.UpDown1Up->click();
        d.Typ_formatki->setCurrentIndex(2);
        d.SpeedButton3->click(); // along the grain
        d.SpeedButton9->click(); // L
        d.SpeedButton4->click(); // G
        d.Rodzaj_okleinyL->setCurrentIndex(1);
        d.Rodzaj_okleinyG->setCurrentIndex(3);
        // Return works as OK and not as Next: the part is stored and no further dialog is asked
        // for.
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.CloseResult, 1);
    EXPECT_FALSE(dialog.NextRequested);
    // Without grouping the list keeps one record per piece.
    ASSERT_EQ(host.Lists[0].Count(), 3);
    const formatka& part = host.Lists[0].Parts[2];
    EXPECT_EQ(part.Name, QStringLiteral("Bok lewy"));
    EXPECT_EQ(part.NetLength, 720);
    EXPECT_EQ(part.NetWidth, 560);
    EXPECT_EQ(part.Quantity, 1);
    EXPECT_EQ(part.Material, QStringLiteral("Dąb"));
    EXPECT_EQ(part.Grain, 2);
    EXPECT_EQ((std::array{part.EdgeL, part.EdgeP, part.EdgeG, part.EdgeD}), (std::array{1, 0, 1, 0}));
    // The text runs L, G, P, D while the flags above are listed L, P, G, D. Hence "ABS 2", chosen
    // for G, is the second piece of the text but the third flag.
    EXPECT_EQ(part.EdgeText, QStringLiteral("PCV 1|ABS 2|Nieokreślona|Nieokreślona"));
    EXPECT_EQ(part.WidthScaleOffset, 0);
    EXPECT_EQ(part.LengthScaleRule, 0);
    // The order counts: the old run's statistics are cleared before the project's parts are shown
    // again.
    EXPECT_EQ(host.Calls, (QStringList{"ClearRunStatistics", "RefreshProjectParts"}));
    EXPECT_EQ(host.DefaultMaterialIndex(), 2);
    EXPECT_EQ(PartDialogGrain, 2);
    EXPECT_TRUE(PartDialogEdgeL);
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(PartDialogTest, MillimetreAndCentimetreEntries) {
    struct Case {
        bool centimetres;
        const char* text; // put into the length field
        const char* shown;
        int millimetres;
    };
    // Centimetres are multiplied by ten and the rest is cut off, so "12,57" gives 125 and not 126;
    // comma and point both work as the decimal sign. Millimetres must be whole, so "70,5" turns
    // into "0" in the field itself. Leading zeros stay visible but do not change the value.
    const Case cases[] = {
        {false, "75", "75", 75},       {true, "75", "75", 750},
        {true, "12,57", "12,57", 125}, {true, "70,5", "70,5", 705},
        {true, "70.5", "70.5", 705},   {false, "70,5", "0", 0},
        {false, "-5", "0", 0},         {true, "abc", "0", 0},
        {false, "", "0", 0},           {false, "000120", "000120", 120},
    };
    for (const Case& c : cases) {
        // Set before the dialog is built, because the constructor reads the flag to choose the
        // unit button.
        host.CentimetreFlag() = c.centimetres;
        TForm2 dialog;
        EXPECT_EQ(dialog.RadioButtonDimsCm->isChecked(), c.centimetres);
        dialog.Dlugosc_formatki->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.Dlugosc_formatki->text(), QString::fromUtf8(c.shown)) << c.text;
        EXPECT_EQ(dialog.GetLength(), c.millimetres) << c.text;
        EXPECT_EQ(dialog.Panel13->text(), QString::number(c.millimetres) + QStringLiteral(" mm")) << c.text;
    }

    // The way back, from millimetres to the text shown in centimetres. 705 becomes "70,5" and 700
    // plain "70" without a decimal part, and each text has to read back as the same number of
    // millimetres.
    const std::pair<int, const char*> presets[] = {{700, "70"}, {705, "70,5"}, {1, "0,1"}, {99999, "9999,9"}};
    host.CentimetreFlag() = true;
    for (const auto& [mm, text] : presets) {
        TForm2 dialog;
        dialog.SetLength(mm);
        dialog.SetWidth(mm);
        EXPECT_EQ(dialog.Dlugosc_formatki->text(), QString::fromUtf8(text));
        EXPECT_EQ(dialog.Szerokosc_formatki->text(), QString::fromUtf8(text));
        EXPECT_EQ(dialog.GetLength(), mm);
        EXPECT_EQ(dialog.GetWidth(), mm);
    }

    // Switching the unit does not convert the field; the choice is kept.
    host.CentimetreFlag() = false;
    TForm2 dialog;
    type(dialog.Szerokosc_formatki, QStringLiteral("600"));
    EXPECT_EQ(dialog.Panel12->text(), QStringLiteral("Szerokość: 600 mm"));
    dialog.RadioButtonDimsCm->click();
    EXPECT_EQ(dialog.Szerokosc_formatki->text(), QStringLiteral("600"));
    // The text stays "600" but now counts as centimetres, which makes 6000 mm.
    EXPECT_EQ(dialog.GetWidth(), 6000);
    EXPECT_EQ(dialog.Panel12->text(), QStringLiteral("Szerokość: 6000 mm"));
    EXPECT_TRUE(host.CentimetreFlag());
    // The setter takes millimetres whatever unit is chosen, whereas the "80" typed next is in
    // centimetres and is stored as 800.
    dialog.SetWidth(705);
    type(dialog.Dlugosc_formatki, QStringLiteral("80"));
    dialog.Ilosc_formatek->setText(QStringLiteral("1"));
    // This handler stores the part. A click on the widget SpeedButton10 does something else,
    // namely removing a band kind, so the two names must not be taken for a pair.
    dialog.SpeedButton10Click();
    ASSERT_EQ(host.Lists[0].Count(), 1);
    EXPECT_EQ(host.Lists[0].Parts[0].NetWidth, 705);
    EXPECT_EQ(host.Lists[0].Parts[0].NetLength, 800);
}

TEST_F(PartDialogTest, PreviewIsDrawnToScaleInTheBox) {
    TForm2 dialog;
    ASSERT_EQ(dialog.PaintBox1->size(), QSize(212, 212));
    EXPECT_TRUE(dialog.Panel14->isHidden());
    EXPECT_FALSE(dialog.Label8->isHidden());

    struct Case {
        int length, width;
        QRect back;
    };
    // The longer side gets 202 of the box's 212 pixels and the other its share: 202 * 500 / 2000 =
    // 50. The outline is centred, at (212 - 50) / 2 = 81 across and 5 down. The board is drawn 3
    // right and 5 down from there, 5 narrower and 10 lower, which gives 84, 10, 45, 192.
    const Case cases[] = {
        {2000, 500, QRect(84, 10, 45, 192)}, // h = 202, w = 50
        {500, 2000, QRect(8, 86, 197, 40)},  // w = 202, h = 50
        {600, 600, QRect(8, 10, 197, 192)},  // equal sides use the box height
    };
    for (const Case& c : cases) {
        dialog.SetLength(c.length);
        dialog.SetWidth(c.width);
        EXPECT_FALSE(dialog.Panel14->isHidden());
        EXPECT_TRUE(dialog.Label8->isHidden());
        const QRect back = c.back;
        EXPECT_EQ(dialog.BackShape->geometry(), back) << c.length << "x" << c.width;
        EXPECT_EQ(dialog.Struktura_shape->geometry(), back);
        // Gets the outer size back from the board's, 45 + 5 = 50 and 192 + 10 = 202, because the
        // edge strips are placed by the outer size.
        const int w = back.width() + 5;
        const int h = back.height() + 10;
        // The strips are 3 pixels thick and stand clear of the board. For the first case G lies at
        // y 5, D at 10 + 192 + 3 = 205, L at x 79 and P at x 132.
        EXPECT_EQ(dialog.Okleina_gshape->geometry(), QRect(back.x(), back.y() - 5, w - 5, 3));
        EXPECT_EQ(dialog.Okleina_dshape->geometry(), QRect(back.x(), back.y() + back.height() + 3, w - 5, 3));
        EXPECT_EQ(dialog.Okleina_lshape->geometry(), QRect(back.x() - 5, back.y() - 5, 3, h - 5));
        EXPECT_EQ(dialog.Okleina_pshape->geometry(),
                  QRect(back.x() + back.width() + 3, back.y() - 5, 3, h - 5));
    }

    // An emptied field falls back to "0". With one side missing there is no shape to draw, so the
    // label takes the place of the preview.
    type(dialog.Szerokosc_formatki, QString());
    EXPECT_EQ(dialog.Szerokosc_formatki->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialog.Panel14->isHidden());
    EXPECT_FALSE(dialog.Label8->isHidden());
}

TEST_F(PartDialogTest, GrainAndEdgeButtonsSetTheGlobalsAndTheMarks) {
    // Left-over values from an earlier dialog, set before the new one is built to show that its
    // constructor clears them.
    PartDialogGrain = 7;
    PartDialogEdgeD = true;
    TForm2 dialog;
    EXPECT_EQ(PartDialogGrain, 0);
    EXPECT_FALSE(PartDialogEdgeD);
    // The grain starts at 0, yet no button is pressed, not even the one for no grain.
    for (QToolButton* b : {dialog.SpeedButton1, dialog.SpeedButton2, dialog.SpeedButton3})
        EXPECT_FALSE(b->isChecked());

    dialog.SpeedButton2->click();
    EXPECT_EQ(PartDialogGrain, 1);
    EXPECT_FALSE(dialog.Struktura_shape->isHidden());
    // Grain 1 is drawn with horizontal lines and 2 with vertical ones; 0 hides the pattern
    // altogether. Pressing one button releases the one before.
    EXPECT_EQ(dialog.Struktura_shape->BrushStyle, TShape::Fill::Horizontal);
    dialog.SpeedButton3->click();
    EXPECT_EQ(PartDialogGrain, 2);
    EXPECT_EQ(dialog.Struktura_shape->BrushStyle, TShape::Fill::Vertical);
    EXPECT_FALSE(dialog.SpeedButton2->isChecked());
    dialog.SpeedButton1->click();
    EXPECT_EQ(PartDialogGrain, 0);
    EXPECT_TRUE(dialog.Struktura_shape->isHidden());

    // The all button switches the four edges on together, and each can still be switched off
    // alone; flag, button and drawn strip must agree afterwards.
    dialog.SpeedButton6->click(); // all
    dialog.SpeedButton9->click(); // L off again
    EXPECT_EQ((std::array{PartDialogEdgeL, PartDialogEdgeP, PartDialogEdgeG, PartDialogEdgeD}),
              (std::array{false, true, true, true}));
    EXPECT_TRUE(dialog.Okleina_lshape->isHidden());
    EXPECT_FALSE(dialog.SpeedButton9->isChecked());
    for (QWidget* mark :
         {static_cast<QWidget*>(dialog.Okleina_pshape), static_cast<QWidget*>(dialog.Okleina_gshape),
          static_cast<QWidget*>(dialog.Okleina_dshape)})
        EXPECT_FALSE(mark->isHidden());

    dialog.Rodzaj_okleinyP->setCurrentIndex(2);
    dialog.SpeedButton7->click(); // none
    EXPECT_EQ((std::array{PartDialogEdgeL, PartDialogEdgeP, PartDialogEdgeG, PartDialogEdgeD}),
              (std::array{false, false, false, false}));
    // The none button also takes the kinds back to the first entry, so a kind chosen earlier does
    // not linger on an edge without a band.
    EXPECT_EQ(dialog.Rodzaj_okleinyP->currentIndex(), 0);
    EXPECT_FALSE(dialog.SpeedButton8->isChecked());
    EXPECT_TRUE(dialog.Okleina_dshape->isHidden());
}

TEST_F(PartDialogTest, EdgeBandKindsGiveTheirWidthsAndJoinAsLeftTopRightBottom) {
    TForm2 dialog;
    dialog.Rodzaj_okleinyG->setCurrentIndex(3);
    // A change of index made in code does not emit activated, so the signal is sent by hand as if
    // the user had picked the item. Kind 3 then brings the width at position 3, "23,5".
    emit dialog.Rodzaj_okleinyG->activated(3);
    EXPECT_EQ(dialog.EditSzerokoscG->text(), QStringLiteral("23,5"));
    type(dialog.Rodzaj_okleinyG, QStringLiteral("Taśma ręczna"));
    dialog.Rodzaj_okleinyEndEdit(dialog.Rodzaj_okleinyG);
    // A kind typed by hand that is not in the dictionary has no width to look up, so the field
    // goes to "0" instead of keeping "23,5" from the kind before.
    EXPECT_EQ(dialog.EditSzerokoscG->text(), QStringLiteral("0"));

    type(dialog.Rodzaj_okleinyL, QStringLiteral("A"));
    type(dialog.Rodzaj_okleinyG, QStringLiteral("B"));
    type(dialog.Rodzaj_okleinyP, QStringLiteral("C"));
    type(dialog.Rodzaj_okleinyD, QStringLiteral("D"));
    dialog.SetLength(100);
    dialog.SetWidth(50);
    // No edge button was pressed, so the kinds are stored whether or not their edges are banded.
    dialog.OkButton->click();
    ASSERT_EQ(host.Lists[0].Count(), 1);
    const formatka& part = host.Lists[0].Parts[0];
    EXPECT_EQ(part.EdgeText, QStringLiteral("A|B|C|D"));
    EXPECT_EQ((QStringList{part.EdgeKindL, part.EdgeKindG, part.EdgeKindP, part.EdgeKindD}),
              (QStringList{"A", "B", "C", "D"}));
}

TEST_F(PartDialogTest, EachWrongFieldIsListedAndNothingIsStored) {
    struct Case {
        const char* what;
        std::function<void(TForm2&)> spoil;
        QStringList lines;
    };
    // With signals on, a size field would correct bad text at once, for example an empty one to
    // "0", and the check at OK would never meet it. The block ends with the helper, so later
    // changes are handled as usual.
    auto raw = [](QLineEdit* edit, const char* text) {
        const QSignalBlocker block(edit);
        edit->setText(QString::fromUtf8(text));
    };
    const Case cases[] = {
        {"width", [&](TForm2& d) { raw(d.Szerokosc_formatki, "0"); }, {QStringLiteral("• Szerokość")}},
        {"length", [&](TForm2& d) { raw(d.Dlugosc_formatki, ""); }, {QStringLiteral("• Długość")}},
        {"both",
         [&](TForm2& d) {
             // Length is spoilt first, but the message is expected to name width first: the order
             // of the lines is fixed and does not follow the order of the mistakes.
             raw(d.Dlugosc_formatki, "0");
             raw(d.Szerokosc_formatki, "0");
         },
         {QStringLiteral("• Szerokość"), QStringLiteral("• Długość")}},
        {"quantity", [&](TForm2& d) { raw(d.Ilosc_formatek, "dwa"); }, {QStringLiteral("• Ilość")}},
        {"quantity -1", [&](TForm2& d) { raw(d.Ilosc_formatek, "-1"); }, {QStringLiteral("• Ilość")}},
        {"scale width",
         [&](TForm2& d) { d.Frame11->edtSzerokosc->setText(QString()); },
         {QStringLiteral("• No translation (Szerokość)")}},
        {"scale length",
         [&](TForm2& d) { d.Frame11->edtDlugosc->setText(QStringLiteral("x")); },
         {QStringLiteral("• No translation (Długość)")}},
        // Every refused field is named, so the message never comes without
        // a line.
        {"negative quantity", [&](TForm2& d) { raw(d.Ilosc_formatek, "-3"); }, {QStringLiteral("• Ilość")}},
        // More than a project file holds, which would leave it unreadable.
        {"quantity beyond the limit",
         [&](TForm2& d) { raw(d.Ilosc_formatek, "1000001"); },
         {QStringLiteral("• Ilość")}},
    };
    for (const Case& c : cases) {
        Messages::clearShown();
        TForm2 dialog;
        // The dialog has to be on screen, or isVisible could not tell whether the refusal kept it
        // open.
        dialog.show();
        // Starts from valid sizes so that only the spoilt field is at fault. They are set before
        // spoil runs, as they would overwrite its text.
        dialog.SetLength(500);
        dialog.SetWidth(300);
        c.spoil(dialog);
        EXPECT_FALSE(dialog.ValidateInput()) << c.what;
        EXPECT_EQ(dialog.ListInvalidFields(), c.lines) << c.what;
        dialog.NextButton->click();
        EXPECT_TRUE(dialog.isVisible()) << c.what;
        EXPECT_FALSE(dialog.NextRequested);
        EXPECT_EQ(dialog.CloseResult, 2);
        ASSERT_EQ(Messages::shown().size(), 1u) << c.what;
        // The heading and every line end in a carriage return and a line feed, the last one too,
        // so the "both" case gives three ended lines.
        QString expected = QStringLiteral("Błędnie wprowadzone parametry\r\n");
        for (const QString& line : c.lines)
            expected += line + QStringLiteral("\r\n");
        EXPECT_EQ(Messages::shown()[0].text, expected) << c.what;
        EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::None);
        EXPECT_EQ(host.Lists[0].Count(), 0);
    }
}

TEST_F(PartDialogTest, NextAfterAFailedNextIsNotRequestedAgain) {
    TForm2 dialog;
    dialog.show();
    dialog.SetWidth(300);
    // Refused, because the length is not set yet. Were the request remembered, the plain OK that
    // follows would make the caller open another dialog.
    dialog.NextButton->click();
    EXPECT_FALSE(dialog.NextRequested);
    dialog.SetLength(400);
    dialog.OkButton->click();
    EXPECT_EQ(dialog.CloseResult, 1);
    EXPECT_FALSE(dialog.NextRequested);
    EXPECT_FALSE(dialog.isVisible());

    TForm2 next;
    next.show();
    next.SetWidth(300);
    next.SetLength(400);
    next.NextButton->click();
    EXPECT_TRUE(next.NextRequested);
    EXPECT_EQ(next.CloseResult, 1);
    // Both dialogs stored the same part. Grouping is off in this host, so the two stay separate
    // records.
    EXPECT_EQ(host.Lists[0].Count(), 2);
}

TEST_F(PartDialogTest, GroupingMergesAnIdenticalPart) {
    host.Grouping = true;
    // Has to equal what an otherwise untouched dialog produces: first name, first material, four
    // unset kinds, no grain. Any difference would prevent the merge; as it is, 2 + 3 pieces make
    // 5.
    host.Lists[0].AddPart(QStringLiteral("Formatka"), 300, 400, 2, 0, false, false, false, false,
                          QStringLiteral("Nieokreślony"),
                          QStringLiteral("Nieokreślona|Nieokreślona|Nieokreślona|Nieokreślona"), 0, 0);
    TForm2 dialog;
    dialog.SetWidth(300);
    dialog.SetLength(400);
    dialog.Ilosc_formatek->setText(QStringLiteral("3"));
    dialog.OkButton->click();
    ASSERT_EQ(host.Lists[0].Count(), 1);
    EXPECT_EQ(host.Lists[0].Parts[0].Quantity, 5);
}

TEST_F(PartDialogTest, EditingRewritesThePartAndKeepsAnUnknownGrain) {
    ListaFormatek& list = host.Lists[0];
    list.AddPart(QStringLiteral("Stara"), 100, 200, 1, 1, true, true, true, true, QStringLiteral("Biały"),
                 QStringLiteral("a|b|c|d"), 0, 0);
    list.Parts[0].CabinetName = QStringLiteral("Szafka X");
    TForm2 dialog;
    dialog.EditedPartIndex = 0;
    // Called directly, as the dialog is not put on screen. It sets the dialog up for editing but
    // does not load the part, so what the test leaves alone is saved with the dialog's defaults:
    // "Biały" becomes "Nieokreślony".
    dialog.FormShow();
    EXPECT_TRUE(dialog.NextButton->isHidden());
    EXPECT_EQ(dialog.ColorPanel->height(), 95);
    dialog.SetWidth(150);
    dialog.SetLength(250);
    type(dialog.Nazwa_formatki, QStringLiteral("Nowa"));
    // Outside the known grains 0 to 2. Saving then leaves the part's own grain, 1, instead of
    // storing the 5.
    PartDialogGrain = 5;
    dialog.SpeedButton4->click(); // only G banded
    dialog.OkButton->click();
    const formatka& part = list.Parts[0];
    EXPECT_EQ(part.Name, QStringLiteral("Nowa"));
    EXPECT_EQ(part.NetWidth, 150);
    EXPECT_EQ(part.Width, 150);
    EXPECT_EQ(part.Grain, 1);
    EXPECT_EQ((std::array{part.EdgeL, part.EdgeP, part.EdgeG, part.EdgeD}), (std::array{0, 0, 1, 0}));
    // The cabinet's name is not a field of the dialog, so an edit must carry it over untouched.
    EXPECT_EQ(part.CabinetName, QStringLiteral("Szafka X"));
    EXPECT_EQ(part.Material, QStringLiteral("Nieokreślony"));
    EXPECT_EQ(host.Calls, (QStringList{"ClearRunStatistics", "RefreshProjectParts"}));
}

TEST_F(PartDialogTest, CabinetAndPartsStockTargetsFollowTheirOwners) {
    // The number serves both as the target and as the index into host.Lists. The part is returned
    // by value, so the copy stays as it was when later dialogs change the lists.
    auto add = [&](int target) {
        TForm2 dialog;
        dialog.TargetList = TPartTarget(target);
        dialog.SetWidth(300);
        dialog.SetLength(400);
        dialog.SetScaleFrameWidth(250);
        dialog.SetScaleFrameLength(350);
        dialog.Frame11->RadioGroup1->setItemIndex(2);
        dialog.Frame11->RadioGroup2->setItemIndex(1);
        dialog.OkButton->click();
        EXPECT_EQ(dialog.CloseResult, 1);
        return host.Lists[target].Parts.at(0);
    };
    const formatka cabinet = add(1);
    // Cabinet parts are saved before the lists are shown again, and the run statistics are left
    // alone, as a cabinet's parts are not part of a run.
    EXPECT_EQ(host.Calls, (QStringList{"SaveCabinetParts", "RefreshCabinetLists"}));
    EXPECT_EQ(cabinet.CabinetName, QStringLiteral("Szafka 60"));
    EXPECT_EQ(cabinet.WidthScaleOffset, 250);
    EXPECT_EQ(cabinet.LengthScaleOffset, 350);
    EXPECT_EQ(cabinet.WidthScaleRule, 2);
    EXPECT_EQ(cabinet.LengthScaleRule, 1);

    // The parts stock is no cabinet: its parts never rewrite a cabinet's
    // description.
    host.Calls.clear();
    const formatka stock = add(2);
    EXPECT_EQ(host.Calls, (QStringList{"ClearRunStatistics", "RefreshPartsStock"}));
    EXPECT_EQ(stock.CabinetName, QStringLiteral("Szafka 60"));
    // The stock drops the scale value of 250 but keeps the rule 2, whereas the cabinet part above
    // keeps both.
    EXPECT_EQ(stock.WidthScaleOffset, 0);
    EXPECT_EQ(stock.WidthScaleRule, 2);
    EXPECT_EQ(host.Lists[0].Count(), 0);
    EXPECT_EQ(host.Lists[1].Count(), 1);

    // Editing a stock part must lead to the same two follow-ups as adding one, so the record is
    // emptied first.
    host.Calls.clear();
    TForm2 edit;
    edit.TargetList = TPartTarget::PartsStock;
    edit.EditedPartIndex = 0;
    edit.SetWidth(310);
    edit.SetLength(400);
    edit.OkButton->click();
    EXPECT_EQ(host.Calls, (QStringList{"ClearRunStatistics", "RefreshPartsStock"}));
    EXPECT_EQ(host.Lists[2].Parts[0].NetWidth, 310);
}

TEST_F(PartDialogTest, QuantityStepsAndSwap) {
    TForm2 dialog;
    dialog.UpDown1DownClick();
    EXPECT_EQ(dialog.Ilosc_formatek->text(), QStringLiteral("1"));
    dialog.UpDown1UpClick();
    dialog.UpDown1UpClick();
    EXPECT_EQ(dialog.Ilosc_formatek->text(), QStringLiteral("3"));
    {
        // Blocked so that the "x" stays in the field. Stepping from text that is no number lands
        // on 1, the lowest quantity.
        const QSignalBlocker block(dialog.Ilosc_formatek);
        dialog.Ilosc_formatek->setText(QStringLiteral("x"));
    }
    dialog.UpDown1DownClick();
    EXPECT_EQ(dialog.Ilosc_formatek->text(), QStringLiteral("1"));
    // The upper end of the range: a step up from 1000000 changes nothing, so the buttons cannot
    // produce a quantity that the check at OK would refuse.
    dialog.Ilosc_formatek->setText(QStringLiteral("1000000"));
    dialog.UpDown1UpClick();
    EXPECT_EQ(dialog.Ilosc_formatek->text(), QStringLiteral("1000000"));
    dialog.SetLength(720);
    dialog.SetWidth(560);
    // Besides the two values, both millimetre labels have to follow the exchange.
    dialog.SpeedButton14->click();
    EXPECT_EQ(dialog.GetLength(), 560);
    EXPECT_EQ(dialog.GetWidth(), 720);
    EXPECT_EQ(dialog.Panel12->text(), QStringLiteral("Szerokość: 720 mm"));
    EXPECT_EQ(dialog.Panel13->text(), QStringLiteral("560 mm"));
}

TEST_F(PartDialogTest, TheDialogKeepsItsWidthWhateverTheNamesInItsLists) {
    TForm2 dialog;
    dialog.show();
    const int width = dialog.sizeHint().width();
    const QString longName =
        QStringLiteral("Okleina ABS 2 mm biała połysk z klejem poliuretanowym, rolka 200 m");
    // A combo box can ask for room for its longest item, which would widen the whole dialog.
    // Comparing the size hint before and after shows that the contents play no part in it.
    for (QComboBox* combo : {dialog.Rodzaj_okleinyL, dialog.Rodzaj_okleinyP, dialog.Rodzaj_okleinyG,
                             dialog.Rodzaj_okleinyD, dialog.Typ_formatki, dialog.Nazwa_formatki})
        combo->addItem(longName);
    dialog.Typ_formatki->setEditText(longName);
    EXPECT_EQ(dialog.sizeHint().width(), width);
}

TEST_F(PartDialogTest, ScalingFrameCutsValuesAtTheLimitAndTogglesOverTheLeftPanel) {
    TForm2 dialog;
    // A typed value above the limit is cut to it, so 1200 becomes 900 while 85 stays. A limit of
    // 0, set further down, means no limit, and 999999 is kept.
    dialog.ScaleValueLimit = 900;
    type(dialog.Frame11->edtSzerokosc, QStringLiteral("1200"));
    EXPECT_EQ(dialog.Frame11->edtSzerokosc->text(), QStringLiteral("900"));
    type(dialog.Frame11->edtDlugosc, QStringLiteral("85"));
    EXPECT_EQ(dialog.Frame11->edtDlugosc->text(), QStringLiteral("85"));
    dialog.ScaleValueLimit = 0;
    type(dialog.Frame11->edtDlugosc, QStringLiteral("999999"));
    EXPECT_EQ(dialog.Frame11->edtDlugosc->text(), QStringLiteral("999999"));

    EXPECT_TRUE(dialog.Frame11->isHidden());
    dialog.SpeedButton12->click();
    EXPECT_FALSE(dialog.Frame11->isHidden());
    // The open frame lies over the left panel, whose minimum width drops from 232 to 185 and
    // returns when the frame closes.
    EXPECT_EQ(dialog.Panel1->minimumWidth(), 185);
    // The group combos and their dictionary buttons stay hidden in the
    // dialog; the value edits and rules show.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{dialog.Frame11->GrpSkalSz, dialog.Frame11->slownikSz,
                                         dialog.Frame11->GrpSkalDl, dialog.Frame11->slownikDL})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (QWidget* shown :
         std::initializer_list<QWidget*>{dialog.Frame11->edtSzerokosc, dialog.Frame11->edtDlugosc,
                                         dialog.Frame11->RadioGroup1, dialog.Frame11->Button1})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    dialog.Frame11->Button1->click();
    EXPECT_TRUE(dialog.Frame11->isHidden());
    EXPECT_EQ(dialog.Panel1->minimumWidth(), 232);
    // The same button opens the closed frame again; a click on Panel2 is another way to close it.
    dialog.Frame11->Button1->click();
    EXPECT_FALSE(dialog.Frame11->isHidden());
    QTest::mouseClick(dialog.Frame11->Panel2, Qt::LeftButton);
    EXPECT_TRUE(dialog.Frame11->isHidden());

    EXPECT_EQ(dialog.Frame11->RadioGroup1->items(),
              (QStringList{"Brak skalowania", "Wysokości szafki", "Szerokości szafki", "Głębokości szafki"}));
    EXPECT_EQ(dialog.Frame11->GrpSkalSz->count(), 2);
    type(dialog.Frame11->GrpSkalDl, QStringLiteral("Cokół"));
    dialog.Edytuj_slownik_tfClick();
    EXPECT_EQ(host.ScalingGroups().size(), 2); // digits only: the name could not be typed
    // setEditText goes around the digit filter that stopped the typed name, so the dictionary
    // handler now finds "Cokół" and adds it. The width combo grows to 3 as well, since both combos
    // show the same groups.
    dialog.Frame11->GrpSkalDl->setEditText(QStringLiteral("Cokół"));
    dialog.Edytuj_slownik_tfClick();
    EXPECT_EQ(host.ScalingGroups().last(), QStringLiteral("Cokół"));
    EXPECT_EQ(dialog.Frame11->GrpSkalSz->count(), 3);
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(PartDialogTest, EdgeDictionaryButtonAddsTheKindWithItsWidth) {
    Messages::setResponder([](const Messages::Request&) { return Messages::mrYes; });
    host.ExtraKinds = {QStringLiteral("Z projektu")};
    TForm2 dialog;
    type(dialog.Rodzaj_okleinyD, QStringLiteral("Melamina"));
    // Entered with a point but stored with the comma, as the other widths in the dictionary are.
    dialog.EditSzerokoscD->setText(QStringLiteral("21.5"));
    dialog.SpeedButton11->click();
    EXPECT_EQ(host.EdgeKinds().last(), QStringLiteral("Melamina"));
    EXPECT_EQ(host.EdgeWidths().last(), QStringLiteral("21,5"));
    EXPECT_EQ(dialog.Rodzaj_okleinyD->currentText(), QStringLiteral("Melamina"));
    EXPECT_EQ(dialog.Rodzaj_okleinyL->currentIndex(), 0);
    // The host's extra kinds come after the dictionary's in the combo but are not written into it:
    // the dictionary ends with "Melamina" and the combo with "Z projektu".
    EXPECT_EQ(dialog.Rodzaj_okleinyL->itemText(dialog.Rodzaj_okleinyL->count() - 1),
              QStringLiteral("Z projektu"));

    dialog.Rodzaj_okleinyP->setCurrentIndex(2); // "PCV 2"
    // Kind and width must go together. "PCV 2" and "22" both stood at index 2; removing only one
    // of them would give "ABS 2" the wrong width.
    dialog.SpeedButton10->click();              // asks, removes kind and width 2
    EXPECT_EQ(host.EdgeKinds(), (QStringList{QStringLiteral("Nieokreślona"), "PCV 1", "ABS 2", "Melamina"}));
    EXPECT_EQ(host.EdgeWidths(), (QStringList{"0", "19", "23,5", "21,5"}));
    EXPECT_EQ(dialog.Rodzaj_okleinyP->currentIndex(), 0);
}

// The panel's designed height fits the designed font only; with the
// system's font the material field is not squashed.
TEST_F(PartDialogTest, TheMaterialFieldKeepsItsHeight) {
    TForm2 dialog;
    dialog.show();
    // Lets the layout finish, since heights read before that need not be the final ones.
    QApplication::processEvents();
    // Compared with the field's own minimum hint, which follows the font in use, so the check
    // holds for any system font where a fixed number of pixels would not.
    EXPECT_GE(dialog.Typ_formatki->height(), dialog.Typ_formatki->minimumSizeHint().height());
}
