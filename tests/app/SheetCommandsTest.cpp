// The main window's sheet commands, run as a user runs them: press the
// button, fill the dialog that opens and close it, then check the project's
// sheet list and its view.
#include "Edit_arkusz.h"
#include "Filtr_f.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "model/Class_tlumaczenie.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Drives the sheet dialog TForm3 and the material filter TForm5 through Form1, whose SheetList
// holds the sheets and whose ListaA shows them. A test queues the user's steps first and presses
// the button second, because the press returns only once the modal dialog has closed; expectations
// inside the queued lambda run in the middle of that press. Sheets put in by addSheet get their
// rows from the next FillSheetListView. Answers to questions are likewise set before the command
// that asks.
class SheetCommandsTest : public MainWindowFixture {
protected:
    // Queues what the user does in the sheet dialog that the next command
    // opens; it runs once the dialog is modal.
    void whenDialogOpens(std::function<void(TForm3&)> user) {
        // The handler keeps its own copy of user, since the parameter is gone by the time the
        // dialog opens. The cancel press ends the modal loop when user left the dialog open;
        // without it the button press in the test would not return. A failed ASSERT in user
        // returns only from user, so the dialog still gets closed.
        sheetDialog_.emplace([user](TForm3& dialog) {
            user(dialog);
            if (dialog.isVisible()) dialog.CancelButton->click();
        });
    }
    // Needed after the press, because expectations inside a lambda that never ran cannot fail. The
    // optional is tested first, so the answer is false when nothing was queued.
    bool dialogOpened() const { return sheetDialog_ && sheetDialog_->count() == 1; }

    // Sends single key presses, so what the edit refuses from the keyboard is refused here too,
    // unlike with setText. An empty text leaves the edit empty.
    static void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }

    // Length comes before width here, while addSheet takes width first. The grain buttons are not
    // touched, so the sheet keeps the grain the dialog opened with unless the caller presses one.
    static void enterSheet(TForm3& dialog, const QString& name, const QString& length, const QString& width,
                           const QString& quantity, const QString& material) {
        dialog.Nazwa_arkusza->setEditText(name);
        type(dialog.Dlugosc_arkusza, length);
        type(dialog.Szerokosc_arkusza, width);
        type(dialog.Ilosc_arkuszy, quantity);
        dialog.Typ_arkusza->setEditText(material);
    }

    // Bypasses the dialog and its input checks. A width of 2070 and a length of 2800 here match a
    // typed "2800", "2070" in enterSheet.
    static void addSheet(const QString& name, int width, int length, int quantity, int grain,
                         const QString& material = {}) {
        Form1->SheetList.Add(name, width, length, quantity, grain, material, true, false);
    }

    // Takes row numbers of the view, not indices into SheetList; the two differ as soon as a
    // hidden sheet has no row. The rows must exist, since topLevelItem returns null for a number
    // out of range.
    static void selectRows(std::initializer_list<int> rows) {
        Form1->ListaA->clearSelection();
        for (int row : rows)
            Form1->ListaA->topLevelItem(row)->setSelected(true);
    }

    // Joins the name with the stored Index, as in A#0, so a comparison also catches an Index that
    // was not renumbered after a merge or a delete.
    static QStringList names() {
        QStringList list;
        for (const arkusz& sheet : Form1->SheetList.Sheets)
            list << sheet.Name + QStringLiteral("#") + QString::number(sheet.Index);
        return list;
    }

    // The names in the rows of a list view.
    static QStringList names(const QTreeWidget* view) {
        QStringList list;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            list << view->topLevelItem(i)->text(1);
        return list;
    }

    std::optional<OnModal<TForm3>> sheetDialog_;
};

