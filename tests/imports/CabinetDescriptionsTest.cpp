/*
 * Checks how a TBazyVN module stores board descriptions as plus-separated text in the tn_szafki
 * table, reads them back, and fills part lists from cut list XML. The main fixture builds a new
 * module per test; rows() and insert() reach the table through the module's own TNConnect1, so a
 * test can seed rows the module did not write and see exactly what it wrote. A description travels
 * from CabinetParts or BoardEntries into the row found by base and name, and from there back into
 * CabinetParts.
 */
#include "CutLists.h"
#include "Folders.h"
#include "KitchenFixtures.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "TestData.h"
#include "TestEnvironment.h"

#include <QSqlQuery>

#include <tuple>

using namespace Qt::StringLiterals;
using KitchenFixtures::makeDatabase;
using KitchenFixtures::writeFile;

namespace {

class CabinetDescriptionsTest : public TestEnvironment {
protected:
    void SetUp() override {
        // The environment comes first because building a module already reads the data folder, as
        // the last test here relies on. TearDown undoes the steps in reverse.
        TestEnvironment::SetUp();
        module_ = std::make_unique<TBazyVN>();
        module_->OpenCabinetBase = [](const QString& path) { return KitchenFixtures::open(path); };
        module_->DescriptionBaseName = u"KUCHNIE"_s;
    }
    void TearDown() override {
        // The module holds TNConnect1, so it goes before the connections are closed; Qt warns when
        // a connection is removed while a QSqlDatabase still uses it.
        module_.reset();
        KitchenFixtures::closeConnections();
        TestEnvironment::TearDown();
    }

    using Row = std::tuple<QString, QString, QString, QString, QString>;
    // Reads the table in rowid order, so indexes into the result follow the order in which rows
    // were added and a row overwritten in place keeps its index.
    std::vector<Row> rows() {
        std::vector<Row> out;
        QSqlQuery q(module_->TNConnect1);
        // An ASSERT macro returns without a value and would not compile here. If the query fails,
        // the result is empty and the failure is still reported.
        EXPECT_TRUE(q.exec(
            u"SELECT Baza, Nazwa, Opis_plyty, Opis_dodatki, Komentarz FROM tn_szafki ORDER BY rowid"_s));
        while (q.next())
            out.emplace_back(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString());
        return out;
    }
    void insert(const Row& row) {
        QSqlQuery q(module_->TNConnect1);
        q.prepare(
            u"INSERT INTO tn_szafki (Baza, Nazwa, Opis_plyty, Opis_dodatki, Komentarz) VALUES (?,?,?,?,?)"_s);
        for (const QString& v :
             {std::get<0>(row), std::get<1>(row), std::get<2>(row), std::get<3>(row), std::get<4>(row)})
            q.addBindValue(v);
        // On failure this leaves insert() only; the calling test runs on.
        ASSERT_TRUE(q.exec());
    }

    std::unique_ptr<TBazyVN> module_;
};

// Twelve pieces of one board as a description stores them.
QString board12(const QString& name, int fixed = 0) {
    // The pieces are name, length 700, width 300, quantity, edges, material, edge text, grain,
    // width rule, length rule, width offset and length offset. The argument fixed fills the two
    // offsets. The closing + ends the last piece, so several boards can be joined without a
    // separator.
    return name + u"+700+300+1+_+M+E+0+0+0+"_s + QString::number(fixed) + u'+' + QString::number(fixed) +
           u'+';
}
QString board10(const QString& name) {
    // The same pieces without the two offsets, which a load then has to report as 0.
    return name + u"+700+300+1+_+M+E+0+0+0+"_s;
}

} // namespace

