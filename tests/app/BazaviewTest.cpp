/*
 * Drives the cabinet base window through the global windows and the shared state in BazyVN,
 * against a small SQLite base built anew for each test. SetUp creates that base, routes
 * OpenCabinetBase to it and saves a description for "Dolna 60" alone, so the other two cabinets
 * start without one. The tests call the window's handlers or send it real input, then compare
 * lists, project parts and messages. Answers to messages and OnModal handlers must be in place
 * before the call that opens the dialog, because that call doesn't return until the dialog is
 * closed.
 */
#include "Bazaview.h"
#include "AccessDatabase.h"
#include "Edit_format.h"
#include "Lista_zlecen.h"
#include "MainWindowFixture.h"
#include "ModalDialog.h"
#include "Modul_bazvn.h"
#include "Tchangematerialsform.h"
#include "Vndbconfform1.h"
#include "imports/StorageFileWriter.h"
#include "stock/Magazyndodatkowy.h"
#include "stock/Odliczanie_liczby.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// A kitchen base of the older format: cabinets "Dolna 40", "Dolna 60" and
// "Górna 60" with catalogue sizes, and a cut list beside it.
class BazaviewTest : public MainWindowFixture {
protected:
    void SetUp() override {
        // Runs before everything else, because the windows and state that the assertions check
        // next must exist before the base path can be written into them.
        MainWindowFixture::SetUp();
        ASSERT_NE(BaseView, nullptr);
        ASSERT_NE(BazyVN, nullptr);
        basePath_ = scratch(u"baza/szafki.mdb"_s);
        QDir().mkpath(scratch(u"baza/Rozkroj"_s));
        {
            // The block ends the lifetime of db and q before TearDown removes the connection,
            // since Qt warns about a connection removed while handles to it remain. The connection
            // itself stays registered under its name, which the OpenCabinetBase hook uses to find
            // it again.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bazaview-base"_s);
            db.setDatabaseName(basePath_);
            ASSERT_TRUE(db.open());
            // Has to come before CREATE TABLE: the Nazwa column names the collation JETNOCASE,
            // which is not one of SQLite's built-in collations and must be registered on the
            // connection first.
            ASSERT_TRUE(Access::installJetComparisons(db));
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec(u"CREATE TABLE Szafki (Nazwa TEXT COLLATE JETNOCASE, X REAL, Y REAL, H REAL)"_s));
            // A base of the older format keeps its sizes in centimetres.
            ASSERT_TRUE(q.exec(u"INSERT INTO Szafki VALUES ('Dolna 40', 40, 56, 72), ('Dolna 60', 60, 56, "
                               u"72), ('G\u00f3rna 60', 59.8, 30, 72)"_s));
        }
        // Answers for the test base alone, whether its path comes as written or cleaned. Another
        // path gets a default-constructed QSqlDatabase, which is invalid, so a test can't open
        // some other base by mistake.
        BazyVN->OpenCabinetBase = [](const QString& path) {
            QSqlDatabase db = QSqlDatabase::database(u"bazaview-base"_s);
            return path == QDir::cleanPath(db.databaseName()) || path == db.databaseName() ? db
                                                                                           : QSqlDatabase();
        };
        BazyVN->VNConnect1 = basePath_;
        BazyVN->DescriptionBaseName = u"KUCHNIE"_s;
        BaseView->CurrentBasePath = basePath_;
        describe(u"Dolna 60"_s, {{u"Bok"_s, 560, 720, 2}, {u"Wieniec"_s, 564, 560, 1}});
        // The list belongs to a global window, so it is emptied here to let tests count the
        // project's extras from zero.
        MagazynDod->ProjectList.Clear();
    }
    void TearDown() override {
        // The hook looks the connection up by name, so it is taken away before the connection is
        // removed.
        BazyVN->OpenCabinetBase = nullptr;
        QSqlDatabase::removeDatabase(u"bazaview-base"_s);
        MainWindowFixture::TearDown();
    }

    struct Board {
        QString name;
        int width, length, quantity;
    };
    // Replaces the parts and extras held in BazyVN and saves them as the description of the given
    // cabinet. Whatever boards are passed, the description also gets one extra, "Zawias" with
    // quantity 2, which later tests count on.
    static void describe(const QString& cabinet, const std::vector<Board>& boards) {
        BazyVN->CabinetParts.Clear();
        BazyVN->CabinetExtras.Clear();
        for (const Board& b : boards) {
            const int i = BazyVN->CabinetParts.AddPart(b.name, b.width, b.length, b.quantity, 2, true, false,
                                                       false, false, u"Biały"_s, QString(), 0, 0);
            // AddPart takes no cabinet name, so the index it returns is used to set the name on
            // the stored part before the save.
            BazyVN->CabinetParts.Parts[size_t(i)].CabinetName = cabinet;
        }
        BazyVN->CabinetExtras.Add(u"Zawias"_s, u"szt"_s, 2.5f, QString(), 2);
        BazyVN->SaveCabinetParts();
    }
    static QStringList cabinets() {
        QStringList names;
        for (int i = 0; i < BaseView->ListBox1->count(); ++i)
            names << BaseView->ListBox1->item(i)->text();
        return names;
    }
    static QStringList projectParts() {
        // Each part is written as name, width x length and quantity, so a list comparison checks
        // content and order together.
        QStringList parts;
        for (const formatka& f : Form1->PartList.Parts)
            parts << u"%1 %2x%3 x%4"_s.arg(f.Name).arg(f.Width).arg(f.Length).arg(f.Quantity);
        return parts;
    }
    // Name, cutting size, quantity and material of each part of the shown
    // cabinet, read again from its saved description.
    static std::string savedParts(const QString& cabinet) {
        // Showing the cabinet loads its parts again, so a change that was made in memory but not
        // saved doesn't appear in the result. As a side effect this cabinet stays the shown one,
        // and a test that goes on with another must show that one again.
        BaseView->ShowCabinet(nullptr, cabinet);
        QStringList parts;
        for (const formatka& f : BazyVN->CabinetParts.Parts)
            parts << u"%1 %2x%3 x%4 %5 %6"_s.arg(f.Name)
                         .arg(f.Width)
                         .arg(f.Length)
                         .arg(f.Quantity)
                         .arg(f.Material, f.EdgeText);
        // A cabinet without parts gives an empty string. A part without edge kinds ends in "|||",
        // the separators between its four empty sides, as in "Bok 560x720 x2 Biały |||".
        return parts.join(u"; "_s).toStdString();
    }
    void writeCutList() {
        // Registers the scratch folder as a base and makes it the current one; the file goes into
        // the Rozkroj folder that SetUp made. Its "Bok" for "Dolna 60" is 500x700 where the saved
        // description has 560x720, so the sizes in a result tell which source was used. "Górna 60"
        // is in neither source.
        BazyVN->Bases.push_back({scratch(u"baza/"_s), u"KUCHNIE"_s, 0, QString()});
        BazyVN->CurrentBase = int(BazyVN->Bases.size()) - 1;
        QFile f(scratch(u"baza/Rozkroj/kuchnia.cxl"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<XMLROOT>
 <SZAFKA name="Dolna 60"><P allowcut="true"><NAME>Bok</NAME><WIDTH>500</WIDTH><HEIGHT>700</HEIGHT></P></SZAFKA>
 <SZAFKA name="Dolna 40"><P allowcut="true"><NAME>Bok</NAME><WIDTH>300</WIDTH><HEIGHT>700</HEIGHT></P></SZAFKA>
</XMLROOT>)");
    }

    QString basePath_;
};

