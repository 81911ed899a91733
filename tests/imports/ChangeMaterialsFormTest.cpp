/*
 * Drives the material substitution form through its modal window and checks what the caller's two
 * maps hold afterwards. Each test passes run() an action that edits the tables or presses a button
 * while Substitute() waits; the form shows one row per map key, with the name in column 0 and an
 * editable combo box for the replacement in column 1. OK copies the replacements back to the
 * caller, Cancel leaves its maps alone. One form serves a whole test, so repeated use is covered
 * too.
 */
#include "Class_tlumaczenie.h"
#include "ModalDialog.h"
#include "Tchangematerialsform.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace {

using Map = TextImport::SubstitutionMap;

class ChangeMaterialsFormTest : public TestEnvironment {
protected:
    static QStringList keys(const QTableWidget* editor) {
        QStringList out;
        for (int row = 0; row < editor->rowCount(); ++row)
            out.append(editor->item(row, 0)->text());
        return out;
    }
    // The result is null when the cell holds no combo box; the first test checks this once before
    // using it.
    static QComboBox* pick(QTableWidget* editor, int row) {
        return qobject_cast<QComboBox*>(editor->cellWidget(row, 1));
    }
    // Shows the form with the maps; act runs while it is open.
    bool run(Map& materials, Map& kinds, std::function<void(TChangeMaterialsForm&)> act) {
        // The hook has to exist before Substitute(), which does not return until the window is
        // closed.
        const OnModal<TChangeMaterialsForm> onShow(std::move(act));
        return form.Substitute(materials, kinds);
    }

    TChangeMaterialsForm form;
};

} // namespace

