/*
 * Tests the two list views of the main window, ListaF for parts and ListaA for sheets: how they
 * are filled, sorted by column clicks, and driven by keys and the mouse. The tests change the
 * lists held by Form1, call a fill method or send an event, and read back cells, item data,
 * buttons and total labels. A record changed directly appears in its view after a refill, while
 * the plus and minus keys update the row in place. Filling is not purely for display: it also
 * carries some edit fields into the records.
 */
#include "Edit_format.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <vector>

namespace {

class ListViewTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // Fixed to a comma, so that expected texts such as "0,42" do not depend on the machine's
        // locale.
        Form1->LocaleDecimalSeparator = QStringLiteral(",");
    }

    // Gives the column texts only. Values kept under ListViewRole, such as ExtraSubItem, are not
    // among them and are checked separately.
    static QStringList row(const QTreeWidget* view, int index) {
        QStringList texts;
        const QTreeWidgetItem* item = view->topLevelItem(index);
        for (int i = 0; i < view->columnCount(); ++i)
            texts.append(item->text(i));
        return texts;
    }
    static QStringList column(const QTreeWidget* view, int c) {
        QStringList texts;
        for (int i = 0; i < view->topLevelItemCount(); ++i)
            texts.append(view->topLevelItem(i)->text(c));
        return texts;
    }
    // -1 means no image, and a row of quantity 0 carries one. The -1 has to be stored in the item,
    // since missing data would read as 0.
    static int stateImage(int rowIndex) {
        return Form1->ListaF->topLevelItem(rowIndex)->data(0, ListViewRole::StateImage).toInt();
    }
    static ListaArkuszy& SheetList() { return Form1->SheetList; }
    static QColor buttonColour(const QToolButton* button) {
        return button->palette().color(QPalette::ButtonText);
    }
};

TEST_F(ListViewTest, PartRowsShowTheActivePartsWithTheirTotals) {
    // addPart takes the width before the length, while the view shows the length first: 300 and
    // 700 come out as 700, 300.
    addPart(QStringLiteral("bok"), 300, 700, 2, QStringLiteral("buk"));
    addPart(QStringLiteral("ukryta"), 100, 100, 5);
    addPart(QStringLiteral("półka"), 250, 500, 0, QStringLiteral("dąb"));
    // EdgeL shows as "L " with its trailing space and Grain 2 as "Wzdłuż". A part with neither
    // shows "Brak" in both columns.
    Form1->PartList.Parts[0].EdgeL = 1;
    Form1->PartList.Parts[0].Grain = 2;
    Form1->PartList.Parts[1].Active = 0;

    Form1->FillPartListView();

    ASSERT_EQ(Form1->ListaF->topLevelItemCount(), 2);
    EXPECT_EQ(row(Form1->ListaF, 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("bok"), QStringLiteral("700"),
                           QStringLiteral("300"), QStringLiteral("2"), QStringLiteral("Wzdłuż"),
                           QStringLiteral("L "), QStringLiteral("buk")}));
    // Hidden records keep their numbers.
    EXPECT_EQ(row(Form1->ListaF, 1),
              (QStringList{QStringLiteral("3"), QStringLiteral("półka"), QStringLiteral("500"),
                           QStringLiteral("250"), QStringLiteral("0"), QStringLiteral("Brak"),
                           QStringLiteral("Brak"), QStringLiteral("dąb")}));
    // The third part sits in view row 1 because the second is hidden. Its Data role keeps the
    // zero-based index 2 into PartList.Parts, so the row position cannot serve as a part index.
    const QTreeWidgetItem* second = Form1->ListaF->topLevelItem(1);
    EXPECT_EQ(second->data(0, ListViewRole::Data).toInt(), 2);
    EXPECT_EQ(second->data(0, ListViewRole::ExtraSubItem).toString(), QStringLiteral("3"));
    EXPECT_EQ(stateImage(0), -1);
    EXPECT_EQ(stateImage(1), 2);
    // SourceId takes the position among the shown rows, here 1, and not the index in the list.
    EXPECT_EQ(Form1->PartList.Parts[2].SourceId, 1);
    // Blue tells that some parts are hidden. The next test shows the colour going away once all
    // parts are active again.
    EXPECT_EQ(buttonColour(Form1->SpeedButton12), QColor(Qt::blue));
    // Disabled (a run or a modal box holds the window) it looks disabled.
    EXPECT_EQ(Form1->SpeedButton12->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));

    // A row with a state image is as high as one without: a double-click
    // lands on the row under the mouse.
    Form1->ListaF->resize(600, 300);
    Form1->ListaF->show();
    // Sets all quantities to one value, measures the first row, then puts the old quantities back
    // and refills. Without that last step the totals checked below would be those of the changed
    // parts.
    const auto rowHeightWithQuantities = [](int quantity) {
        std::vector<int32_t> kept;
        for (formatka& part : Form1->PartList.Parts) {
            kept.push_back(part.Quantity);
            part.Quantity = quantity;
        }
        Form1->FillPartListView();
        const int height = Form1->ListaF->visualItemRect(Form1->ListaF->topLevelItem(0)).height();
        for (size_t i = 0; i < kept.size(); ++i)
            Form1->PartList.Parts[i].Quantity = kept[i];
        Form1->FillPartListView();
        return height;
    };
    EXPECT_EQ(rowHeightWithQuantities(0), rowHeightWithQuantities(1)); // every row with an image, none

    // The label counts pieces, here 2 + 0, not rows.
    EXPECT_EQ(Form1->Label6->text(), QStringLiteral("2 formatek na liście rozkroju"));
    // Area of the active parts 0.42 m2; perimeter of every part:
    // 2*(1000)*2 + 2*(200)*5 + 2*(750)*0 = 6000 mm.
    EXPECT_EQ(Form1->Panel21->text(), QStringLiteral("Pole powierzchni: 0,42 m2 / Obwód: 6 m"));
}