TEST_F(CabinetDescriptionsTest, PlusInAPartNameSurvivesSaveAndLoad) {
    ListaFormatek& parts = module_->CabinetParts;
    // Width comes before length in this call, but the stored text has length first: 300, 700
    // becomes +700+300+.
    parts.AddPart(u"Bok+lewy"_s, 300, 700, 2, 2, true, false, true, false, u"D\u0105b"_s, u"A|B"_s, 10, 20);
    parts.Parts[0].CabinetName = u"Szafka+1"_s;
    parts.Parts[0].WidthScaleRule = 1;
    parts.Parts[0].LengthScaleRule = 2;
    // Of the two amounts, the 4 passed last is the one that comes back in Ilosc after the load,
    // not 2.5.
    module_->CabinetExtras.Add(u"Zawias"_s, u"szt"_s, 2.5f, u"{}"_s, 4);
    module_->SaveCabinetParts();

    const std::vector<Row> saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    const auto& [base, name, boards, extras, mark] = saved[0];
    EXPECT_EQ(base, u"KUCHNIE"_s);
    EXPECT_EQ(name, u"Szafka+1"_s);
    // The + inside the name is escaped because a bare + separates pieces. "L G " lists the two
    // edges that are set; after material and edge text come grain 2, rules 1 and 2, and offsets 10
    // and 20.
    EXPECT_EQ(boards, u"Bok!-esc-!plus!lewy+700+300+2+L G +D\u0105b+A|B+2+1+2+10+20+"_s);
    EXPECT_EQ(mark, u"wersja opisu 2_0"_s);

    parts.Clear();
    module_->CabinetExtras.Clear();
    int refreshed = 0;
    module_->RefreshCabinetLists = [&] { ++refreshed; };
    // The name is found whatever its letter case, and the loaded part takes the spelling asked
    // for, not the saved one. Both lists were cleared above, so what is checked next can only come
    // from the row.
    ASSERT_TRUE(module_->LoadCabinetDescription(u"SZAFKA+1"_s));
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(parts.Count(), 1);
    const formatka& p = parts.Parts[0];
    EXPECT_EQ(p.Name, u"Bok+lewy"_s);
    EXPECT_EQ(std::tuple(p.Width, p.Length, p.Quantity, int(p.Grain)), std::tuple(300, 700, 2, 2));
    EXPECT_EQ(std::tuple(p.EdgeL, p.EdgeP, p.EdgeG, p.EdgeD), std::tuple(1, 0, 1, 0));
    EXPECT_EQ(std::tuple(p.Material, p.EdgeText, p.CabinetName),
              std::tuple(u"D\u0105b"_s, u"A|B"_s, u"SZAFKA+1"_s));
    EXPECT_EQ(std::tuple(p.WidthScaleRule, p.LengthScaleRule, p.WidthScaleOffset, p.LengthScaleOffset),
              std::tuple(1, 2, 10, 20));
    ASSERT_EQ(module_->CabinetExtras.Count(), 1);
    EXPECT_EQ(module_->CabinetExtras.Items[0].Nazwa, u"Zawias"_s);
    EXPECT_FLOAT_EQ(module_->CabinetExtras.Items[0].Ilosc, 4.0f);
}

