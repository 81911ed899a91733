/*
 * Drives the main window's part commands from end to end: adding, editing, deleting, filtering,
 * merging, and the dictionaries behind the dialogs. A typical test fills Form1's lists, registers
 * an OnModal handler that plays the user, triggers the command, and then checks both the part
 * records and the rows of ListaF. The handler has to exist before the trigger, because a modal
 * dialog holds up the triggering call until it is closed. Answers to message boxes are likewise
 * set beforehand. Tests that put parts in directly call FillPartListView before they select rows.
 */
#include "Defaultcolor.h"
#include "DialogControls.h"
#include "Edit_format.h"
#include "Edytor_sl1.h"
#include "Filtr_f.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "Slowniki.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <functional>

namespace {

// Names in list order, so one comparison checks which parts are left, how many there are and how
// they are ordered.
QStringList partNames() {
    QStringList names;
    for (const formatka& part : Form1->PartList.Parts)
        names.append(part.Name);
    return names;
}

class PartCommandsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The default locale belongs to the whole process, so the one found here is kept and put
        // back in TearDown; otherwise later tests would run with Polish number formats.
        savedLocale_ = QLocale();
        // Band widths are entered and expected as "22,5", which reads as 22.5 only where the comma
        // is the decimal sign.
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    }
    void TearDown() override {
        QLocale::setDefault(savedLocale_);
        MainWindowFixture::TearDown();
    }

    // Selects the rows at the given positions, in the given order.
    static void selectRows(std::initializer_list<int> rows) {
        // Without this an earlier selection would join the new one. The positions must exist,
        // since topLevelItem gives null for a row out of range.
        Form1->ListaF->clearSelection();
        for (int row : rows)
            Form1->ListaF->topLevelItem(row)->setSelected(true);
    }

private:
    QLocale savedLocale_;
};