TEST_F(BazaviewTest, ShowCabinetListsTheBaseAndShowsTheNamedCabinet) {
    // The blanks around the name are deliberate: the cabinet must still be found, and CabinetName
    // must hold the trimmed form.
    ASSERT_TRUE(BaseView->ShowCabinet(nullptr, u" Dolna 60 "_s));
    EXPECT_EQ(cabinets(), (QStringList{u"Dolna 40"_s, u"Dolna 60"_s, u"G\u00f3rna 60"_s}));
    EXPECT_EQ(BazyVN->CabinetName, u"Dolna 60"_s);
    ASSERT_EQ(BaseView->ListaF->topLevelItemCount(), 2);
    EXPECT_EQ(BaseView->ListaF->topLevelItem(0)->text(0), u"Bok"_s);
    EXPECT_EQ(BaseView->ListaD->topLevelItemCount(), 1);
    EXPECT_EQ(BaseView->StatusBar1->currentMessage(), UserText(214) + u" Dolna 60: 600x560x720"_s);
    EXPECT_FALSE(BaseView->ToolBar2->isVisibleTo(BaseView));

    answerWith(Messages::mrOk);
    // The start of a name is not enough. "Dolna" begins two cabinets yet matches neither, so the
    // call returns false, shows one message and leaves the first row current.
    EXPECT_FALSE(BaseView->ShowCabinet(nullptr, u"Dolna"_s));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(212));
    EXPECT_EQ(BaseView->ListBox1->currentRow(), 0);
}

