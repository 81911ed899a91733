/*
 * Runs the wardrobe import from the main window's button to the project's part and sheet lists.
 * SetUp lays out the cut lists, a project file and the registry entry that leads to it. The button
 * opens the import window, whose projects come from a reader thread; useWindow waits for that
 * thread, lets the test act and closes the window. Importing opens one material substitution
 * dialog per wardrobe, answered by an OnModal handler. Those handlers must exist before the button
 * is clicked, because the click returns only when the windows are closed.
 */
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "imports/Importszaf_form.h"
#include "imports/Tchangematerialsform.h"
#include "imports/Unit3.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtEndian>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A project file with two built-in wardrobes, labels A and B; a property
// block and no chunks.
QByteArray wardrobeProject() {
    // Labels A and B and the name Szafa appear again in the names of the cut lists that SetUp
    // copies, such as Szafa_A_base.csv.
    const QByteArray properties =
        "NAZWARYSUNKU=Szafa\r\nNPROJEKTANTA=Jan Kowal\r\nSzafyRCount=2\r\nSzafyR0=A\r\nSzafyR1=B\r\n";
    QByteArray out(8, '\0');
    // The property block is preceded by its size in bytes, as a 64-bit little-endian number.
    qToLittleEndian<qint64>(properties.size(), out.data());
    return out + properties + QByteArray(2, '\0');
}

class WardrobeImportTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        const QString root = scratch(u"install"_s);
        const QString cutLists = root + u"/SzafyWnekowe/rozkroj/"_s;
        ASSERT_TRUE(QDir().mkpath(cutLists));
        for (const char* name :
             {"Szafa_A_base.csv", "Szafa_A_mag.csv", "Szafa_B_base.csv", "Szafa_B_mag.csv"})
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(TARNIK_TEST_DATA "/wardrobes/") + QString::fromLatin1(name),
                            cutLists + QString::fromLatin1(name)));
        const QString docs = scratch(u"documents"_s);
        ASSERT_TRUE(QDir().mkpath(docs));
        QFile project(docs + u"/Szafa.dat"_s);
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write(wardrobeProject());
        // Closing writes the buffered bytes out before the reader opens the file.
        project.close();
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ProductManagerKey), true));
        // One folder is listed: ile holds the count and the value named 0 the path.
        registry.WriteString(u"ile"_s, u"1"_s);
        registry.WriteString(u"0"_s, docs);
        registry.CloseKey();
        BazyVN->BasePaths = {root};
    }

    // Opens the window with the main window's button and acts once the
    // reader has handed its projects over; then closes the window.
    void useWindow(const std::function<void(TFormImportSzaf&)>& act) {
        const OnModal<TFormImportSzaf> window([&](TFormImportSzaf& form) {
            auto* reader = qobject_cast<TwczytajSzafyZlecenia*>(Form1->WardrobeReaderThread);
            ASSERT_NE(reader, nullptr);
            // The wait is bounded at a minute, so a reader that hangs fails the test instead of
            // stopping the suite.
            ASSERT_TRUE(reader->wait(QDeadlineTimer(60000)));
            // wait() blocks this thread's event loop, so what the reader queued for the window is
            // delivered only here. Without this call the project list could still be empty when
            // act runs.
            QCoreApplication::processEvents();
            act(form);
            form.ButtonClose->click();
        });
        Form1->SpeedButtonImpZlecSzafy->click();
    }

    // Selects the project and both wardrobes and presses the import button.
    static void importBoth(TFormImportSzaf& form) {
        ASSERT_EQ(form.ListViewProjekty->topLevelItemCount(), 1);
        // Selecting the project is what fills the wardrobe list, so this has to come before the
        // count of 2 is checked.
        form.ListViewProjekty->topLevelItem(0)->setSelected(true);
        ASSERT_EQ(form.ListBoxSzafy->count(), 2);
        EXPECT_EQ(form.ListBoxSzafy->item(0)->text(), u"Szafa nr 1 (A)"_s);
        form.ListBoxSzafy->selectAll();
        form.SpeedButtonImport->click();
    }

    // The sheets as text, so that two states of the list can be compared and a difference is
    // printed readably.
    static QStringList sheetRows() {
        QStringList rows;
        for (const arkusz& s : Form1->SheetList.Sheets)
            rows.append(u"%1 %2x%3 %4 %5"_s.arg(s.Name)
                            .arg(s.NetWidth)
                            .arg(s.NetLength)
                            .arg(s.Quantity)
                            .arg(s.Material));
        return rows;
    }
    // Gives the first part of that name, or null. The pointer leads into the project's own list
    // and holds only until that list changes.
    static const formatka* part(const QString& name) {
        for (const formatka& p : Form1->PartList.Parts)
            if (p.Name == name) return &p;
        return nullptr;
    }
};

} // namespace