// One handler serves four dialogs in a row. The first three each store a part and press Next,
// which opens the following dialog; the fourth only checks what it is offered and leaves through
// Button2, so three parts result.
TEST_F(PartCommandsTest, NextLoopAddsEachPartAndOffersTheLastOneAgain) {
    Form1->RememberElemParams1->setChecked(true);
    Form1->MaterialDictionary =
        QStringList{QStringLiteral("Nieokreślony"), QStringLiteral("Biały"), QStringLiteral("Dąb")};
    Form1->EdgeKindDictionary = QStringList{QStringLiteral("Nieokreślona"), QStringLiteral("PCV 2")};
    // Widths belong to kinds by position: "PCV 2" and "22,5" both stand at index 1, so the two
    // lists must be kept in step.
    Form1->EdgeWidthDictionary = QStringList{QStringLiteral("0"), QStringLiteral("22,5")};
    int shown = 0;
    {
        // Every keeps the handler answering for the whole loop. The surrounding block ends its
        // life before the later add registers a handler of its own.
        const OnModal<TForm2> enter(
            [&](TForm2& d) {
                ++shown;
                if (shown == 4) {
                    // The fourth dialog starts from the third part.
                    EXPECT_EQ(d.Nazwa_formatki->currentText(), QStringLiteral("Część 3"));
                    EXPECT_EQ(d.GetLength(), 703);
                    EXPECT_EQ(d.GetWidth(), 403);
                    EXPECT_EQ(d.Ilosc_formatek->text(), QStringLiteral("3"));
                    EXPECT_EQ(d.Typ_formatki->currentText(), QStringLiteral("Dąb"));
                    EXPECT_EQ(d.Rodzaj_okleinyD->currentText(), QStringLiteral("PCV 2"));
                    EXPECT_EQ(d.EditSzerokoscD->text(), QStringLiteral("22,5"));
                    EXPECT_TRUE(d.SpeedButton2->isChecked());
                    EXPECT_EQ(PartDialogGrain, 1);
                    EXPECT_EQ(
                        (std::array{PartDialogEdgeL, PartDialogEdgeP, PartDialogEdgeG, PartDialogEdgeD}),
                        (std::array{false, false, true, true}));
                    EXPECT_TRUE(d.Okleina_dshape->isHidden() == false);
                    d.Button2->click();
                    return;
                }
                // The running number makes the parts differ in name, size and quantity (701 x 401,
                // 702 x 402, 703 x 403). Grouping therefore cannot merge them, and the fourth
                // dialog can tell which part it started from.
                d.Nazwa_formatki->setEditText(QStringLiteral("Część %1").arg(shown));
                d.SetLength(700 + shown);
                d.SetWidth(400 + shown);
                d.Ilosc_formatek->setText(QString::number(shown));
                d.Typ_formatki->setCurrentIndex(2);
                // Across and then none leaves the first two parts without grain. Only the third
                // presses across again, so the grain 1 seen in the fourth dialog can come from no
                // other part.
                d.SpeedButton2->click(); // across
                d.SpeedButton1->click(); // none
                if (shown == 3) {
                    d.SpeedButton2->click();
                    d.SpeedButton4->click(); // G
                    d.SpeedButton5->click(); // D
                    d.Rodzaj_okleinyD->setCurrentIndex(1);
                    // Setting the index from code does not emit activated, so the end of the edit
                    // is called by hand; it brings the width "22,5" along with the kind.
                    d.Rodzaj_okleinyEndEdit(d.Rodzaj_okleinyD);
                }
                d.NextButton->click();
            },
            OnModal<TForm2>::Every);
        Form1->AddElementAction1->trigger();
    }
    EXPECT_EQ(shown, 4);
    // Grouping (on by default) keeps one row per part.
    EXPECT_EQ(partNames(), (QStringList{"Część 1", "Część 2", "Część 3"}));
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 3);
    const formatka& third = Form1->PartList.Parts[2];
    EXPECT_EQ(third.Quantity, 3);
    // The kinds are joined in the order L, G, P, D. G is banded on this part but no kind was
    // picked for it, so its piece stays "Nieokreślona"; only D names "PCV 2".
    EXPECT_EQ(third.EdgeText, QStringLiteral("Nieokreślona|Nieokreślona|Nieokreślona|PCV 2"));
    EXPECT_EQ(Form1->LastMaterialIndex, 2);
    EXPECT_TRUE(Form1->RememberedPartValid);
    EXPECT_DOUBLE_EQ(Form1->RememberedPart.EdgeWidthD, 22.5);

    // A later add starts from the third part too; OK without Next ends it.
    {
        const OnModal<TForm2> user([&](TForm2& d) {
            EXPECT_EQ(d.Nazwa_formatki->currentText(), QStringLiteral("Część 3"));
            EXPECT_EQ(d.GetLength(), 703);
            // The new length keeps this part different from the third. With grouping on, an equal
            // part would raise the third one's quantity and no fourth record would appear.
            d.SetLength(800);
            d.OkButton->click();
        });
        Form1->AddElementAction1->trigger();
    }
    EXPECT_EQ(Form1->PartList.Count(), 4);
    EXPECT_EQ(Form1->PartList.Parts[3].NetLength, 800);
}