TEST_F(BazaviewTest, SearchFiltersAsTheTextChangesAndAMissWarnsAndListsAll) {
    BaseView->ShowCabinet(nullptr, QString());
    BaseView->SearchEdit1->setText(u"dol"_s);
    EXPECT_EQ(cabinets(), (QStringList{u"Dolna 40"_s, u"Dolna 60"_s}));
    // The answer is set before the text, because the message appears while setText is still
    // running. No cabinet contains "x", so the search field is emptied and all three cabinets come
    // back.
    answerWith(Messages::mrOk);
    BaseView->SearchEdit1->setText(u"x"_s);
    EXPECT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(BaseView->SearchEdit1->text().isEmpty());
    EXPECT_EQ(cabinets().size(), 3);
}

TEST_F(BazaviewTest, AddingTheDescriptionBringsPartsAndExtrasIntoTheProject) {
    addPart(u"Blat"_s, 600, 900, 1);
    // An empty placeholder entry. Without it the last check would pass even if adding parts left
    // the used sheet areas alone.
    Form1->UsedSheetAreas.push_back({});
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    answerWith(Messages::mrYes);
    BaseView->SpeedButton4Click();
    EXPECT_EQ(Messages::shown().back().text, UserText(216));
    // One part was there before and the description brings two. "Blat" keeps index 0, so the first
    // part from the description is at index 1, and after the answer Yes its name contains the
    // cabinet's.
    EXPECT_EQ(Form1->PartList.Count(), 3);
    EXPECT_TRUE(Form1->PartList.Parts[1].Name.contains(u"Dolna 60"_s));
    ASSERT_EQ(MagazynDod->ProjectList.Count(), 1);
    EXPECT_EQ(MagazynDod->ProjectList.Items[0].Nazwa, u"Zawias"_s);
    EXPECT_TRUE(Form1->UsedSheetAreas.empty());
}

TEST_F(BazaviewTest, DescriptionAndCutListAskFirstAndCutListAddsOnlyTheChosenCabinet) {
    writeCutList();
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    // With both a description and a cut list on hand the window asks which to take. Cancel must
    // leave the project empty, and No takes the cut list.
    answerWith(Messages::mrCancel);
    BaseView->SpeedButton4Click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(535));
    EXPECT_EQ(Form1->PartList.Count(), 0);

    answerWith(Messages::mrNo);
    BaseView->SpeedButton4Click();
    // One part, not two: the file also holds a "Bok" for "Dolna 40", which must stay out. The file
    // gives no quantity, and the part arrives with 1.
    EXPECT_EQ(projectParts(), (QStringList{u"Bok (Dolna 60) 500x700 x1"_s}));
}

TEST_F(BazaviewTest, NeitherDescriptionNorCutListAddsNothingSilently) {
    BaseView->ShowCabinet(nullptr, u"G\u00f3rna 60"_s);
    BaseView->SpeedButton4Click();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Form1->PartList.Count(), 0);
}

TEST_F(BazaviewTest, SortingAColumnTogglesItsDirection) {
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    ListaFormatek& parts = BazyVN->CabinetParts;
    // Repeated clicks on column 1 give the flags 1, 0, 1. One more toggle would give 0, so the 1
    // expected after the click on column 0 shows that a new column starts again from its first
    // direction.
    for (uint8_t expected : {1, 0, 1}) {
        BaseView->ListaFColumnClick(1);
        EXPECT_EQ(parts.SortKey, 3);
        EXPECT_EQ(parts.SortFlag, expected);
    }
    BaseView->ListaFColumnClick(0);
    EXPECT_EQ(parts.SortKey, 1);
    EXPECT_EQ(parts.SortFlag, 1);
}