TEST_F(SheetCommandsTest, AddingASheetPutsItIntoTheProjectWithTheMenuGrain) {
    // The menu decides the grain of a new sheet: with Wszerz1 checked the dialog opens with
    // SpeedButton2 down, and the sheet gets grain 1 although the user presses no grain button.
    Form1->Wszerz1->setChecked(true);
    // Set to true so that the false expected at the end can only come from the command.
    Form1->TotalsValid = true;
    whenDialogOpens([](TForm3& dialog) {
        EXPECT_EQ(dialog.EditIndex, -1);
        EXPECT_EQ(dialog.windowTitle(), TLUM->Translate(466));
        EXPECT_EQ(dialog.Pobierz_button->text(), TLUM->Translate(159));
        EXPECT_TRUE(dialog.SpeedButton2->isChecked());
        enterSheet(dialog, QStringLiteral("Płyta"), QStringLiteral("2800"), QStringLiteral("2070"),
                   QStringLiteral("2"), QStringLiteral("Dąb"));
        dialog.OkButton->click();
    });
    Form1->Dodawanie_arkusza->click();

    ASSERT_TRUE(dialogOpened());
    // The global pointer is null again once the command has returned, so the dialog can only be
    // inspected inside the lambda.
    EXPECT_EQ(Form3, nullptr);
    ASSERT_EQ(Form1->SheetList.Count(), 1);
    const arkusz& sheet = Form1->SheetList.Sheets[0];
    EXPECT_EQ(sheet.Name, QStringLiteral("Płyta"));
    EXPECT_EQ(sheet.Length, 2800);
    EXPECT_EQ(sheet.Width, 2070);
    EXPECT_EQ(sheet.Quantity, 2);
    EXPECT_EQ(sheet.Grain, 1);
    EXPECT_EQ(sheet.Material, QStringLiteral("Dąb"));
    EXPECT_FALSE(Form1->TotalsValid);
    ASSERT_EQ(Form1->ListaA->topLevelItemCount(), 1);
    EXPECT_EQ(Form1->ListaA->topLevelItem(0)->text(1), QStringLiteral("Płyta"));
}

TEST_F(SheetCommandsTest, TheDialogOffersTheProjectsNamesAndMaterials) {
    Form1->SheetNameDictionary = {QStringLiteral("Arkusz"), QStringLiteral("Płyta wiórowa")};
    Form1->MaterialDictionary = {QStringLiteral("Nieokreślony"), QStringLiteral("Buk")};
    Form1->LastMaterialIndex = 1;
    // Part materials extend the offered list without regard to case: BUK is already there as Buk
    // and adds nothing, while Olcha is new and goes to the end.
    addPart(QStringLiteral("bok"), 300, 700, 1, QStringLiteral("BUK"));
    addPart(QStringLiteral("półka"), 300, 700, 1, QStringLiteral("Olcha"));
    whenDialogOpens([](TForm3& dialog) {
        QStringList names, materials;
        for (int i = 0; i < dialog.Nazwa_arkusza->count(); ++i)
            names << dialog.Nazwa_arkusza->itemText(i);
        for (int i = 0; i < dialog.Typ_arkusza->count(); ++i)
            materials << dialog.Typ_arkusza->itemText(i);
        EXPECT_EQ(names, (QStringList{QStringLiteral("Arkusz"), QStringLiteral("Płyta wiórowa")}));
        EXPECT_EQ(dialog.Nazwa_arkusza->currentText(), QStringLiteral("Arkusz"));
        EXPECT_EQ(materials, (QStringList{QStringLiteral("Nieokreślony"), QStringLiteral("Buk"),
                                          QStringLiteral("Olcha")}));
        EXPECT_EQ(dialog.Typ_arkusza->currentText(), QStringLiteral("Buk"));
    });
    Form1->Dodawanie_arkusza->click();
    EXPECT_TRUE(dialogOpened());
}

TEST_F(SheetCommandsTest, AddingAnEqualSheetLeavesOneRowWithTheSummedQuantity) {
    addSheet(QStringLiteral("A"), 2070, 2800, 3, 2, QStringLiteral("Dąb"));
    Form1->FillSheetListView();
    whenDialogOpens([](TForm3& dialog) {
        // Gives the new sheet grain 2 like the one in the list, so both agree in name, size, grain
        // and material and merge to 3 + 4 = 7.
        dialog.SpeedButton3->click();
        enterSheet(dialog, QStringLiteral("A"), QStringLiteral("2800"), QStringLiteral("2070"),
                   QStringLiteral("4"), QStringLiteral("Dąb"));
        dialog.OkButton->click();
    });
    Form1->Dodawanie_arkusza->click();
    ASSERT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 7);
    EXPECT_EQ(Form1->ListaA->topLevelItemCount(), 1);
}