TEST_F(ListViewTest, EveryPartFilteredOutLeavesAnEmptyViewButThePerimeter) {
    addPart(QStringLiteral("a"), 100, 200, 1);
    Form1->PartList.Parts[0].Active = 0;
    Form1->FillPartListView();
    EXPECT_EQ(Form1->ListaF->topLevelItemCount(), 0);
    EXPECT_EQ(Form1->Label6->text(), QStringLiteral("0 formatek na liście rozkroju"));
    // The area skips the hidden part, but the perimeter still counts it: 2*(100 + 200)*1 = 600 mm,
    // shown as 0,6 m.
    EXPECT_EQ(Form1->Panel21->text(), QStringLiteral("Pole powierzchni: 0 m2 / Obwód: 0,6 m"));
    Form1->PartList.Parts[0].Active = 1;
    Form1->FillPartListView();
    EXPECT_NE(buttonColour(Form1->SpeedButton12), QColor(Qt::blue));
}

TEST_F(ListViewTest, RefillAppliesTheOversizeAndEdgeEdits) {
    addPart(QStringLiteral("a"), 300, 700, 1);
    Form1->PartList.Parts[0].EdgeL = 1;
    Form1->Fmargin_l->setText(QStringLiteral("5"));
    // Text that is no number counts as 0, as MarginG shows below.
    Form1->Fmargin_g->setText(QStringLiteral("x"));
    Form1->EditBorderParametersThickness->setText(QStringLiteral("2"));
    Form1->EditBorderParametersInitialCut->setText(QStringLiteral("1"));
    Form1->FillPartListView();
    const formatka& part = Form1->PartList.Parts[0];
    EXPECT_EQ(part.MarginL, 5);
    EXPECT_EQ(part.MarginG, 0);
    // The L margin widens the part by 5. Because EdgeL is set, the band thickness 2 comes off and
    // the initial cut 1 is added, giving 304. The length keeps its 700, with a G margin of 0 and
    // no edge set on that side.
    EXPECT_EQ(part.Width, 300 + 5 - 2 + 1);
    EXPECT_EQ(part.Length, 700);
}