TEST_F(BazaviewTest, DeletingSelectedPartsAndPastingCopiedPartsSaveTheDescription) {
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    BaseView->ListaFMouseDown();
    // Row 1 is "Wieniec", so the clipboard must hold that single part and not the whole cabinet.
    BaseView->ListaF->topLevelItem(1)->setSelected(true);
    BaseView->CopyMenuItemClick();
    ASSERT_EQ(BaseView->PartClipboard.size(), 1u);

    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    BaseView->PasteMenuItemClick();
    // Shown again so that the parts come from the saved description and not from what the paste
    // left in memory.
    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    ASSERT_EQ(BazyVN->CabinetParts.Count(), 1);
    // The part was copied from "Dolna 60", so the paste has to give it the name of the cabinet
    // that receives it.
    EXPECT_EQ(BazyVN->CabinetParts.Parts[0].CabinetName, u"Dolna 40"_s);

    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    EXPECT_EQ(BazyVN->CabinetParts.Count(), 2);
    BaseView->ListaF->selectAll();
    BaseView->SpeedButton3Click();
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    EXPECT_EQ(BazyVN->CabinetParts.Count(), 0);
}

TEST_F(BazaviewTest, TheStatusBarShowsTheCatalogueSizesInMillimetres) {
    // The older format keeps centimetres; a tenth of a centimetre counts.
    const std::pair<QString, QString> cases[] = {{u"Dolna 40"_s, u"400x560x720"_s},
                                                 {u"G\u00f3rna 60"_s, u"598x300x720"_s}};
    for (const auto& [cabinet, sizes] : cases) {
        ASSERT_TRUE(BaseView->ShowCabinet(nullptr, cabinet));
        EXPECT_EQ(BaseView->StatusBar1->currentMessage(), UserText(214) + u' ' + cabinet + u": "_s + sizes);
    }
}

TEST_F(BazaviewTest, PartsAddedAndEditedThroughThePartDialogAreSavedToTheCabinet) {
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    {
        // The handler lives only in this block, so it is gone before the one for editing is set up
        // for the same dialog class. An EditedPartIndex of -1 marks a new part; the edit below
        // sees the index of the selected row, 1.
        const OnModal<TForm2> add([](TForm2& d) {
            EXPECT_EQ(d.TargetList, TPartTarget::Cabinet);
            EXPECT_EQ(d.EditedPartIndex, -1);
            EXPECT_EQ(d.ScaleValueLimit, 560);
            d.Nazwa_formatki->setEditText(u"P\u00f3\u0142ka"_s);
            d.SetLength(500);
            d.SetWidth(300);
            d.Ilosc_formatek->setText(u"2"_s);
            d.OkButton->click();
        });
        BaseView->AddBoardButtonClick();
    }
    EXPECT_TRUE(BaseView->RememberedPartValid);
    EXPECT_EQ(BaseView->RememberedPart.part.Name, u"P\u00f3\u0142ka"_s);
    // Width is printed before length, so the 500 long and 300 wide board reads 300x500. Material
    // and edge kinds that the dialog was not given are saved as the "Nieokreślony" and
    // "Nieokreślona" texts.
    EXPECT_EQ(savedParts(u"Dolna 60"_s),
              "Bok 560x720 x2 Biały |||; Wieniec 564x560 x1 Biały |||; "
              "Półka 300x500 x2 Nieokreślony Nieokreślona|Nieokreślona|Nieokreślona|Nieokreślona");
    // The other cabinets keep their descriptions.
    EXPECT_TRUE(savedParts(u"Dolna 40"_s).empty());

    // The savedParts call above left "Dolna 40" shown, so without this line the edit would work on
    // a cabinet that has no parts.
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    BaseView->ListaF->topLevelItem(1)->setSelected(true);
    {
        const OnModal<TForm2> edit([](TForm2& d) {
            EXPECT_EQ(d.EditedPartIndex, 1);
            EXPECT_EQ(d.Nazwa_formatki->currentText(), u"Wieniec"_s);
            EXPECT_EQ(d.GetWidth(), 564);
            EXPECT_EQ(d.GetLength(), 560);
            d.SetWidth(540);
            d.OkButton->click();
        });
        BaseView->EditFButton2Click();
    }
    // Only the edited part changes. Its width goes from 564 to 540, and its four empty edge kinds
    // take the dialog's "Nieokreślona" text, while "Bok" keeps its empty ones.
    EXPECT_EQ(savedParts(u"Dolna 60"_s),
              "Bok 560x720 x2 Biały |||; "
              "Wieniec 540x560 x1 Biały Nieokreślona|Nieokreślona|Nieokreślona|Nieokreślona; "
              "Półka 300x500 x2 Nieokreślony Nieokreślona|Nieokreślona|Nieokreślona|Nieokreślona");
}