// Cancelling drops the typed sheet C, but the command still tidies the list. The two A sheets
// count as equal although their sides are swapped, because grain 0 allows turning; together they
// make 1 + 2 = 3 pieces at index 0.
TEST_F(SheetCommandsTest, CancellingTheDialogStillMergesIdenticalSheets) {
    addSheet(QStringLiteral("A"), 2070, 2800, 1, 0, QStringLiteral("Dąb"));
    addSheet(QStringLiteral("B"), 1000, 1000, 0, 0);
    addSheet(QStringLiteral("A"), 2800, 2070, 2, 0, QStringLiteral("Dąb")); // turned, no grain
    // Both values belong to the list rather than to a sheet, so they show whether the list's own
    // settings survive the merge.
    Form1->SheetList.Kerf = 4.0f;
    Form1->SheetList.CuttingMode = 3;
    Form1->FillSheetListView();
    whenDialogOpens([](TForm3& dialog) {
        enterSheet(dialog, QStringLiteral("C"), QStringLiteral("100"), QStringLiteral("100"),
                   QStringLiteral("1"), QString());
        dialog.CancelButton->click();
    });
    Form1->Dodawanie_arkusza->click();
    ASSERT_TRUE(dialogOpened());
    // Merged, but the row of quantity 0 stays.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A#0"), QStringLiteral("B#1")}));
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 3);
    EXPECT_EQ(Form1->SheetList.Kerf, 4.0f);
    EXPECT_EQ(Form1->SheetList.CuttingMode, 3);
    EXPECT_EQ(Form1->ListaA->topLevelItemCount(), 2);
}

TEST_F(SheetCommandsTest, WrongInputInTheDialogAddsNothing) {
    whenDialogOpens([](TForm3& dialog) {
        enterSheet(dialog, QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"),
                   QString());
        dialog.OkButton->click();
        EXPECT_TRUE(dialog.isVisible());
        dialog.CancelButton->click();
    });
    Form1->Dodawanie_arkusza->click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    // A heading followed by one bulleted line for each wrong field, width before length. The
    // quantity of 1 is valid and gets no line.
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(164) + QStringLiteral("\n\u2022 ") +
                                             TLUM->Translate(47) + QStringLiteral("\n\u2022 ") +
                                             TLUM->Translate(48));
    EXPECT_EQ(Form1->SheetList.Count(), 0);
}

TEST_F(SheetCommandsTest, EditingChangesTheFirstSelectedSheetAndKeepsItsMargins) {
    addSheet(QStringLiteral("A"), 1000, 2000, 1, 0);
    addSheet(QStringLiteral("B"), 2070, 2800, 1, 2, QStringLiteral("Dąb"));
    addSheet(QStringLiteral("C"), 500, 500, 1, 0);
    Form1->Amargin_l->setText(QStringLiteral("10"));
    Form1->Amargin_p->setText(QStringLiteral("20"));
    Form1->Amargin_g->setText(QStringLiteral("15"));
    Form1->Amargin_d->setText(QStringLiteral("5"));
    Form1->FillSheetListView();
    // Two rows are selected, but the dialog edits one sheet, the first of them, at index 1.
    selectRows({1, 2});
    ASSERT_TRUE(Form1->Edycja_arkusza->isEnabled());
    Form1->TotalsValid = true;
    whenDialogOpens([](TForm3& dialog) {
        EXPECT_EQ(dialog.EditIndex, 1);
        EXPECT_FALSE(dialog.Pobierz_button->isVisible());
        EXPECT_EQ(dialog.Nazwa_arkusza->currentText(), QStringLiteral("B"));
        EXPECT_TRUE(dialog.SpeedButton3->isChecked());
        type(dialog.Dlugosc_arkusza, QStringLiteral("2500"));
        type(dialog.Szerokosc_arkusza, QStringLiteral("1250"));
        dialog.OkButton->click();
    });
    Form1->Edycja_arkusza->click();
    ASSERT_TRUE(dialogOpened());
    ASSERT_EQ(Form1->SheetList.Count(), 3);
    const arkusz& sheet = Form1->SheetList.Sheets[1];
    EXPECT_EQ(sheet.Length, 2500);
    EXPECT_EQ(sheet.Width, 1250);
    EXPECT_EQ(sheet.MarginL, 10);
    EXPECT_EQ(sheet.MarginD, 5);
    // MarginL and MarginP come off the width, 1250 - 10 - 20 = 1220, and the other two off the
    // length, 2500 - 15 - 5 = 2480.
    EXPECT_EQ(sheet.NetWidth, 1220);
    EXPECT_EQ(sheet.NetLength, 2480);
    EXPECT_EQ(sheet.Grain, 2);
    EXPECT_FALSE(Form1->TotalsValid);
    EXPECT_EQ(Form1->ListaA->topLevelItem(1)->text(2), QStringLiteral("2500"));
}