TEST_F(ChangeMaterialsFormTest, ListsEachNameInByteOrderWithTheKnownNamesOffered) {
    // The form asks this callback for the names to offer: materials in the first list, veneer
    // kinds in the second.
    form.CollectChoices = [](QStringList& materials, QStringList& kinds) {
        materials = {u"Buk 18"_s, u"Dąb 18"_s};
        kinds = {u"PCV 2"_s};
    };
    // Names differing in letter case are two rows; upper case sorts first.
    Map materials{{u"buk"_s, u"buk"_s}, {u"Buk"_s, u"Buk"_s}, {u"Dąb"_s, u"Dąb"_s}, {u"Bu"_s, u"Bu"_s}};
    Map kinds{{u"ABS"_s, u"ABS"_s}};
    run(materials, kinds, [](TChangeMaterialsForm& f) {
        EXPECT_EQ(f.windowTitle(), UserText(505));
        EXPECT_EQ(f.MaterialTitlePanel->text(), UserText(506));
        EXPECT_EQ(f.VeneerTitlePanel->text(), UserText(507));
        // In byte order "Bu" precedes its extension "Buk", and lower-case "buk" comes last, after
        // "Dąb".
        EXPECT_EQ(keys(f.MaterialChangeEditor), (QStringList{u"Bu"_s, u"Buk"_s, u"Dąb"_s, u"buk"_s}));
        EXPECT_EQ(keys(f.VeneerMaterialChangeEditor), QStringList{u"ABS"_s});
        QComboBox* first = pick(f.MaterialChangeEditor, 0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->currentText(), u"Bu"_s);
        // The row's own name, "Bu", is only the current text; it is not added to the two offered
        // choices.
        EXPECT_EQ(first->count(), 2);
        EXPECT_EQ(first->itemText(1), u"Dąb 18"_s);
        EXPECT_TRUE(first->isEditable());
        EXPECT_EQ(pick(f.VeneerMaterialChangeEditor, 0)->itemText(0), u"PCV 2"_s);
        EXPECT_FALSE(f.MaterialChangeEditor->item(0, 0)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(f.MaterialChangeEditor->isEnabled());
        EXPECT_TRUE(f.EditorsReady);
    });
    // Closed after showing, the editors are empty again.
    EXPECT_EQ(form.MaterialChangeEditor->rowCount(), 0);
    EXPECT_EQ(form.VeneerMaterialChangeEditor->rowCount(), 0);
}

TEST_F(ChangeMaterialsFormTest, OkGivesBackTheChosenAndTypedReplacements) {
    Map materials{{u"Buk"_s, u"Buk"_s}, {u"Dąb"_s, u"Dąb"_s}, {u"Olcha"_s, u"Olcha"_s}};
    Map kinds{{u"ABS"_s, u"ABS"_s}, {u"PCV"_s, u"PCV"_s}};
    // No kinds are offered here, so a veneer replacement can only be typed.
    form.CollectChoices = [](QStringList& m, QStringList&) { m = {u"Dąb"_s, u"Buk 18"_s}; };
    const bool ok = run(materials, kinds, [](TChangeMaterialsForm& f) {
        // A choice that is another row's name does not merge the rows.
        pick(f.MaterialChangeEditor, 0)->setCurrentIndex(0);
        // Clearing the text is a valid answer: Olcha comes back mapped to an empty string rather
        // than to its old name.
        pick(f.MaterialChangeEditor, 2)->setEditText(QString());
        pick(f.VeneerMaterialChangeEditor, 1)->setEditText(u"PCV 2mm"_s);
        f.OkButton->click();
    });
    EXPECT_TRUE(ok);
    // Buk now maps to Dąb, the first offered choice, yet the Dąb row keeps its own entry: three
    // keys go in and three come out.
    EXPECT_EQ(materials, (Map{{u"Buk"_s, u"Dąb"_s}, {u"Dąb"_s, u"Dąb"_s}, {u"Olcha"_s, QString()}}));
    EXPECT_EQ(kinds, (Map{{u"ABS"_s, u"ABS"_s}, {u"PCV"_s, u"PCV 2mm"_s}}));
}

TEST_F(ChangeMaterialsFormTest, CancelGivesBackNothingAndTheNextUseStartsFromItsOwnMaps) {
    Map materials{{u"Buk"_s, u"Buk"_s}};
    Map kinds;
    const bool ok = run(materials, kinds, [](TChangeMaterialsForm& f) {
        pick(f.MaterialChangeEditor, 0)->setEditText(u"Jesion"_s);
        f.CancelButton->click();
    });
    // The caller's map still has Buk for Buk, although the form's own MaterialMap already took the
    // typed Jesion.
    EXPECT_FALSE(ok);
    EXPECT_EQ(materials, (Map{{u"Buk"_s, u"Buk"_s}}));
    // The window keeps the edit, but a caller's fresh maps replace it.
    EXPECT_EQ(form.MaterialMap.at(u"Buk"_s), u"Jesion"_s);
    run(materials, kinds, [](TChangeMaterialsForm& f) {
        EXPECT_EQ(pick(f.MaterialChangeEditor, 0)->currentText(), u"Buk"_s);
        f.OkButton->click();
    });
    EXPECT_EQ(materials.at(u"Buk"_s), u"Buk"_s);
}

TEST_F(ChangeMaterialsFormTest, EmptyMapsDisableTheEditorsAndAKeyCellKeepsItsName) {
    Map materials, kinds;
    // With nothing to replace, OK still counts as accepted and returns true.
    EXPECT_TRUE(run(materials, kinds, [](TChangeMaterialsForm& f) {
        EXPECT_FALSE(f.MaterialChangeEditor->isEnabled());
        EXPECT_FALSE(f.VeneerMaterialChangeEditor->isEnabled());
        f.OkButton->click();
    }));
    EXPECT_TRUE(materials.empty() && kinds.empty());

    materials = {{u"Buk"_s, u"Buk"_s}};
    EXPECT_TRUE(run(materials, kinds, [](TChangeMaterialsForm& f) {
        // The editor disabled by the empty map has to be enabled again once a row exists.
        EXPECT_TRUE(f.MaterialChangeEditor->isEnabled());
        // The cell's flags only stop typing by the user; setText() gets past them, so the form
        // itself must put the name back. Otherwise the key sent to the caller could change.
        f.MaterialChangeEditor->item(0, 0)->setText(u"Inny"_s);
        EXPECT_EQ(f.MaterialChangeEditor->item(0, 0)->text(), u"Buk"_s);
        f.OkButton->click();
    }));
    EXPECT_EQ(materials, (Map{{u"Buk"_s, u"Buk"_s}}));
}