TEST_F(BazaviewTest, ExtrasAreEditedInTheExtrasWindowsCabinetMode) {
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    // Answers the quantity question that comes up while the extras window is still open, so it is
    // set up first and has to outlive that window's handler.
    const OnModal<TForm10> count([](TForm10& form) {
        form.Edit1->setText(u"4"_s);
        form.Button1->click();
    });
    const OnModal<TMagazynDod> extras([](TMagazynDod& window) {
        EXPECT_EQ(window.CabinetMode, 1);
        EXPECT_EQ(window.SpeedButton4->text(), UserText(217));
        EXPECT_EQ(window.Panel6->text(), UserText(218) + u": Dolna 60"_s);
        window.StockList.Add(u"N\u00f3\u017cka"_s, u"szt"_s, 1.5f, QString(), 1.0f);
        window.FillStockList();
        window.ListaD->topLevelItem(0)->setSelected(true);
        window.SpeedButton4Click();
    });
    BaseView->SpeedButton1Click();

    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    QStringList items;
    for (const Dodatki& item : BazyVN->CabinetExtras.Items)
        items << u"%1 %2"_s.arg(item.Nazwa).arg(double(item.Ilosc));
    // The extra that was there stays, and the new one carries the 4 typed in the dialog, not the 1
    // it has in stock. In this mode it goes to the cabinet, so the project list remains empty.
    EXPECT_EQ(items, (QStringList{u"Zawias 2"_s, u"N\u00f3\u017cka 4"_s}));
    EXPECT_EQ(MagazynDod->ProjectList.Count(), 0);
}

TEST_F(BazaviewTest, DescriptionFromTheCutListOnlyForACabinetWithoutOne) {
    writeCutList();
    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    BaseView->AddFButtonClick();
    EXPECT_EQ(savedParts(u"Dolna 40"_s), "Bok 300x700 x1 Nieokreślony |||");

    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    BaseView->AddFButtonClick();
    // "Dolna 60" already has a description, so the cut list's 500x700 board must not replace or
    // join it.
    EXPECT_EQ(savedParts(u"Dolna 60"_s), "Bok 560x720 x2 Biały |||; Wieniec 564x560 x1 Biały |||");
}