TEST_F(ListViewTest, SheetRowsSettingsAndTotals) {
    // The sizes are given as width, then length, followed by the quantity and the grain, where 1
    // shows as "Wszerz". The seventh argument is the active flag, so "odpad" gets no row and does
    // not count in the totals.
    SheetList().Add(QStringLiteral("płyta"), 2070, 2800, 3, 1, QStringLiteral("buk"), true, false);
    SheetList().Add(QStringLiteral("odpad"), 500, 600, 1, 0, QStringLiteral("buk"), false, true);
    SheetList().Kerf = 3.5f;
    SheetList().EdgeBandThickness = 2;
    SheetList().InitialMilling = 1;
    SheetList().CuttingMode = 4;
    Form1->Amargin_l->setText(QStringLiteral("15"));

    Form1->FillSheetListView();

    ASSERT_EQ(Form1->ListaA->topLevelItemCount(), 1);
    EXPECT_EQ(row(Form1->ListaA, 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("płyta"), QStringLiteral("2800"),
                           QStringLiteral("2070"), QStringLiteral("3"), QStringLiteral("Wszerz"),
                           QStringLiteral("buk")}));
    EXPECT_EQ(Form1->ListaA->topLevelItem(0)->data(0, ListViewRole::ExtraSubItem).toString(),
              QStringLiteral("Tak"));
    EXPECT_EQ(buttonColour(Form1->SpeedButton5), QColor(Qt::blue));
    // The edit takes one decimal, in the locale's notation.
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("3") + Form1->LocaleDecimalSeparator + u'5');
    // Writing the edit must not feed a changed value back into the list.
    EXPECT_FLOAT_EQ(SheetList().Kerf, 3.5f);
    EXPECT_EQ(Form1->EditBorderParametersThickness->text(), QStringLiteral("2"));
    EXPECT_EQ(Form1->EditBorderParametersInitialCut->text(), QStringLiteral("1"));
    EXPECT_TRUE(Form1->RadioButtonAdvanced->isChecked());
    EXPECT_FALSE(Form1->RadioButton1->isChecked());
    // Margins go the other way from the settings above: the fill reads them from the edits into
    // the sheet. MarginP, whose edit the test leaves alone, comes out as 10.
    EXPECT_EQ(SheetList().Sheets[0].MarginL, 15);
    EXPECT_EQ(SheetList().Sheets[0].MarginP, 10);
    EXPECT_EQ(Form1->Label7->text(), QStringLiteral("3 arkuszy w magazynie"));
    // 3 x 2.07 m x 2.8 m
    EXPECT_EQ(Form1->Panel22->text(),
              QStringLiteral("Pole powierzchni arkuszy w projekcie wynosi: 17,388 m2 "));

    // A whole kerf is shown without a decimal part. Going from mode 4 to mode 2 also has to
    // release the advanced button.
    SheetList().Kerf = 4.0f;
    SheetList().CuttingMode = 2;
    Form1->FillSheetListView();
    EXPECT_EQ(Form1->CutThickEdit->text(), QStringLiteral("4"));
    EXPECT_TRUE(Form1->RadioButton2->isChecked());
    EXPECT_FALSE(Form1->RadioButtonAdvanced->isChecked());
}