TEST_F(PartCommandsTest, NewPartsTakeTheMenusGrainAndTheDefaultMaterial) {
    Form1->Wzdu1->setChecked(false);
    // The grain ticked in the menu decides which grain button a new part starts with; Brak1 leads
    // to SpeedButton1, which is no grain.
    Form1->Brak1->setChecked(true);
    Form1->MaterialDictionary = QStringList{QStringLiteral("Nieokreślony"), QStringLiteral("Biały")};
    Form1->LastMaterialIndex = 1;
    // "Orzech" is not in the dictionary. The dialog still has to offer it, after the dictionary's
    // own entries, because a part in the project uses it.
    addPart(QStringLiteral("x"), 100, 100, 1, QStringLiteral("Orzech"));
    {
        const OnModal<TForm2> user([&](TForm2& d) {
            EXPECT_TRUE(d.SpeedButton1->isChecked());
            EXPECT_EQ(d.Typ_formatki->currentText(), QStringLiteral("Biały"));
            QStringList items;
            for (int i = 0; i < d.Typ_formatki->count(); ++i)
                items.append(d.Typ_formatki->itemText(i));
            EXPECT_EQ(items, (QStringList{QStringLiteral("Nieokreślony"), "Biały", "Orzech"}));
            d.Button2->click();
        });
        Form1->AddElementAction1->trigger();
    }
    EXPECT_EQ(Form1->PartList.Count(), 1);
    EXPECT_FALSE(Form1->RememberedPartValid);

    // Sheets taken from a stock that has some: only materials in use.
    Form1->Automatyczniepobierajarkuszezmagazynu1->setChecked(true);
    MagazynWnd->StockSheets.Add(QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("Wenge"), true, false);
    const OnModal<TForm2> user([&](TForm2& d) {
        QStringList items;
        for (int i = 0; i < d.Typ_formatki->count(); ++i)
            items.append(d.Typ_formatki->itemText(i));
        // The dictionary's "Nieokreślony" and "Biały" drop out, leaving "Orzech" from the part and
        // "Wenge" from the stock. The default "Biały" is then not in the list, so the choice falls
        // to the first item.
        EXPECT_EQ(items, (QStringList{"Orzech", "Wenge"}));
        EXPECT_EQ(d.Typ_formatki->currentIndex(), 0);
        d.Button2->click();
    });
    Form1->AddElementAction1->trigger();
}

TEST_F(PartCommandsTest, EditShowsThePartAndRewritesIt) {
    addPart(QStringLiteral("a"), 100, 200, 1);
    // The second piece of "PCV||PCV|ABS", the kind for G, is empty. The dialog shows it as
    // "Nieokreślona" and saving writes that name back, so the text changes at G although the user
    // never touched it.
    Form1->PartList.AddPart(QStringLiteral("Bok"), 560, 720, 2, 2, true, false, false, true,
                            QStringLiteral("Dąb"), QStringLiteral("PCV||PCV|ABS"), 0, 0);
    Form1->FillPartListView();
    selectRows({1});
    const OnModal<TForm2> user([&](TForm2& d) {
        // An edit concerns one existing part, so there is nothing for Next to go on to: the button
        // is hidden and the panel is made lower.
        EXPECT_TRUE(d.NextButton->isHidden());
        EXPECT_EQ(d.ColorPanel->height(), 95);
        EXPECT_EQ(d.Nazwa_formatki->currentText(), QStringLiteral("Bok"));
        EXPECT_EQ(d.Rodzaj_okleinyG->currentText(), QStringLiteral("Nieokreślona"));
        EXPECT_EQ(d.Rodzaj_okleinyD->currentText(), QStringLiteral("ABS"));
        EXPECT_EQ(d.Typ_formatki->currentText(), QStringLiteral("Dąb"));
        EXPECT_EQ(d.GetWidth(), 560);
        EXPECT_EQ(d.GetLength(), 720);
        EXPECT_EQ(d.Ilosc_formatek->text(), QStringLiteral("2"));
        EXPECT_TRUE(d.SpeedButton3->isChecked());
        EXPECT_TRUE(d.SpeedButton9->isChecked());
        EXPECT_TRUE(d.SpeedButton5->isChecked());
        EXPECT_FALSE(d.SpeedButton8->isChecked());
        EXPECT_FALSE(d.Panel14->isHidden());
        d.SetWidth(565);
        d.SpeedButton9->click(); // L off
        d.OkButton->click();
    });
    Form1->Edycja_formatki->click();
    // Had no dialog opened, the checks inside the handler would not have run and their silence
    // would look like success; the count rules that out.
    ASSERT_EQ(user.count(), 1);
    const formatka& part = Form1->PartList.Parts[1];
    EXPECT_EQ(part.NetWidth, 565);
    // Switching L off clears its flag only. The kind stays in EdgeText as "PCV", so the flag and
    // not the text tells whether an edge is banded.
    EXPECT_EQ(part.EdgeL, 0);
    EXPECT_EQ(part.EdgeD, 1);
    EXPECT_EQ(part.EdgeText, QStringLiteral("PCV|Nieokreślona|PCV|ABS"));
    EXPECT_EQ(Form1->ListaF->topLevelItem(1)->text(3), QStringLiteral("565"));
}