TEST_F(SheetCommandsTest, EditingWithoutASelectionOpensNothing) {
    addSheet(QStringLiteral("A"), 1000, 2000, 1, 0);
    Form1->FillSheetListView();
    const OnModal<> any([](QDialog&) {}, OnModal<>::Every);
    // Calls the handler directly, because click() on a disabled button does nothing and would not
    // reach the handler's own check.
    Form1->Edycja_arkuszaClick();
    EXPECT_EQ(Form1->SheetList.Count(), 1);
    EXPECT_EQ(any.count(), 0);
}

TEST_F(SheetCommandsTest, DeletingRemovesExactlyTheSelectedSheetsAfterTheQuestion) {
    for (const char* name : {"A", "B", "C", "D", "E"})
        addSheet(QString::fromLatin1(name), 1000, 1000, 1, 0, QString::fromLatin1(name));
    Form1->SheetList.Sheets[1].Active = 0; // filtered out: no row, rows skip index 1
    Form1->FillSheetListView();
    ASSERT_EQ(Form1->ListaA->topLevelItemCount(), 4);
    selectRows({1, 3}); // sheets C and E

    // Refusing must leave the selection alone as well as the list: the second press below deletes
    // the same rows without selecting them again.
    answerWith(Messages::mrNo);
    Form1->SpeedButton15->click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, TLUM->Translate(488));
    EXPECT_EQ(Messages::shown()[0].caption, TLUM->Translate(503));
    EXPECT_EQ(Messages::shown()[0].icon, Messages::Icon::Question);
    EXPECT_EQ(Messages::shown()[0].buttons, Messages::YesNo);
    EXPECT_EQ(Form1->SheetList.Count(), 5);

    answerWith(Messages::mrYes);
    Form1->SpeedButton15->click();
    // B has no row but keeps its place in the list, and the indices close up: D moves from 3 to 2.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("A#0"), QStringLiteral("B#1"), QStringLiteral("D#2")}));
    ASSERT_EQ(Form1->ListaA->topLevelItemCount(), 2);
    EXPECT_EQ(Form1->ListaA->topLevelItem(1)->text(1), QStringLiteral("D"));
    // The row carries the sheet's index, not its own number: row 1 refers to sheet 2 because the
    // hidden B takes up no row.
    EXPECT_EQ(Form1->ListaA->topLevelItem(1)->data(0, ListViewRole::Data).toInt(), 2);
}

TEST_F(SheetCommandsTest, DeletingEveryRowEmptiesTheList) {
    for (const char* name : {"A", "B", "C"})
        addSheet(QString::fromLatin1(name), 1000, 1000, 1, 0);
    Form1->FillSheetListView();
    Form1->ListaA->selectAll();
    answerWith(Messages::mrYes);
    QTest::keyClick(Form1->ListaA, Qt::Key_Delete);
    EXPECT_EQ(Form1->SheetList.Count(), 0);
    EXPECT_EQ(Form1->ListaA->topLevelItemCount(), 0);
}

TEST_F(SheetCommandsTest, DeletingWithoutASelectionStopsAfterTheQuestion) {
    addSheet(QStringLiteral("A"), 1000, 1000, 1, 0);
    Form1->FillSheetListView();
    // With Yes as the answer, only the missing selection can stop the deletion. The one recorded
    // message shows that the question comes before that check.
    answerWith(Messages::mrYes);
    Form1->SpeedButton15Click();
    EXPECT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Form1->SheetList.Count(), 1);
}

TEST_F(SheetCommandsTest, TheSheetStockAndTheExtrasWindowAreOpen) {
    EXPECT_TRUE(Form1->MagazynA->isEnabled());
    EXPECT_TRUE(Form1->MagDodatki->isEnabled());
    whenDialogOpens([](TForm3& dialog) { EXPECT_TRUE(dialog.Pobierz_button->isEnabled()); });
    Form1->Dodawanie_arkusza->click();
    EXPECT_TRUE(dialogOpened());
}