TEST_F(ListViewTest, PartColumnClicksSortBothWaysThenByANewKey) {
    addPart(QStringLiteral("b"), 200, 900, 1);
    addPart(QStringLiteral("a"), 300, 800, 1);
    addPart(QStringLiteral("c"), 100, 700, 1);
    Form1->FillPartListView();
    // The name column sorts by key 1, which is already current, so the first click turns the flag
    // from 0 to 1 instead of starting a new key.
    ASSERT_EQ(Form1->PartList.SortKey, 1);
    ASSERT_EQ(Form1->PartList.SortFlag, 0);

    // Emitted on the header itself to prove that the view is connected to its handler. The later
    // clicks call the handler directly.
    Form1->ListaF->header()->sectionClicked(1);
    EXPECT_EQ(Form1->PartList.SortKey, 1);
    EXPECT_EQ(Form1->PartList.SortFlag, 1);
    const QStringList first = column(Form1->ListaF, 1);

    Form1->ListaFColumnClick(1);
    EXPECT_EQ(Form1->PartList.SortFlag, 0);
    const QStringList second = column(Form1->ListaF, 1);
    // One click orders by name descending, the next ascending.
    EXPECT_EQ(first, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(second, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // "Długość" sorts by key 3, starting with direction 1 (longest first).
    Form1->ListaFColumnClick(2);
    EXPECT_EQ(Form1->PartList.SortKey, 3);
    EXPECT_EQ(Form1->PartList.SortFlag, 1);
    EXPECT_EQ(column(Form1->ListaF, 2),
              (QStringList{QStringLiteral("900"), QStringLiteral("800"), QStringLiteral("700")}));
    // The same column again, so the direction turns from 1 to 0 and the shortest part comes first.
    Form1->ListaFColumnClick(2);
    EXPECT_EQ(column(Form1->ListaF, 2),
              (QStringList{QStringLiteral("700"), QStringLiteral("800"), QStringLiteral("900")}));
    // Rows stay numbered by position.
    EXPECT_EQ(column(Form1->ListaF, 0),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    // Column 0 sorts nothing but refills the view.
    Form1->PartList.Parts[0].Name = QStringLiteral("zmieniona");
    Form1->ListaFColumnClick(0);
    EXPECT_EQ(Form1->ListaF->topLevelItem(0)->text(1), QStringLiteral("zmieniona"));
    EXPECT_EQ(Form1->PartList.SortKey, 3);
}

TEST_F(ListViewTest, SheetColumnClicksSortAndColumnZeroDoesNothing) {
    SheetList().Add(QStringLiteral("b"), 1000, 2000, 1, 0, QString(), true, false);
    SheetList().Add(QStringLiteral("a"), 2000, 1000, 1, 0, QString(), true, false);
    Form1->FillSheetListView();

    // The record is renamed behind the view's back. The old text "b" staying in the row shows that
    // column 0 did not refill, unlike in the part view.
    SheetList().Sheets[0].Name = QStringLiteral("zmieniona");
    Form1->ListaAColumnClick(0);
    EXPECT_EQ(Form1->ListaA->topLevelItem(0)->text(1), QStringLiteral("b"));

    // The view shows length in column 2 and width in column 3, while the sort columns number them
    // the other way round: view column 3 sorts by 2, and view column 2 by 3.
    Form1->ListaAColumnClick(3); // "Szerokość": sort column 2
    EXPECT_EQ(SheetList().SortColumn, 2);
    EXPECT_EQ(SheetList().SortDirection, 1);
    const QStringList widths = column(Form1->ListaA, 3);
    Form1->ListaAColumnClick(3);
    EXPECT_EQ(SheetList().SortDirection, 0);
    QStringList back = column(Form1->ListaA, 3);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(widths, back);
    // Equal widths would let the reversed comparison pass without any sorting.
    EXPECT_NE(widths.front(), widths.back());

    Form1->ListaAColumnClick(2); // "Długość": sort column 3
    EXPECT_EQ(SheetList().SortColumn, 3);
    // A new sort column starts with direction 1, although the last click had left it at 0.
    EXPECT_EQ(SheetList().SortDirection, 1);
}

TEST_F(ListViewTest, PlusAndMinusKeysChangeTheSelectedQuantityInPlace) {
    addPart(QStringLiteral("a"), 100, 200, 1);
    addPart(QStringLiteral("b"), 100, 200, 0);
    Form1->FillPartListView();
    QTreeWidget* view = Form1->ListaF;

    // The quantity, Insert and Delete keys are sent as releases, but Enter and Ctrl+A as presses.
    // A handler moved to the other event would no longer see them here.
    QTest::keyRelease(view, Qt::Key_Minus); // no selection: nothing
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 1);

    // Selecting a row by code must enable the part commands just as a click would, and leave the
    // sheet command disabled.
    view->topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(Form1->Edycja_formatki->isEnabled());
    EXPECT_TRUE(Form1->SpeedButton11->isEnabled());
    EXPECT_FALSE(Form1->Edycja_arkusza->isEnabled());
    QTest::keyRelease(view, Qt::Key_Minus);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 0);
    EXPECT_EQ(view->topLevelItem(0)->text(4), QStringLiteral("0"));
    EXPECT_EQ(stateImage(0), 1);
    // Zero is the lower bound: a further minus leaves the quantity where it is instead of making
    // it negative.
    QTest::keyRelease(view, Qt::Key_Minus);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 0);
    QTest::keyRelease(view, Qt::Key_Plus);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, 1);
    EXPECT_EQ(stateImage(0), -1);
    // The totals wait for the next refill.
    EXPECT_EQ(Form1->Label6->text(), QStringLiteral("1 formatek na liście rozkroju"));

    // Plus stops at the most a project file holds, and says so.
    Form1->PartList.Parts[0].Quantity = MaxQuantity;
    // Drops earlier messages, so that the one counted below comes from this key press.
    Messages::clearShown();
    QTest::keyRelease(view, Qt::Key_Plus);
    EXPECT_EQ(Form1->PartList.Parts[0].Quantity, MaxQuantity);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(610) + QStringLiteral(": a (1000000)"));
}