TEST_F(BazaviewTest, MaterialChangeRenamesTheCabinetsPartsOnlyWhenConfirmed) {
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    // Both parts are banded on side l; an unbanded side's kind stays.
    ListaFormatek& parts = BazyVN->CabinetParts;
    // These edits are made in memory and not saved. Side l is given a kind on both parts, while
    // "PCV" sits on a side that is not banded, to show that such a kind is neither offered nor
    // changed.
    parts.Parts[0].EdgeKindL = u"ABS"_s;
    parts.Parts[1].EdgeKindL = u"ABS"_s;
    parts.Parts[0].EdgeKindP = u"PCV"_s;
    const int inactive =
        parts.AddPart(u"Stara"_s, 100, 100, 1, 0, false, false, false, false, u"D\u0105b"_s, QString(), 0, 0);
    parts.Parts[size_t(inactive)].Active = 0;

    // Opens the change window, checks what it offers, types the new names and closes it with OK or
    // Cancel. A failed ASSERT_EQ inside leaves only the handler, not the test, and then no button
    // is clicked.
    auto change = [](const QString& material, const QString& kind, bool confirm) {
        const OnModal<TChangeMaterialsForm> form([&](TChangeMaterialsForm& f) {
            // The inactive part's material is not offered; unbanded sides neither.
            ASSERT_EQ(f.MaterialChangeEditor->rowCount(), 1);
            EXPECT_EQ(f.MaterialChangeEditor->item(0, 0)->text(), u"Bia\u0142y"_s);
            ASSERT_EQ(f.VeneerMaterialChangeEditor->rowCount(), 1);
            EXPECT_EQ(f.VeneerMaterialChangeEditor->item(0, 0)->text(), u"ABS"_s);
            qobject_cast<QComboBox*>(f.MaterialChangeEditor->cellWidget(0, 1))->setEditText(material);
            qobject_cast<QComboBox*>(f.VeneerMaterialChangeEditor->cellWidget(0, 1))->setEditText(kind);
            (confirm ? f.OkButton : f.CancelButton)->click();
        });
        BaseView->ChangeMaterialForAllClick();
    };
    // Names are typed but the window is cancelled, so all three parts, the inactive one included,
    // must be as before.
    change(u"Kaszmir"_s, u"PCV 2"_s, false);
    EXPECT_EQ(parts.Count(), 3);
    EXPECT_EQ(parts.Parts[0].Material, u"Bia\u0142y"_s);
    EXPECT_EQ(parts.Parts[0].EdgeKindL, u"ABS"_s);

    change(u"Kaszmir"_s, u"PCV 2"_s, true);
    // The inactive part goes; unbanded sides keep their kind.
    EXPECT_EQ(savedParts(u"Dolna 60"_s),
              "Bok 560x720 x2 Kaszmir PCV 2||PCV|; Wieniec 564x560 x1 Kaszmir PCV 2|||");
    EXPECT_TRUE(BaseView->ChangeMaterialForAll->isEnabled());
}

TEST_F(BazaviewTest, AnOrdersCabinetOpensInTheBaseWindowAndRefreshWaitsForTheReader) {
    BazyVN->Bases = {{scratch(u"baza/"_s), u"KUCHNIE"_s, 0, u"KUCHNIE"_s}};
    BazyVN->CurrentBase = 0;
    bool shown = false;
    // Set up before the orders handler because this window opens from inside it, on the double
    // click. The flag shows that the handler ran; its own checks would say nothing if the window
    // never opened.
    const OnModal<TBaseView> cabinet([&](TBaseView& window) {
        shown = true;
        EXPECT_EQ(BazyVN->CabinetName, u"Dolna 60"_s);
        EXPECT_EQ(window.ListaF->topLevelItemCount(), 2);
    });
    const OnModal<TImpZlec> orders([](TImpZlec& window) {
        ASSERT_NE(Form1->OrderReaderThread, nullptr);
        // The reader works in its own thread, and what it posts to the window is delivered only
        // when events are processed. So the test waits for the thread first, for at most 60
        // seconds, then runs the events, and only then looks at the button.
        ASSERT_TRUE(Form1->OrderReaderThread->wait(QDeadlineTimer(60000)));
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.refreshButton->isEnabled());
        EXPECT_TRUE(window.LastRefresh.isValid());
        TImpZlec::struktura_zlecenia order;
        order.Name = u"Kuchnia"_s;
        order.BaseName = u"KUCHNIE"_s;
        // Replaces whatever the reader found, so the list has exactly one known order and row 0 is
        // sure to be it.
        window.Orders = {order};
        window.AppendNewOrderRows();
        window.ListaZ->setCurrentItem(window.ListaZ->topLevelItem(0));
        window.ListSzafki->addItem(u"Dolna 60"_s);
        window.ListSzafki->item(0)->setSelected(true);
        window.ListSzafkiDblClick();
    });
    Form1->SpeedButton2->click();
    EXPECT_TRUE(shown);

    // A change of the base folders that brings a new order file reads it
    // into the list already made.
    const QString file = scratch(u"PROJEKTY/Nowa.dat"_s);
    QDir().mkpath(scratch(u"PROJEKTY"_s));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(
        StorageFileWriter::file("NAZWARYSUNKU=Nowa kuchnia\r\n",
                                {{"WYCENA", "<XMLROOT><WYCENA><SZ NAZWASZAFKI=\"D60\"/></WYCENA></XMLROOT>" +
                                                QByteArray(160, ' ')}}));
    // Closed before the path is announced, so that the whole content is on disk when the file is
    // read.
    out.close();
    // Taken before the append: the new file is the one entry by which the two lists differ. The
    // order made by hand must stay at index 0 and the new one follow it, which makes two.
    const QStringList before = BazyVN->OrderSources;
    BazyVN->OrderSources.append(file);
    ASSERT_TRUE(Form13->BasesRescanned);
    Form13->BasesRescanned(before);
    ASSERT_NE(ImpZlec, nullptr);
    ASSERT_EQ(ImpZlec->Orders.size(), 2u);
    EXPECT_EQ(ImpZlec->Orders[1].Name, u"Nowa kuchnia"_s);
    EXPECT_EQ(ImpZlec->ListaZ->topLevelItemCount(), 2);
}

