// The main window's hidden entries of the parts base.

#include "MainWindowFixture.h"

#include "MainformPartsBase.h"

#include "stock/Magazyn_formatek.h"

namespace {

using PartsBaseCommandsTest = MainWindowFixture;

// A QMenu's own isVisible tells only whether it is popped up right now, so whether the menu is
// offered is judged by its menuAction.
TEST_F(PartsBaseCommandsTest, TheEntriesArePresentButNotOffered) {
    ASSERT_NE(Form1->Dodajdobazy1, nullptr);
    ASSERT_NE(Form1->Poka1, nullptr);
    EXPECT_FALSE(Form1->Dodajdobazy1->isVisible());
    EXPECT_FALSE(Form1->Bazaformatek1->menuAction()->isVisible());
    EXPECT_EQ(Form1->Dodajdobazy1->text(), QStringLiteral("Dodaj do magazynu"));
    EXPECT_EQ(Form1->Bazaformatek1->title(), QStringLiteral("Baza formatek"));
    EXPECT_EQ(Form1->Poka1->text(), QStringLiteral("Pokaz"));
}

TEST_F(PartsBaseCommandsTest, TheSelectedPartGoesToTheBaseWithItsCuttingSize) {
    addPart(QStringLiteral("Bok"), 560, 720, 2);
    addPart(QStringLiteral("Półka"), 300, 564, 1);
    // The list's refill sizes every part by the window's over-sizes.
    Form1->Fmargin_l->setText(QStringLiteral("1"));
    Form1->Fmargin_p->setText(QStringLiteral("2"));
    Form1->Fmargin_g->setText(QStringLiteral("3"));
    Form1->Fmargin_d->setText(QStringLiteral("4"));
    Form1->FillPartListView();
    TMagazynF& base = *Form11->MagazynF;
    // Later counts are compared with this one, so the test holds for a base that already has
    // records.
    const size_t before = base.Records.size();

    Form1->Dodajdobazy1->trigger(); // nothing selected: nothing added
    ASSERT_EQ(base.Records.size(), before);

    // The part is found by the index its row carries, not by the row's position, so the order of
    // the list does not matter. Index 1 is the second part added; the other rows are deselected.
    for (int row = 0; row < Form1->ListaF->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = Form1->ListaF->topLevelItem(row);
        item->setSelected(item->data(0, ListViewRole::Data).toInt() == 1);
    }
    Form1->Dodajdobazy1->trigger();
    ASSERT_EQ(base.Records.size(), before + 1);
    const TFormatkaM& added = *base.Records.back();
    EXPECT_EQ(added.PartName, QStringLiteral("Półka"));
    // The over-sizes g and d go to the length, 564 + 3 + 4 = 571, and l and p to the width, 300 +
    // 1 + 2 = 303.
    EXPECT_EQ(added.Length, 564 + 3 + 4);
    EXPECT_EQ(added.Width, 300 + 1 + 2);
    EXPECT_EQ(added.Grain, 0);
    EXPECT_EQ(added.EdgeFlags, 0);
    EXPECT_TRUE(added.SetName.isEmpty());
}

TEST_F(PartsBaseCommandsTest, TheCheckItemShowsAndHidesTheWindowAndClosingUnchecksIt) {
    Form1->Poka1->trigger();
    EXPECT_TRUE(Form1->Poka1->isChecked());
    EXPECT_TRUE(Form11->isVisible());
    Form1->Poka1->trigger();
    EXPECT_FALSE(Form11->isVisible());

    Form1->Poka1->trigger();
    ASSERT_TRUE(Form11->isVisible());
    // Closing from the window itself must clear the check too; if it stayed, the next trigger
    // would uncheck the item instead of showing the window.
    Form11->Button2Click();
    EXPECT_FALSE(Form11->isVisible());
    EXPECT_FALSE(Form1->Poka1->isChecked());
}

} // namespace