TEST_F(WardrobeImportTest, TwoWardrobesComeInThroughTwoSubstitutionsWithTheirSizesMaterialsAndEdges) {
    ASSERT_TRUE(Form1->SpeedButtonImpZlecSzafy->isEnabled());
    // An earlier cutting result with one sheet is put in place, so that its clearing by the import
    // can be seen.
    Form1->ResultSheets = std::make_unique<ListaArkuszy>();
    Form1->ResultSheets->Add(u"wynik"_s, 100, 100, 1, 0, u"M"_s, true, false);
    int substitutions = 0;
    const OnModal<TChangeMaterialsForm> substitute(
        [&](TChangeMaterialsForm& form) {
            // The first wardrobe's board is renamed, the second's kept.
            if (++substitutions == 1)
                qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1))
                    ->setEditText(u"Biały 18 W"_s);
            form.OkButton->click();
        },
        OnModal<TChangeMaterialsForm>::Every);

    useWindow([](TFormImportSzaf& form) {
        EXPECT_EQ(form.ListViewProjekty->topLevelItem(0)->text(1), u"Jan Kowal"_s);
        importBoth(form);
    });

    EXPECT_EQ(substitutions, 2);
    // Without grouping every piece is a row of its own.
    ASSERT_EQ(Form1->PartList.Parts.size(), 9u);
    // The quantities are those of the whole import: 2 + 4 + 3 = 9 pieces. As a name can be spread
    // over several rows, the loop checks the sizes, material and edges of each row and adds up the
    // quantities.
    const struct {
        const char* name;
        int width, length, quantity;
        QString material, edgeText;
    } expected[] = {
        {"Bok", 600, 2400, 2, u"Biały 18 W"_s, u"{}|PCV 2|PCV 2|{}"_s},
        {"Polka", 560, 980, 4, u"Biały 18 W"_s, u"{}|PCV 1|{}|{}"_s},
        {"Front", 700, 2350, 3, u"Dab 18"_s, u"ABS 1|ABS 1|ABS 1|ABS 1"_s},
    };
    for (const auto& e : expected) {
        int pieces = 0;
        for (const formatka& p : Form1->PartList.Parts) {
            if (p.Name != QString::fromLatin1(e.name)) continue;
            pieces += p.Quantity;
            EXPECT_EQ(p.NetWidth, e.width) << e.name;
            EXPECT_EQ(p.NetLength, e.length) << e.name;
            EXPECT_EQ(p.Material, e.material) << e.name;
            EXPECT_EQ(p.EdgeText, e.edgeText) << e.name;
        }
        EXPECT_EQ(pieces, e.quantity) << e.name;
    }
    EXPECT_EQ(part(u"Bok"_s)->EdgeG, 1);
    EXPECT_EQ(part(u"Bok"_s)->EdgeL, 0);
    ASSERT_EQ(Form1->SheetList.Sheets.size(), 2u);
    // The new name goes to the parts alone: the sheets keep Bialy 18 and Dab 18.
    EXPECT_EQ(Form1->SheetList.Sheets[0].Material, u"Bialy 18"_s);
    EXPECT_EQ(Form1->SheetList.Sheets[0].Quantity, 3);
    EXPECT_EQ(Form1->SheetList.Sheets[1].Material, u"Dab 18"_s);
    EXPECT_EQ(Form1->SheetList.Sheets[1].Length, 2800);
    // The last cutting result no longer stands for the project.
    EXPECT_TRUE(Form1->ResultSheets->Sheets.empty());
    EXPECT_TRUE(FormImportSzaf->SzafyProgressBar->isHidden());

    // Opened again: the same reader's projects at once, nothing read anew.
    QThread* reader = Form1->WardrobeReaderThread;
    useWindow([](TFormImportSzaf& form) { EXPECT_EQ(form.ListViewProjekty->topLevelItemCount(), 1); });
    EXPECT_EQ(Form1->WardrobeReaderThread, reader);
}

TEST_F(WardrobeImportTest, CancellingTheSubstitutionsLeavesTheProjectUnchanged) {
    // The project starts with a part and a sheet of its own, so an emptied list would show as well
    // as an added row.
    addPart(u"Stara"_s, 100, 200, 1, u"M"_s);
    Form1->SheetList.Add(u"Arkusz"_s, 2070, 2800, 1, 0, u"M"_s, true, false);
    // A copy, not a reference, because the import works on the list itself.
    const std::vector<formatka> parts = Form1->PartList.Parts;
    const QStringList sheets = sheetRows();
    const OnModal<TChangeMaterialsForm> cancel(
        [](TChangeMaterialsForm& form) {
            // A replacement is typed in before cancelling, to show that it is dropped too.
            qobject_cast<QComboBox*>(form.MaterialChangeEditor->cellWidget(0, 1))->setEditText(u"Dąb"_s);
            form.CancelButton->click();
        },
        OnModal<TChangeMaterialsForm>::Every);

    useWindow(importBoth);

    // Cancelling the first dialog does not end the import: the second wardrobe is still asked
    // about.
    EXPECT_EQ(cancel.count(), 2);
    EXPECT_EQ(Form1->PartList.Parts, parts);
    EXPECT_EQ(sheetRows(), sheets);
}