TEST_F(PartCommandsTest, DeletingSelectedRowsRemovesExactlyThoseParts) {
    for (const char* name : {"p1", "p2", "p3", "p4", "p5"})
        addPart(QString::fromLatin1(name), 100, 100, 1);
    Form1->FillPartListView();
    // Two rows that are not neighbours show up a removal that ignores shifting positions: once
    // index 1 is gone, the part from index 3 stands at index 2.
    selectRows({3, 1}); // the fourth, then the second
    answerWith(Messages::mrNo);
    Form1->SpeedButton11->click();
    EXPECT_EQ(Form1->PartList.Count(), 5);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
    EXPECT_EQ(Messages::shown()[0].buttons, unsigned(Messages::YesNo));

    // Selected afresh, so the second round does not depend on what the refused question left
    // selected.
    selectRows({3, 1});
    answerWith(Messages::mrYes);
    Form1->SpeedButton11->click();
    EXPECT_EQ(partNames(), (QStringList{"p1", "p3", "p5"}));
    // Index has to match the position again after the removal: "p3" moves from 2 to 1 and "p5"
    // from 4 to 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Form1->PartList.Parts[size_t(i)].Index, i);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 3);
}

// Enter at the delete questions of the part and sheet lists deletes nothing.
TEST_F(PartCommandsTest, EnterDeletesNoPartAndNoSheet) {
    addPart(QStringLiteral("p1"), 100, 100, 1);
    Form1->SheetList.Add(QStringLiteral("s1"), 2800, 2070, 1, 0, QString(), true, false);
    Form1->FillPartListView();
    Form1->FillSheetListView();
    selectRows({0});
    Form1->ListaA->topLevelItem(0)->setSelected(true);
    answerWithEnter();
    Form1->SpeedButton11->click();
    Form1->SpeedButton15->click();
    EXPECT_EQ(Form1->PartList.Count(), 1);
    EXPECT_EQ(Form1->SheetList.Count(), 1);
    // One question for each of the two lists. Enter takes the default button, so both must name No
    // as the default for the parts and sheets to survive.
    ASSERT_EQ(Messages::shown().size(), 2u);
    for (const Messages::Request& asked : Messages::shown())
        EXPECT_EQ(asked.defaultButton, unsigned(Messages::No));
}

TEST_F(PartCommandsTest, FilterHidesExactlyTheUncheckedMaterial) {
    addPart(QStringLiteral("a"), 100, 100, 1, QStringLiteral("Biały"));
    addPart(QStringLiteral("b"), 100, 100, 1, QStringLiteral("Dąb"));
    addPart(QStringLiteral("c"), 100, 100, 1, QStringLiteral("biały"));
    Form1->FillPartListView();
    {
        const OnModal<TForm5> user([&](TForm5& d) {
            // Three parts give two items, because "Biały" and "biały" share one. Unchecking it
            // hides only the part with the item's exact spelling, so three rows become two, and
            // they do so while the dialog is still open.
            ASSERT_EQ(d.CheckListBox1->count(), 2);
            d.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 2); // "biały" stays
            d.close();
        });
        Form1->SpeedButton12->click();
        ASSERT_EQ(user.count(), 1);
    }
    EXPECT_EQ(Form1->PartList.Parts[0].Active, 0);
    EXPECT_EQ(Form1->PartList.Parts[2].Active, 1);
    EXPECT_EQ(Form5, nullptr);

    {
        // A second dialog is built from the stored state, so the unchecked material has to come
        // back unchecked; SpeedButton2 then shows everything again.
        const OnModal<TForm5> user([&](TForm5& d) {
            EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
            d.SpeedButton2->click();
            d.close();
        });
        Form1->SpeedButton12->click();
    }
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 3);

    // No parts: no dialog.
    Form1->PartList.Clear();
    // Accepts a dialog of any type, so a count of zero means that nothing opened at all, not
    // merely that no TForm5 did.
    const OnModal<> any([](QDialog&) {}, OnModal<>::Every);
    Form1->SpeedButton12->click();
    EXPECT_EQ(any.count(), 0);
}