TEST_F(CabinetDescriptionsTest, StrideFollowsTheMarkAndTheEleventhPiece) {
    struct Case {
        const char* what;
        QString mark;
        QString text;
        int parts;
        int firstFixed;
    };
    // Sixty pieces make five groups of twelve or six of ten, so the count alone cannot settle the
    // stride. The eleventh piece does: here it is "0", an offset of board A, while in sixOf10 it
    // is "B", the name of the next board.
    const QString fiveOf12 =
        board12(u"A"_s) + board12(u"B"_s) + board12(u"C"_s) + board12(u"D"_s) + board12(u"E"_s);
    QString sixOf10;
    for (const char* n : {"A", "B", "C", "D", "E", "F"})
        sixOf10 += board10(QString::fromLatin1(n));
    // The single unmarked group of 12 carries 7 in its offsets to show that they are read. In the
    // last case 14 pieces give one whole group, and the remaining two, X and 1, add no part.
    const Case cases[] = {
        {"10 pieces, no mark", QString(), board10(u"A"_s), 1, 0},
        {"60 pieces, eleventh 0", QString(), fiveOf12, 5, 0},
        {"60 pieces, eleventh a name", QString(), sixOf10, 6, 0},
        {"60 pieces with the mark", u"wersja opisu 2_0"_s, fiveOf12, 5, 0},
        {"12 pieces, no mark", QString(), board12(u"A"_s, 7), 1, 7},
        {"trailing 0 after the last +", QString(), board10(u"A"_s) + u"0"_s, 1, 0},
        {"a group cut short is left out", u"wersja opisu 2_0"_s, board12(u"A"_s) + u"X+1+"_s, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse one name and base, so a row left by the previous case could be loaded
        // instead of the new one.
        QSqlQuery(module_->TNConnect1).exec(u"DELETE FROM tn_szafki"_s);
        insert({u"KUCHNIE"_s, u"S"_s, c.text, QString(), c.mark});
        module_->CabinetParts.Clear();
        ASSERT_TRUE(module_->LoadCabinetDescription(u"S"_s));
        ASSERT_EQ(module_->CabinetParts.Count(), c.parts);
        const formatka& first = module_->CabinetParts.Parts[0];
        EXPECT_EQ(first.Name, u"A"_s);
        EXPECT_EQ(first.Width, 300);
        EXPECT_EQ(first.Length, 700);
        EXPECT_EQ(first.WidthScaleOffset, c.firstFixed);
        // Names run on from A, so the last one shows that the stride held to the end: 5 parts end
        // with E, 6 with F. A wrong stride would put another piece in Name.
        EXPECT_EQ(module_->CabinetParts.Parts.back().Name, QString(QChar(u'A' + c.parts - 1)));
    }
}

TEST_F(CabinetDescriptionsTest, SaveChangesOnlyTheRowOfItsExactNameAndBase) {
    // The neighbours are picked to catch a loose match. Taken as an SQL pattern, a% would also hit
    // AB, A_ and A, and INNA holds the same name under another base. The last row needs letter
    // case folded beyond ASCII.
    const std::vector<Row> before{
        {u"KUCHNIE"_s, u"A%"_s, u"old+"_s, QString(), QString()},
        {u"KUCHNIE"_s, u"AB"_s, u"ab+"_s, QString(), QString()},
        {u"KUCHNIE"_s, u"A_"_s, u"a_+"_s, QString(), QString()},
        {u"KUCHNIE"_s, u"A"_s, u"a+"_s, QString(), QString()},
        {u"INNA"_s, u"A%"_s, u"other+"_s, QString(), QString()},
        {u"KUCHNIE"_s, u"\u0141\u00f3\u017cko"_s, u"bed+"_s, QString(), QString()},
    };
    for (const Row& r : before)
        insert(r);
    // An entry is ordered differently from the stored text: width 1 comes before length 2, and
    // grain before the edges and material. The saved string therefore starts N+2+1+3+_+M.
    module_->BoardEntries = {
        {u"N"_s, u"1"_s, u"2"_s, u"3"_s, u"0"_s, u"_"_s, u"M"_s, u"0"_s, u"0"_s, u"E"_s, u"0"_s, u"0"_s}};
    ASSERT_TRUE(module_->SaveCabinetDescription(u"a%"_s));
    ASSERT_TRUE(module_->SaveCabinetDescription(u"\u0142\u00d3\u017bKO"_s));

    std::vector<Row> expected = before;
    const QString saved = u"N+2+1+3+_+M+E+0+0+0+0+0+"_s;
    // A save overwrites the row where it stands: position and base stay, while the name takes the
    // spelling passed in and the mark is set.
    expected[0] = {u"KUCHNIE"_s, u"a%"_s, saved, QString(), u"wersja opisu 2_0"_s};
    expected[5] = {u"KUCHNIE"_s, u"\u0142\u00d3\u017bKO"_s, saved, QString(), u"wersja opisu 2_0"_s};
    // Qt treats a null and an empty QString as equal, so the QString() fields match whichever of
    // the two the database returns.
    EXPECT_EQ(rows(), expected);

    // A name under a base without it gets a row of its own.
    module_->DescriptionBaseName = u"TRZECIA"_s;
    // Rows of this name exist under KUCHNIE and INNA, and neither is reused.
    ASSERT_TRUE(module_->SaveCabinetDescription(u"A%"_s));
    EXPECT_EQ(rows().size(), before.size() + 1);
}

TEST_F(CabinetDescriptionsTest, LoadTakesAnotherBaseWhenItsOwnRowIsEmpty) {
    // The module's own base has the row but no board text in it; the usable description sits under
    // INNA, with the name in lower case.
    insert({u"KUCHNIE"_s, u"S"_s, QString(), QString(), QString()});
    insert({u"INNA"_s, u"s"_s, board12(u"Z"_s), QString(), u"wersja opisu 2_0"_s});
    module_->CabinetParts.AddPartSimple(u"kept"_s, 1, 1, 1);
    // An unknown name must fail without touching the list, so the part added above is still there.
    EXPECT_FALSE(module_->LoadCabinetDescription(u"brak"_s));
    EXPECT_EQ(module_->CabinetParts.Parts[0].Name, u"kept"_s);
    EXPECT_TRUE(module_->HasCabinetDescription(u"S"_s));
    // The % is taken literally here too; as a pattern, S% would match S.
    EXPECT_FALSE(module_->HasCabinetDescription(u"S%"_s));
    ASSERT_TRUE(module_->LoadCabinetDescription(u"S"_s));
    // A successful load replaces the list: "kept" is gone and only the board from INNA remains.
    ASSERT_EQ(module_->CabinetParts.Count(), 1);
    EXPECT_EQ(module_->CabinetParts.Parts[0].Name, u"Z"_s);
}

TEST_F(CabinetDescriptionsTest, FirstVersionListsMoveOnceWithoutWritingTheBase) {
    const QString base = scratch(u"baza/szafki.mdb"_s);
    // The old layout spreads one list over ten text columns, plyty and plyty1 to plyty9.
    QStringList columns{u"Nazwa TEXT"_s, u"plyty TEXT"_s};
    for (int k = 1; k <= 9; ++k)
        columns.append(u"plyty"_s + QString::number(k) + u" TEXT"_s);
    // 19 pieces: two boards of nine and one piece left over, split over
    // plyty and plyty1.
    const QString first = u"Bok+720+560+x+2+PION+y+1+{}+Wieniec+"_s;
    // The first string holds ten pieces and ends with the + after Wieniec, so joining the columns
    // puts no stray piece between that name and its 564.
    const QString second = u"564+560+x+1+SKOS+y+{}+3+reszta"_s;
    // Pusta has an empty list and must not produce a row; the count of one after the move depends
    // on this.
    makeDatabase(base, {u"CREATE TABLE Szafki ("_s + columns.join(u',') + u')',
                        u"INSERT INTO Szafki (Nazwa, plyty, plyty1) VALUES ('D60', '"_s + first + u"', '"_s +
                            second + u"')"_s,
                        u"INSERT INTO Szafki (Nazwa, plyty) VALUES ('Pusta', '')"_s});
    module_->VNConnect1 = base;
    Messages::clearShown();
    // An extra already in the list must neither be written into the migrated row nor be lost,
    // which the empty Opis_dodatki and the count of 1 below confirm.
    module_->CabinetExtras.Add(u"shown"_s, u"szt"_s, 1.0f, QString(), 1);

    module_->MigrateCabinetDefinitions();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text,
              u"Uwaga ! Program przeniesie definicje szafek z wersji 1.0 programu do nowego formatu bazy"_s);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(std::get<1>(rows()[0]), u"D60"_s);
    // Nine old pieces become twelve. The fourth and seventh, x and y, are dropped; PION becomes
    // grain 2 and SKOS an empty grain; {} becomes rule 0. Edges, material and edge text get
    // placeholders, and both offsets stay empty. The nineteenth piece, "reszta", fills no group
    // and disappears.
    EXPECT_EQ(
        std::get<2>(rows()[0]),
        u"Bok+720+560+2+_+Nieokre\u015blony+Nieokre\u015blona+2+1+0+++Wieniec+564+560+1+_+Nieokre\u015blony+"
        u"Nieokre\u015blona++0+3+++"_s);
    EXPECT_EQ(std::get<3>(rows()[0]), QString());
    EXPECT_EQ(module_->CabinetExtras.Count(), 1);

    // The product's database is left as it was.
    QSqlQuery q(KitchenFixtures::open(base));
    ASSERT_TRUE(q.exec(u"SELECT plyty, plyty1 FROM Szafki WHERE Nazwa = 'D60'"_s) && q.next());
    EXPECT_EQ(q.value(0).toString() + q.value(1).toString(), first + second);

    Messages::clearShown();
    // A second run finds D60 already moved, so it neither shows the message nor adds a row.
    module_->MigrateCabinetDefinitions();
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(rows().size(), 1u);

    module_->CabinetParts.Clear();
    ASSERT_TRUE(module_->LoadCabinetDescription(u"D60"_s));
    ASSERT_EQ(module_->CabinetParts.Count(), 2);
    EXPECT_EQ(module_->CabinetParts.Parts[0].Grain, 2);
    EXPECT_EQ(module_->CabinetParts.Parts[0].WidthScaleRule, 1);
    // The empty grain written for SKOS reads back as 0.
    EXPECT_EQ(module_->CabinetParts.Parts[1].Grain, 0);
    EXPECT_EQ(module_->CabinetParts.Parts[1].LengthScaleRule, 3);
}

