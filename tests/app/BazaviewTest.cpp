#include "Bazaview.h"
#include "AccessDatabase.h"
#include "MainWindowFixture.h"
#include "Modul_bazvn.h"
#include "stock/Magazyndodatkowy.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStatusBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// A kitchen base of the older format: cabinets "Dolna 40", "Dolna 60" and
// "Górna 60" with catalogue sizes, and a cut list beside it.
class BazaviewTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ASSERT_NE(BaseView, nullptr);
        ASSERT_NE(BazyVN, nullptr);
        basePath_ = scratch(u"baza/szafki.mdb"_s);
        QDir().mkpath(scratch(u"baza/Rozkroj"_s));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"bazaview-base"_s);
            db.setDatabaseName(basePath_);
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(Access::installJetComparisons(db));
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(u"CREATE TABLE Szafki (Nazwa TEXT COLLATE JETNOCASE, X INT, Y INT, H INT)"_s));
            ASSERT_TRUE(
                q.exec(u"INSERT INTO Szafki VALUES ('Dolna 40', 400, 560, 720), ('Dolna 60', 600, 560, "
                       u"720), ('G\u00f3rna 60', 600, 300, 720)"_s));
        }
        BazyVN->OpenCabinetBase = [](const QString& path) {
            QSqlDatabase db = QSqlDatabase::database(u"bazaview-base"_s);
            return path == QDir::cleanPath(db.databaseName()) || path == db.databaseName() ? db
                                                                                           : QSqlDatabase();
        };
        BazyVN->VNConnect1 = basePath_;
        BazyVN->DescriptionBaseName = u"KUCHNIE"_s;
        BaseView->CurrentBasePath = basePath_;
        describe(u"Dolna 60"_s, {{u"Bok"_s, 560, 720, 2}, {u"Wieniec"_s, 564, 560, 1}});
        MagazynDod->ProjectList.Clear();
    }
    void TearDown() override {
        BazyVN->OpenCabinetBase = nullptr;
        QSqlDatabase::removeDatabase(u"bazaview-base"_s);
        MainWindowFixture::TearDown();
    }

    struct Board {
        QString name;
        int width, length, quantity;
    };
    static void describe(const QString& cabinet, const std::vector<Board>& boards) {
        BazyVN->CabinetParts.Clear();
        BazyVN->CabinetExtras.Clear();
        for (const Board& b : boards) {
            const int i = BazyVN->CabinetParts.AddPart(b.name, b.width, b.length, b.quantity, 2, true, false,
                                                       false, false, u"Biały"_s, QString(), 0, 0);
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
        QStringList parts;
        for (const formatka& f : Form1->PartList.Parts)
            parts << u"%1 %2x%3 x%4"_s.arg(f.Name).arg(f.Width).arg(f.Length).arg(f.Quantity);
        return parts;
    }
    void writeCutList() {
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
    ASSERT_TRUE(BaseView->ShowCabinet(nullptr, u" Dolna 60 "_s));
    EXPECT_EQ(cabinets(), (QStringList{u"Dolna 40"_s, u"Dolna 60"_s, u"G\u00f3rna 60"_s}));
    EXPECT_EQ(BazyVN->CabinetName, u"Dolna 60"_s);
    ASSERT_EQ(BaseView->ListaF->topLevelItemCount(), 2);
    EXPECT_EQ(BaseView->ListaF->topLevelItem(0)->text(0), u"Bok"_s);
    EXPECT_EQ(BaseView->ListaD->topLevelItemCount(), 1);
    EXPECT_TRUE(BaseView->StatusBar1->currentMessage().startsWith(UserText(214) + u" Dolna 60: "_s));
    EXPECT_FALSE(BaseView->ToolBar2->isVisibleTo(BaseView));

    answerWith(Messages::mrOk);
    EXPECT_FALSE(BaseView->ShowCabinet(nullptr, u"Dolna"_s));
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(212));
    EXPECT_EQ(BaseView->ListBox1->currentRow(), 0);
}

TEST_F(BazaviewTest, SearchFiltersAsTheTextChangesAndAMissWarnsAndListsAll) {
    BaseView->ShowCabinet(nullptr, QString());
    BaseView->SearchEdit1->setText(u"dol"_s);
    EXPECT_EQ(cabinets(), (QStringList{u"Dolna 40"_s, u"Dolna 60"_s}));
    answerWith(Messages::mrOk);
    BaseView->SearchEdit1->setText(u"x"_s);
    EXPECT_EQ(Messages::shown().size(), 1u);
    EXPECT_TRUE(BaseView->SearchEdit1->text().isEmpty());
    EXPECT_EQ(cabinets().size(), 3);
}

TEST_F(BazaviewTest, AddingTheDescriptionBringsPartsAndExtrasIntoTheProject) {
    addPart(u"Blat"_s, 600, 900, 1);
    Form1->UsedSheetAreas.push_back({});
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    answerWith(Messages::mrYes);
    BaseView->SpeedButton4Click();
    EXPECT_EQ(Messages::shown().back().text, UserText(216));
    EXPECT_EQ(Form1->PartList.Count(), 3);
    EXPECT_TRUE(Form1->PartList.Parts[1].Name.contains(u"Dolna 60"_s));
    ASSERT_EQ(MagazynDod->ProjectList.Count(), 1);
    EXPECT_EQ(MagazynDod->ProjectList.Items[0].Nazwa, u"Zawias"_s);
    EXPECT_TRUE(Form1->UsedSheetAreas.empty());
}

TEST_F(BazaviewTest, DescriptionAndCutListAskFirstAndCutListAddsOnlyTheChosenCabinet) {
    writeCutList();
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    answerWith(Messages::mrCancel);
    BaseView->SpeedButton4Click();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, UserText(535));
    EXPECT_EQ(Form1->PartList.Count(), 0);

    answerWith(Messages::mrNo);
    BaseView->SpeedButton4Click();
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
    BaseView->ListaF->topLevelItem(1)->setSelected(true);
    BaseView->CopyMenuItemClick();
    ASSERT_EQ(BaseView->PartClipboard.size(), 1u);

    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    BaseView->PasteMenuItemClick();
    BaseView->ShowCabinet(nullptr, u"Dolna 40"_s);
    ASSERT_EQ(BazyVN->CabinetParts.Count(), 1);
    EXPECT_EQ(BazyVN->CabinetParts.Parts[0].CabinetName, u"Dolna 40"_s);

    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    EXPECT_EQ(BazyVN->CabinetParts.Count(), 2);
    BaseView->ListaF->selectAll();
    BaseView->SpeedButton3Click();
    BaseView->ShowCabinet(nullptr, u"Dolna 60"_s);
    EXPECT_EQ(BazyVN->CabinetParts.Count(), 0);
}

} // namespace
