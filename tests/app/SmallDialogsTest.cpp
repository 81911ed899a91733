/*
 * Drives small dialogs through their widgets, as a user would, and checks what they leave in the
 * lists, strings and index that the test owns and lends them to change in place. Where a test
 * calls exec(), an OnModal object made beforehand acts as the user, because exec() returns only
 * once the dialog has closed.
 */
#include "Class_formatki.h"
#include "Class_lista_arkuszy.h"
#include "Defaultcolor.h"
#include "Edytor_sl1.h"
#include "Filtr_f.h"
#include "Messages.h"
#include "ModalDialog.h"
#include "N_zlecenia.h"
#include "Przelicz_arkusze.h"
#include "TestEnvironment.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

class SmallDialogsTest : public TestEnvironment {};

TEST_F(SmallDialogsTest, MaterialFilterActsOnExactlyTheCheckedMaterial) {
    ListaFormatek parts;
    for (const char* material : {"Biały", "Dąb", "biały", "Biały"})
        parts.AddPart(QStringLiteral("P"), 100, 100, 1, 0, false, false, false, false,
                      QString::fromUtf8(material), QString(), 0, 0);
    parts.Parts[1].Active = 0;
    int refills = 0;
    TForm5 dialog;
    dialog.FilterTarget = QStringLiteral("Formatka");
    dialog.PartList = &parts;
    dialog.FillPartListView = [&] { ++refills; };
    for (const formatka& part : parts.Parts)
        dialog.AddMaterialLine(part.Material, part.Active);
    ASSERT_EQ(dialog.CheckListBox1->count(), 2); // "biały" counts as "Biały"
    EXPECT_EQ(dialog.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    // Adding lines sets their check states too, but the refill callback must stay silent until a
    // line changes afterwards.
    EXPECT_EQ(refills, 0);

    dialog.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(refills, 1);
    // Lines are merged without regard to case, but switching compares exactly: parts 0 and 3 drop
    // to 0, part 2 ("biały") stays 1, and part 1 was 0 from the start.
    EXPECT_EQ((std::array{parts.Parts[0].Active, parts.Parts[1].Active, parts.Parts[2].Active,
                          parts.Parts[3].Active}),
              (std::array<uint8_t, 4>{0, 0, 1, 0}));

    // Both lines are unchecked here, yet one click takes refills only from 1 to 2, so the whole
    // batch ends in a single refill.
    dialog.SpeedButton2->click();
    EXPECT_EQ(refills, 2);
    for (const formatka& part : parts.Parts)
        EXPECT_EQ(part.Active, 1);
    EXPECT_EQ(dialog.CheckListBox1->item(1)->checkState(), Qt::Checked);

    ListaArkuszy sheets;
    sheets.Add(QStringLiteral("A"), 2800, 2070, 1, 0, QStringLiteral("Dąb"), true, false);
    TForm5 sheetFilter;
    sheetFilter.FilterTarget = QStringLiteral("Arkusz");
    sheetFilter.SheetList = &sheets;
    // Both lists are lent, so FilterTarget has to decide which one is switched. Part 1 is also
    // "Dąb" and active by now, so a change to the wrong list would show.
    sheetFilter.PartList = &parts;
    sheetFilter.AddMaterialLine(QStringLiteral("Dąb"), true);
    sheetFilter.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(sheets.Sheets[0].Active, 0);
    EXPECT_EQ(parts.Parts[1].Active, 1);
}

TEST_F(SmallDialogsTest, CustomerDataIsKeptOnEveryClose) {
    QString name = QStringLiteral("Kowalski"), street, code, town, phone, nip = QStringLiteral("123");
    // The dialog writes through these pointers when it closes, so the strings are declared first
    // and outlive it.
    TForm6 dialog(nullptr, {&name, &street, &code, &town, &phone, &nip});
    EXPECT_EQ(dialog.ComboBox1->currentText(), QStringLiteral("Kowalski"));
    EXPECT_EQ(dialog.Edit6->text(), QStringLiteral("123"));
    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Nazwa zamawiajacego")); // text 140
    EXPECT_EQ(dialog.Edit3->maxLength(), 6);
    const OnModal<TForm6> user([](TForm6& shown) {
        shown.Edit2->setText(QStringLiteral("Leśna 5"));
        shown.ComboBox1->setEditText(QStringLiteral("Nowak"));
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    // Escape reports Rejected, yet the edits are stored: name goes from "Kowalski" to "Nowak", and
    // the untouched nip keeps "123".
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(name, QStringLiteral("Nowak"));
    EXPECT_EQ(street, QStringLiteral("Leśna 5"));
    EXPECT_EQ(nip, QStringLiteral("123"));
}

TEST_F(SmallDialogsTest, ReferenceSheetTakesOnlyDigitsAndCancelZeroesBothFields) {
    TForm7 dialog;
    QTest::keyClicks(dialog.LengthEdit, QStringLiteral("-2a8x0"));
    EXPECT_EQ(dialog.LengthEdit->text(), QStringLiteral("0280")); // initial "0" and the digits
    // A QLineEdit validator does not hold back setText(), so a bad text set by code has to be
    // replaced: "-5" reads back as "0".
    dialog.WidthEdit->setText(QStringLiteral("-5"));
    dialog.LengthEdit->setText(QStringLiteral("2800"));
    EXPECT_EQ(dialog.WidthEdit->text(), QStringLiteral("0"));
    const OnModal<TForm7> user([](TForm7& shown) { shown.Button2->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.LengthEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.WidthEdit->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog.Button2->text(), QStringLiteral("Anuluj"));
}

TEST_F(SmallDialogsTest, DefaultMaterialIsAddedToTheDictionaryAndChosen) {
    QStringList materials{QStringLiteral("Nieokreślony"), QStringLiteral("Biały")};
    // Lies outside the two entries, so the 1 expected below can only come from the dialog.
    int32_t index = 5;
    {
        TForm12 dialog(nullptr, materials, index);
        dialog.ComboBox1->addItems(materials);
        dialog.ComboBox1->setEditText(QStringLiteral("biały"));
        dialog.Button1->click();
        EXPECT_EQ(materials.size(), 2);
        EXPECT_EQ(index, 1);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    {
        TForm12 dialog(nullptr, materials, index);
        // The box is not filled this time, yet the new name gets index 2, its place in materials
        // and not in the box.
        dialog.ComboBox1->setEditText(QStringLiteral("Orzech"));
        dialog.Button1->click();
        EXPECT_EQ(materials.last(), QStringLiteral("Orzech"));
        EXPECT_EQ(index, 2);
    }
    {
        TForm12 dialog(nullptr, materials, index);
        // An empty name adds nothing and falls back to index 0, the first entry.
        dialog.ComboBox1->setEditText(QString());
        dialog.Button1->click();
        EXPECT_EQ(materials.size(), 3);
        EXPECT_EQ(index, 0);
    }
    TForm12 dialog(nullptr, materials, index);
    dialog.ComboBox1->setEditText(QStringLiteral("Wenge"));
    dialog.Button2->click();
    EXPECT_EQ(materials.size(), 3);
    EXPECT_TRUE(Messages::shown().empty());
}

TEST_F(SmallDialogsTest, DictionaryEditorOnlyCloses) {
    TEdytor_sl editor;
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edycja słowników nazw"));
    ASSERT_EQ(editor.ComboBox1->count(), 4);
    EXPECT_EQ(editor.ComboBox1->currentText(), QStringLiteral("Słownik nazw formatek"));
    EXPECT_EQ(editor.ValueListEditor1->rowCount(), 0);
    EXPECT_EQ(editor.ValueListEditor1->horizontalHeaderItem(1)->text(), QStringLiteral("Nazwa"));
    // Shown without exec(), so the test runs on and can see the click hide the window.
    editor.show();
    editor.SpeedButton1->click();
    EXPECT_FALSE(editor.isVisible());
}