// --- Cut lists ------------------------------------------------------------------------

namespace {

// Sample for the next test. Bok has a second WIDTH of 1, which must not replace the first. The
// allowcut values TRUE, 1, true and True let a part through; false, 0 and a missing attribute keep
// it out.
const QByteArray CutListXml = R"(<?xml version="1.0" encoding="utf-8"?>
<XMLROOT>
 <SZAFKA name="A1">
  <P allowcut="TRUE"><NAME>Bok</NAME><WIDTH>596,5</WIDTH><HEIGHT>720.4</HEIGHT>
   <BORDERW>true</BORDERW><BORDERL>false</BORDERL><WIDTH>1</WIDTH></P>
  <P allowcut="1"><NAME>Wieniec</NAME><WIDTH>500</WIDTH><HEIGHT>560</HEIGHT><MATERIAL>D&#261;b</MATERIAL>
   <BORDERW>true</BORDERW><BORDERT>no</BORDERT></P>
  <P allowcut="false"><NAME>x</NAME></P>
  <P allowcut="0"><NAME>y</NAME></P>
  <P><NAME>z</NAME></P>
  <P allowcut="true"><NAME>Front</NAME><WIDTH>-2.5</WIDTH><HEIGHT>100</HEIGHT><BORDERH>True</BORDERH></P>
 </SZAFKA>
 <SZAFKA name="B2"><P allowcut="True"><NAME>Bok</NAME><WIDTH>10</WIDTH><HEIGHT>20</HEIGHT><BORDERR>true</BORDERR></P></SZAFKA>
 <SZAFKA name="Szafka A"/>
</XMLROOT>)";