TEST_F(ListViewTest, CtrlASelectsEveryRowAndAAloneDoesNot) {
    addPart(QStringLiteral("a"), 100, 200, 1);
    addPart(QStringLiteral("b"), 100, 200, 1);
    Form1->FillPartListView();
    QTest::keyPress(Form1->ListaF, Qt::Key_A);
    EXPECT_EQ(Form1->ListaF->selectedItems().size(), 0);
    QTest::keyPress(Form1->ListaF, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Form1->ListaF->selectedItems().size(), 2);
}

} // namespace

namespace {

// Counts the clicks of a button or the triggers of an action.
struct Counter {
    int count = 0;
    void watch(QToolButton* button) {
        // A disabled button or action emits nothing, so it is enabled before counting.
        button->setEnabled(true);
        // The lambda keeps the address of this Counter, so the Counter must not be moved or
        // destroyed while clicks may still come.
        QObject::connect(button, &QToolButton::clicked, [this] { ++count; });
    }
    void watch(QAction* action) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, [this] { ++count; });
    }
};

using ListCommandTest = MainWindowFixture;

TEST_F(ListCommandTest, EnterAndDoubleClickEditTheSelectedRowOrAdd) {
    // The part and sheet dialogs the commands open are cancelled; the part
    // dialogs tell which part they edit.
    std::vector<int> edited;
    const OnModal<> closer(
        [&](QDialog& dialog) {
            // Other dialogs are caught as well but fail this cast, so edited holds part indices
            // alone.
            if (const auto* partDialog = dynamic_cast<TForm2*>(&dialog))
                edited.push_back(partDialog->EditedPartIndex);
        },
        OnModal<>::Every);
    addPart(QStringLiteral("a"), 100, 200, 1);
    Form1->FillPartListView();
    Counter add, edit, remove, addSheet;
    add.watch(Form1->AddElementAction1);
    edit.watch(Form1->Edycja_formatki);
    remove.watch(Form1->SpeedButton11);
    addSheet.watch(Form1->Dodawanie_arkusza);
    QTreeWidget* view = Form1->ListaF;

    QTest::keyPress(view, Qt::Key_Return);
    EXPECT_EQ(add.count, 1);
    // The list has one row at the top, so this point falls on the empty area below it and the
    // double-click adds a part.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(add.count, 2);
    // Insert without a selected row adds, though the edit button is off.
    Form1->Edycja_formatki->setEnabled(false);
    QTest::keyRelease(view, Qt::Key_Insert);
    EXPECT_EQ(add.count, 3);
    EXPECT_EQ(edit.count, 0);

    view->topLevelItem(0)->setSelected(true);
    // Key_Enter is the keypad key and Key_Return above the main one. With a row selected the
    // command turns from adding to editing.
    QTest::keyPress(view, Qt::Key_Enter);
    EXPECT_EQ(edit.count, 1);
    // Forgets the index recorded for Enter, so the check below sees just the dialog that Insert
    // opened, for the part at index 0.
    edited.clear();
    QTest::keyRelease(view, Qt::Key_Insert);
    EXPECT_EQ(edited, std::vector<int>{0});
    QTest::keyRelease(view, Qt::Key_Delete);
    EXPECT_EQ(remove.count, 1);
    // Still 3, so neither Enter, Insert nor Delete added a part while a row was selected.
    EXPECT_EQ(add.count, 3);

    // No sheet is selected, so Return in the sheet view adds one, as it does in the part view.
    QTest::keyPress(Form1->ListaA, Qt::Key_Return);
    EXPECT_EQ(addSheet.count, 1);
}

} // namespace