TEST_F(BazaviewTest, AfterASearchNoCommandSavesTheCabinetShownBeforeIt) {
    // Each command saves the shown cabinet's description when it has one.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"material change",
         [] {
             const OnModal<TChangeMaterialsForm> form([](TChangeMaterialsForm& f) { f.OkButton->click(); },
                                                      OnModal<TChangeMaterialsForm>::Every);
             BaseView->ChangeMaterialForAllClick();
         }},
        {"Dodaj",
         [] {
             const OnModal<TForm2> dialog(
                 [](TForm2& d) {
                     d.Nazwa_formatki->setEditText(u"Nowa"_s);
                     d.SetLength(500);
                     d.SetWidth(300);
                     d.Ilosc_formatek->setText(u"1"_s);
                     d.OkButton->click();
                 },
                 OnModal<TForm2>::Every);
             BaseView->AddBoardButtonClick();
         }},
        {"paste", [] { BaseView->PasteMenuItemClick(); }},
        {"extras",
         [] {
             const OnModal<TMagazynDod> extras([](TMagazynDod&) {}, OnModal<TMagazynDod>::Every);
             BaseView->SpeedButton1Click();
         }},
        {"delete", [] { BaseView->SpeedButton3Click(); }},
    };
    const std::string described = savedParts(u"Dolna 60"_s);
    // Guards the comparisons below, which would prove nothing if the text were empty from the
    // start.
    ASSERT_FALSE(described.empty());
    // Gives the paste command something to write; with an empty clipboard it would pass without
    // being tested.
    BaseView->PartClipboard = {formatka()};
    for (const auto& [what, command] : commands) {
        BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
        // The search leaves no cabinet shown and empties the lists. A command that still saved
        // under the old name would overwrite the description of "Dolna 60".
        BaseView->SearchEdit1->setText(u"d"_s);
        EXPECT_TRUE(BazyVN->CabinetName.isEmpty()) << what;
        EXPECT_EQ(BaseView->ListaD->topLevelItemCount(), 0) << what;
        command();
        // Empties the field so that the next turn's "d" is a change again, as a line edit doesn't
        // signal a text it already has.
        BaseView->SearchEdit1->clear();
        EXPECT_EQ(savedParts(u"Dolna 60"_s), described) << what;
        EXPECT_EQ(BazyVN->CabinetExtras.Count(), 1) << what;
    }
}