// The fields of a part that differ between cut list entries. Comparing whole vectors of these also
// checks the number and order of parts.
struct PartView {
    QString name;
    int width, length;
    int l, p, g, d;
    QString material, cabinet;
    bool operator==(const PartView&) const = default;
};

std::vector<PartView> view(const ListaFormatek& list) {
    std::vector<PartView> out;
    for (const formatka& f : list.Parts) {
        // The sample states neither quantity nor grain, so both must have these fixed values in
        // every part.
        EXPECT_EQ(f.Quantity, 1);
        EXPECT_EQ(f.Grain, 2);
        out.push_back(
            {f.Name, f.Width, f.Length, f.EdgeL, f.EdgeP, f.EdgeG, f.EdgeD, f.Material, f.CabinetName});
    }
    return out;
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, so it must
// stay in the namespace of PartView.
void PrintTo(const PartView& v, std::ostream* os) {
    *os << v.name.toStdString() << ' ' << v.width << 'x' << v.length << " lpgd " << v.l << v.p << v.g << v.d
        << ' ' << v.material.toStdString() << " [" << v.cabinet.toStdString() << ']';
}

} // namespace

TEST_F(CabinetDescriptionsTest, CutListBoardsWithAllowcutBordersAndBothDecimalMarks) {
    // The extension is in upper case, while the calls below pass k.dat, k and k.x. Only the base
    // name has to agree: inny.dat finds nothing.
    writeFile(scratch(u"rozkroj/k.CXL"_s), CutListXml);
    ListaFormatek list;
    // Any file name of the folder leads to the cut list beside it.
    ASSERT_TRUE(module_->ImportCutList(scratch(u"rozkroj/k.dat"_s), list));
    const QString oak = u"D\u0105b"_s, none = u"Nieokre\u015blony"_s;
    // Halves round away from zero: 596,5 gives 597 and -2.5 gives -3. BORDERW sets both G and D,
    // as in Bok, but the explicit BORDERT "no" of Wieniec switches G off again. BORDERR sets P. A
    // part without MATERIAL gets the placeholder name.
    EXPECT_EQ(view(list), (std::vector<PartView>{
                              {u"Bok (A1)"_s, 597, 720, 0, 0, 1, 1, none, u"A1"_s},
                              {u"Wieniec (A1)"_s, 500, 560, 0, 0, 0, 1, oak, u"A1"_s},
                              {u"Front (A1)"_s, -3, 100, 0, 0, 0, 0, none, u"A1"_s},
                              {u"Bok (B2)"_s, 10, 20, 0, 1, 0, 0, none, u"B2"_s},
                          }));

    // Reading one cabinet fills CabinetParts and leaves the part name without the "(B2)" suffix
    // that ImportCutList adds. The cabinet is found in either letter case.
    EXPECT_TRUE(module_->ReadCutListFile(scratch(u"rozkroj/k"_s), u"b2"_s));
    EXPECT_EQ(view(module_->CabinetParts),
              (std::vector<PartView>{{u"Bok"_s, 10, 20, 0, 1, 0, 0, none, u"B2"_s}}));
    // A cabinet without parts still counts as found, unlike the absent C3. The count below shows
    // that neither call changed the number of parts.
    EXPECT_TRUE(module_->ReadCutListFile(scratch(u"rozkroj/k.x"_s), u"szafka a"_s));
    EXPECT_FALSE(module_->ReadCutListFile(scratch(u"rozkroj/k.x"_s), u"C3"_s));
    EXPECT_EQ(module_->CabinetParts.Count(), 1);

    EXPECT_TRUE(CutListHasElement(scratch(u"rozkroj/k.dat"_s), u"szafka a"_s));
    // The whole name must match; "szafka" is only the start of "Szafka A".
    EXPECT_FALSE(CutListHasElement(scratch(u"rozkroj/k.dat"_s), u"szafka"_s));
    EXPECT_FALSE(CutListHasElement(scratch(u"rozkroj/inny.dat"_s), u"A1"_s));
}