TEST_F(SheetCommandsTest, TheMaterialFilterHidesTheSheetsOfAnUncheckedMaterial) {
    addSheet(QStringLiteral("A"), 1000, 1000, 1, 0, QStringLiteral("Dąb"));
    addSheet(QStringLiteral("B"), 1000, 1000, 1, 0, QStringLiteral("Buk"));
    addSheet(QStringLiteral("C"), 1000, 1000, 1, 0, QStringLiteral("DĄB")); // the same line, case aside
    addSheet(QStringLiteral("D"), 1000, 1000, 1, 0, QStringLiteral("Buk"));
    Form1->FillSheetListView();
    // Taken while no sheet is hidden, as the baseline: the button's text changes colour while the
    // filter hides something and must return to this one at the end.
    const QColor normal = Form1->SpeedButton5->palette().color(QPalette::ButtonText);
    Form1->SheetList.Sheets[1].Active = 0;
    Form1->FillSheetListView();
    EXPECT_NE(Form1->SpeedButton5->palette().color(QPalette::ButtonText), normal);
    // whenDialogOpens handles only TForm3, so the filter needs its own handler, which has to close
    // the form itself to let the button press return.
    const OnModal<TForm5> user([](TForm5& filter) {
        ASSERT_EQ(filter.CheckListBox1->count(), 2);
        QListWidgetItem* oak = filter.CheckListBox1->item(0);
        QListWidgetItem* beech = filter.CheckListBox1->item(1);
        EXPECT_EQ(oak->text(), QStringLiteral("Dąb"));
        EXPECT_EQ(oak->checkState(), Qt::Checked);
        EXPECT_EQ(beech->text(), QStringLiteral("Buk"));
        EXPECT_EQ(beech->checkState(), Qt::Unchecked); // its first sheet is hidden
        oak->setCheckState(Qt::Unchecked);
        // The view follows while the filter is still open. Only A loses its row: C, spelled in
        // capitals, stays, and so does D, because the line Buk was not touched.
        EXPECT_EQ(names(Form1->ListaA), (QStringList{QStringLiteral("C"), QStringLiteral("D")}));
        filter.SpeedButton2->click();
        EXPECT_EQ(names(Form1->ListaA), (QStringList{QStringLiteral("A"), QStringLiteral("B"),
                                                     QStringLiteral("C"), QStringLiteral("D")}));
        filter.close();
    });
    Form1->SpeedButton5->click();
    EXPECT_EQ(user.count(), 1);
    EXPECT_EQ(Form5, nullptr);
    EXPECT_EQ(Form1->SpeedButton5->palette().color(QPalette::ButtonText), normal);
}

TEST_F(SheetCommandsTest, TheMaterialFilterOpensOnlyWithSheets) {
    const OnModal<> any([](QDialog&) {}, OnModal<>::Every);
    Form1->SpeedButton5->click();
    EXPECT_EQ(any.count(), 0);
}

TEST_F(SheetCommandsTest, TheNameButtonTogglesTheTypedNameInTheSheetNameDictionary) {
    Form1->SheetNameDictionary = {QStringLiteral("Arkusz")};
    answerWith(Messages::mrYes);
    whenDialogOpens([](TForm3& dialog) {
        dialog.Nazwa_arkusza->setEditText(QStringLiteral("Płyta MDF"));
        // The press works as a toggle: a name missing from the dictionary is added, a known one is
        // removed. Dictionary and box change at once after the question, without waiting for OK,
        // which this user never presses.
        dialog.Edytuj_slownik_nf->click();
        EXPECT_EQ(Form1->SheetNameDictionary,
                  (QStringList{QStringLiteral("Arkusz"), QStringLiteral("Płyta MDF")}));
        EXPECT_EQ(dialog.Nazwa_arkusza->count(), 2);
        EXPECT_EQ(dialog.Nazwa_arkusza->currentText(), QStringLiteral("Płyta MDF"));
        dialog.Edytuj_slownik_nf->click(); // asks again, and removes it
        EXPECT_EQ(Form1->SheetNameDictionary, (QStringList{QStringLiteral("Arkusz")}));
        EXPECT_EQ(dialog.Nazwa_arkusza->count(), 1);
    });
    Form1->Dodawanie_arkusza->click();
    EXPECT_TRUE(dialogOpened());
    EXPECT_EQ(Messages::shown().size(), 2u);
}

} // namespace