TEST_F(PartCommandsTest, ZeroRowsAreRemovedAndEqualPartsMerged) {
    addPart(QStringLiteral("a"), 100, 100, 0);
    addPart(QStringLiteral("b"), 100, 200, 2);
    addPart(QStringLiteral("c"), 100, 100, -2);
    addPart(QStringLiteral("b"), 100, 200, 3);
    // Rows with a quantity of zero or less go, which removes "a" and "c". The two equal "b" rows
    // become one, with 2 + 3 = 5 pieces.
    Form1->Usuzerowepozycje1->trigger();
    EXPECT_EQ(partNames(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 5);
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 1);
}

TEST_F(PartCommandsTest, ThePartListsPopUpMenuAddsAPart) {
    const QList<QAction*> items = Form1->PartListPopupMenu->actions();
    ASSERT_FALSE(items.isEmpty());
    QAction* add = items.front();
    EXPECT_EQ(add, Form1->Dodajformatk1);
    EXPECT_EQ(add->text(), QStringLiteral("Dodaj formatkę"));
    EXPECT_TRUE(add->isEnabled());
    {
        const OnModal<TForm2> user([](TForm2& d) {
            d.Nazwa_formatki->setEditText(QStringLiteral("Półka"));
            d.SetWidth(300);
            d.SetLength(500);
            d.OkButton->click();
        });
        add->trigger();
    }
    EXPECT_EQ(partNames(), QStringList{QStringLiteral("Półka")});
    // It follows the add command's state.
    Form1->AddElementAction1->setEnabled(false);
    EXPECT_FALSE(add->isEnabled());
}

TEST_F(PartCommandsTest, DictionariesComeFromTheirFilesAndGoBackAtTheEnd) {
    EXPECT_EQ(Form1->PartNameDictionary, QStringList{QStringLiteral("Formatka")});
    const QString folder = DictionaryFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(WriteDictionaryFile(folder + QStringLiteral("sl_nf.slk"), {"Bok", "Półka"}));
    // The program is already running when the file is written, so the dictionaries must be loaded
    // again; until then the names hold the single entry "Formatka".
    Form1->LoadNameDictionaries();
    EXPECT_EQ(Form1->PartNameDictionary, (QStringList{"Bok", "Półka"}));

    Form1->MaterialDictionary.append(QStringLiteral("Wenge"));
    Form1->SizesInCentimetres = true;
    // A folder standing where the edge-band widths file belongs cannot be
    // replaced: the end of the program reports it and goes on.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("sl_rop.slk")));
    FinishTarnik();
    EXPECT_EQ(Form1, nullptr);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(Messages::shown()[0].text.contains(QStringLiteral("sl_rop.slk")));
    // The failed widths file must not stop the others: the materials file is read back from disk
    // to show that it was written all the same.
    QStringList materials;
    ASSERT_TRUE(ReadDictionaryFile(folder + QStringLiteral("sl_mat.slk"), materials));
    EXPECT_EQ(materials, (QStringList{QStringLiteral("Nieokreślony"), "Wenge"}));

    StartTarnik();
    EXPECT_EQ(Form1->MaterialDictionary.last(), QStringLiteral("Wenge"));
    EXPECT_TRUE(Form1->SizesInCentimetres);
    // A dialog built after the restart starts in centimetres, so the unit outlives the run
    // together with the dictionaries.
    TForm2 dialog;
    EXPECT_TRUE(dialog.RadioButtonDimsCm->isChecked());
}

} // namespace