TEST_F(CabinetDescriptionsTest, CutListsThatAreEmptyRootlessOrStopHalfway) {
    writeFile(scratch(u"c/empty.cxl"_s));
    writeFile(scratch(u"c/rootless.cxl"_s), "<LISTA><S name=\"A\"/></LISTA>");
    // The value "maybe" is the fault: nothing after it in cabinet A, nor cabinet B, adds a part.
    // Cabinets are S elements here and SZAFKA elements in CutListXml, and both are read.
    writeFile(scratch(u"c/half.cxl"_s), "<XMLROOT><S name=\"A\"><P allowcut=\"1\"><NAME>ok</NAME></P>"
                                        "<P allowcut=\"maybe\"><NAME>bad</NAME></P><P allowcut=\"1\"/></S>"
                                        "<S name=\"B\"><P allowcut=\"1\"/></S></XMLROOT>");
    writeFile(scratch(u"c/broken.cxl"_s),
              "<XMLROOT><S name=\"A\"><P allowcut=\"1\"><NAME>ok</NAME></P></S><S");
    ListaFormatek list;
    EXPECT_FALSE(module_->ImportCutList(scratch(u"c/empty.cxl"_s), list));
    EXPECT_FALSE(module_->ImportCutList(scratch(u"c/rootless.cxl"_s), list));
    EXPECT_FALSE(module_->ImportCutList(scratch(u"c/missing.cxl"_s), list));
    EXPECT_EQ(list.Count(), 0);
    // A fault stops the reading; what came before it stays.
    EXPECT_TRUE(module_->ImportCutList(scratch(u"c/half.cxl"_s), list));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Parts[0].Name, u"ok (A)"_s);
    // The import appends to the list it is given, so the one part read before the truncated tag
    // brings the count from 1 to 2.
    EXPECT_TRUE(module_->ImportCutList(scratch(u"c/broken.cxl"_s), list));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(CabinetDescriptionsTest, SavedCabinetPartsGoUnderTheLastPartsCabinet) {
    ListaFormatek& parts = module_->CabinetParts;
    parts.AddPartSimple(u"a"_s, 100, 200, 1);
    parts.AddPartSimple(u"b"_s, 100, 200, 1);
    parts.Parts[0].CabinetName = u"A1"_s;
    parts.Parts[1].CabinetName = u"B2"_s;
    module_->SaveCabinetParts();
    ASSERT_EQ(rows().size(), 1u);
    // Parts of two cabinets go into a single row, and the last part decides its name.
    EXPECT_EQ(std::get<1>(rows()[0]), u"B2"_s);

    // Without a source cabinet the shown cabinet's name; without both nothing.
    parts.Parts[1].CabinetName.clear();
    parts.Parts[0].CabinetName.clear();
    module_->SaveCabinetParts();
    EXPECT_EQ(rows().size(), 1u);
    module_->CabinetName = u"Pokazana"_s;
    parts.Clear();
    // Once CabinetName is set, even an empty part list is saved, as a row with empty board text.
    module_->SaveCabinetParts();
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(std::get<1>(rows()[1]), u"Pokazana"_s);
    EXPECT_EQ(std::get<2>(rows()[1]), QString());
}

class CabinetDescriptionDatabase : public TestEnvironment {};

TEST_F(CabinetDescriptionDatabase, ANewDatabaseTakesOverTheTablesOfTheOldAccessFile) {
    const QString sample = AccessSample("DateTestDatabase.mdb");
    const QString folder = Folders::DataPath(u"baza_danych"_s);
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::copy(sample, folder + u"/TN_CUPBOARDS.mdb"_s));
    // The module is built only after the Access file is in place, because its construction takes
    // over the tables. That is why this test uses a fixture without a ready-made module.
    TBazyVN module;
    QSqlQuery q(module.TNConnect1);
    ASSERT_TRUE(q.exec(u"SELECT COUNT(*) FROM DateTest"_s) && q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    // The description table is there as well.
    module.DescriptionBaseName = u"K"_s;
    EXPECT_TRUE(module.SaveCabinetDescription(u"S"_s));
}