TEST_F(BazaviewTest, KeysAndTheMouseShowTheCabinetTheyMoveTo) {
    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    BaseView->show();
    BaseView->ListBox1->setFocus();
    QTest::keyClick(BaseView->ListBox1, Qt::Key_Down);
    EXPECT_EQ(BazyVN->CabinetName, u"Dolna 60"_s);
    EXPECT_EQ(BaseView->ListaF->topLevelItemCount(), 2);
    EXPECT_EQ(BaseView->Panel7->text(), UserText(213) + u": Dolna 60"_s);

    // "Pobierz" takes the cabinet moved to, not the one shown before.
    answerWith(Messages::mrNo);
    BaseView->SpeedButton4Click();
    EXPECT_EQ(projectParts(), (QStringList{u"Bok 560x720 x2"_s, u"Wieniec 564x560 x1"_s}));

    QListWidget* list = BaseView->ListBox1;
    // Item views take mouse events on their viewport, and visualItemRect gives its rectangle in
    // the viewport's coordinates, so the click has to be sent there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(BazyVN->CabinetName, u"Dolna 40"_s);
    EXPECT_EQ(BaseView->ListaF->topLevelItemCount(), 0);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(BazyVN->CabinetName, u"G\u00f3rna 60"_s);
    BaseView->hide();
}

TEST_F(BazaviewTest, ANewUserBaseShowsInTheOpenOrderWindow) {
    const QString a = scratch(u"A"_s), b = scratch(u"B"_s);
    // The two folders are spelled in different case on purpose, so the path expected below can't
    // come from merely swapping the parent folder in the old one.
    QDir().mkpath(a + u"/bns_user"_s);
    QDir().mkpath(b + u"/BNS_User"_s);
    BazyVN->BasePaths = {a, b};
    Form13->LoadPaths();
    BazyVN->UdbDir = b + u"/BNS_User/"_s;
    const OnModal<TImpZlec> orders([&](TImpZlec& window) {
        ASSERT_TRUE(Form1->OrderReaderThread->wait(QDeadlineTimer(60000)));
        QCoreApplication::processEvents();
        TImpZlec::struktura_zlecenia order;
        order.Name = u"Kuchnia"_s;
        order.IsFile = 1;
        order.SourcePath = scratch(u"brak.dat"_s);
        window.Orders = {order};
        window.AppendNewOrderRows();
        window.ListaZ->setCurrentItem(window.ListaZ->topLevelItem(0));
        // A leftover row, there to show that changing the user base empties the cabinet list.
        window.ListSzafki->addItem(u"stara lista"_s);
        // Row 1 is folder B, the one in use. Once it is removed and the form accepted, only A
        // remains, and UdbDir has to move to A's user folder.
        const OnModal<TForm13> folders([](TForm13& form) {
            form.ListBox1->setCurrentRow(1);
            form.Button4Click();
            form.Button1->click();
        });
        Form13->exec();
        // The folder as the disk spells it.
        EXPECT_EQ(BazyVN->UdbDir, a + u"/bns_user/"_s);
        EXPECT_EQ(window.UserCabinetFolder, BazyVN->UdbDir);
        EXPECT_EQ(window.Panel3->text(), UserText(330) + u": "_s + BazyVN->UdbDir);
        EXPECT_EQ(window.ListSzafki->count(), 0);
    });
    Form1->SpeedButton2->click();
    EXPECT_EQ(BazyVN->BasePaths, QStringList{a});
}

// For a look at the windows: TARNIK_SCREENSHOT_DIR names where their
// pictures go.
TEST_F(BazaviewTest, PicturesOfTheCabinetWindowAndItsMaterialChange) {
    const QByteArray folder = qgetenv("TARNIK_SCREENSHOT_DIR");
    // An unset variable and an empty one both give an empty array, so in either case the test is
    // skipped.
    if (folder.isEmpty()) GTEST_SKIP() << "no TARNIK_SCREENSHOT_DIR";
    const QString into = QString::fromLocal8Bit(folder);
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    BazyVN->CabinetParts.Parts[0].EdgeKindL = u"ABS 2"_s;
    // Redraws the lists from memory. Showing the cabinet again would load the saved description
    // and lose the edge kind set just above.
    BaseView->RefreshCabinetLists();
    BaseView->show();
    // Saving doesn't create folders, so the test fails here if the named one does not exist.
    EXPECT_TRUE(BaseView->grab().save(into + u"/cabinet-base-window.png"_s));
    const OnModal<TChangeMaterialsForm> form([&](TChangeMaterialsForm& f) {
        EXPECT_TRUE(f.grab().save(into + u"/material-substitution-window.png"_s));
        f.CancelButton->click();
    });
    BaseView->ChangeMaterialForAllClick();
    BaseView->hide();
}

} // namespace