namespace {

TEST_F(PartCommandsTest, DefaultMaterialDialogOffersEveryMaterialInUse) {
    Form1->MaterialDictionary = QStringList{QStringLiteral("Nieokreślony"), QStringLiteral("Biały")};
    Form1->LastMaterialIndex = 1;
    addPart(QStringLiteral("a"), 100, 100, 1, QStringLiteral("Orzech"));
    addPart(QStringLiteral("b"), 100, 100, 1, QStringLiteral("BIAŁY"));
    MagazynWnd->StockSheets.Add(QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("Wenge"), true, false);
    {
        const OnModal<TForm12> user([&](TForm12& d) {
            // The two dictionary entries plus "Orzech" and "Wenge" make four; "BIAŁY" adds
            // nothing, since it differs from "Biały" only in case.
            EXPECT_EQ(d.ComboBox1->count(), 4);
            EXPECT_EQ(d.ComboBox1->currentText(), QStringLiteral("Biały"));
            d.ComboBox1->setEditText(QStringLiteral("wenge"));
            d.Button1->click();
        });
        Form1->Domy2->trigger();
        ASSERT_EQ(user.count(), 1);
    }
    // Confirming adds the materials in use to the dictionary. The typed "wenge" finds "Wenge"
    // whatever the case, so it gets index 3 and no second spelling is stored.
    EXPECT_EQ(Form1->MaterialDictionary,
              (QStringList{QStringLiteral("Nieokreślony"), "Biały", "Orzech", "Wenge"}));
    EXPECT_EQ(Form1->LastMaterialIndex, 3);

    const OnModal<TEdytor_sl> editor([](TEdytor_sl& shown) { shown.SpeedButton1->click(); });
    Form1->Edytujsownikinazw1->trigger();
    EXPECT_NE(Edytor_sl, nullptr);
}

} // namespace

namespace {

// MatchFixedString compares the whole text without regard to case. findText gives -1 when nothing
// matches, so index 0 counts as found.
bool offers(const QComboBox* combo, const QString& text) {
    return combo->findText(text, Qt::MatchFixedString) >= 0;
}

} // namespace

// Adding and editing offer the materials and edge-band kinds of the parts
// stock too, also after a dictionary button has refilled the kinds.
TEST_F(PartCommandsTest, AddAndEditOfferThePartsStocksMaterialsAndKinds) {
    ASSERT_NE(Form16, nullptr);
    const QString material = QStringLiteral("Sklejka");
    const QString kind = QStringLiteral("ABS magazyn");
    // Only the first piece of the text, the one for L, names a kind. All four combos are
    // nevertheless expected to offer it, whichever edge it came from.
    Form16->StockParts.AddPart(QStringLiteral("Półka"), 300, 500, 1, 0, true, false, false, false, material,
                               kind + QStringLiteral("|||"), 0, 0);
    addPart(QStringLiteral("Bok"), 560, 720, 1);
    Form1->FillPartListView();
    answerWith(Messages::mrNo);

    const auto check = [&](TForm2& d) {
        EXPECT_TRUE(offers(d.Typ_formatki, material));
        for (const QComboBox* combo :
             {d.Rodzaj_okleinyL, d.Rodzaj_okleinyP, d.Rodzaj_okleinyG, d.Rodzaj_okleinyD})
            EXPECT_TRUE(offers(combo, kind));
        d.Rodzaj_okleinyL->setEditText(QStringLiteral("Nowa okleina"));
        // The button fills the kind lists anew. The loop is repeated after it because kinds from
        // the stock are not in the dictionary and could get lost in the refill.
        d.SpeedButton13->click();
        for (const QComboBox* combo :
             {d.Rodzaj_okleinyL, d.Rodzaj_okleinyP, d.Rodzaj_okleinyG, d.Rodzaj_okleinyD})
            EXPECT_TRUE(offers(combo, kind));
    };
    {
        // Both runs share the same checks, so the trace tells which command a failure belongs to.
        SCOPED_TRACE("add");
        const OnModal<TForm2> user(check);
        Form1->AddElementAction1->trigger();
    }
    {
        SCOPED_TRACE("edit");
        selectRows({0});
        const OnModal<TForm2> user(check);
        Form1->Edycja_formatki->click();
    }
}
