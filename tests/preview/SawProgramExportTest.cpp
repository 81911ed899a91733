/*
 * Checks the files and messages that come out when cut plans are turned into saw programs. Sheets
 * with hand-made plans are put in a list, an export writes into a scratch folder, and the tests
 * compare file names, exact bytes and the recorded messages. Programs are numbered by accepted
 * sheet, and a sheet that fails keeps its number, so gaps in the file names are expected. The last
 * tests start from a plan file instead, whose programs are written next to it.
 */
#include "SawProgramExport.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

// A cut plan of one strip 1000 wide with a piece of 600 and one of 396.
TCutManagerPtr stripPlan() {
    // The first cut, at x = 1010, splits off a strip from 10 to 1010. The second one, a level
    // deeper, crosses that strip at y = 610 and ends a piece of 600. The next piece starts at 614,
    // since the cut takes the 4 given last to the constructor, and ends at 614 + 1446 = 2060,
    // where the first cut ends too.
    auto plan = std::make_shared<TCutManager>(2800, 2070, 10, 10, 10, 10, 4);
    plan->AddCut(1010, 10, 1010, 2060, 1);
    plan->AddCut(10, 610, 1010, 610, 2);
    plan->AddUseful("Bok", 10, 10, 1000, 600, 0, 0, 0, 0, "", "", "", "");
    // The name is given as bytes of code page 1250, \xF3 for ó and \xB3 for ł, and must reach the
    // tree dump unchanged.
    plan->AddUseful("P\xF3\xB3ka", 10, 614, 1000, 1446, 0, 0, 0, 0, "", "", "", "");
    // Build comes after all cuts and pieces have been added, and before anyone reads the plan.
    plan->Build();
    return plan;
}

// One row of a test's sheet table. A sheet that is accepted but has no plan is the way to provoke
// the error message.
struct TSheet {
    bool accepted;
    bool withPlan;
    const char* material;
    int32_t quantity;
};

class SawProgramExportTest : public TestEnvironment {
protected:
    // The shown messages are kept outside the fixture, so those of an earlier test have to be
    // cleared before counting.
    void SetUp() override {
        TestEnvironment::SetUp();
        Folder = scratch(QStringLiteral("programs"));
        QDir().mkpath(Folder);
        Messages::clearShown();
    }

    void AddSheets(std::initializer_list<TSheet> sheets) {
        for (const TSheet& s : sheets) {
            // Add gives the index of the new sheet, and the reference is fetched anew for each
            // row.
            arkusz& sheet = Sheets.Sheets[size_t(Sheets.Add(QStringLiteral("Płyta"), 2800, 2070, s.quantity,
                                                            0, QString::fromUtf8(s.material), true, false))];
            // A sheet counts as accepted when Used is not zero.
            sheet.Used = s.accepted ? 1 : 0;
            sheet.Quantity = s.quantity;
            if (s.withPlan) sheet.CutPlan = stripPlan();
        }
    }

    QByteArray Read(const QString& name) const {
        QFile file(QDir(Folder).filePath(name));
        // A missing file gives a text of its own, so a failed comparison tells it apart from an
        // empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    QStringList Files() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }

    static QStringList ShownTexts() {
        QStringList texts;
        for (const Messages::Request& r : Messages::shown())
            texts << r.text;
        return texts;
    }

    // The number is the sheet's place among the accepted ones, the same as in its file name.
    static QString NoProgram(int n) {
        return TLUM->Translate(459) + QStringLiteral(" %1 ").arg(n) + TLUM->Translate(460);
    }

    ListaArkuszy Sheets;
    QString Folder;
};

} // namespace

// The description is free text but becomes part of a file name. Slashes, backslashes, the other
// reserved characters and line breaks each turn into an underscore. The two dots may stay: without
// a separator behind them they do not lead to the parent folder. A long description is cut to 255
// characters before the suffix is added, and an empty one drops its underscore as well.
TEST(SawProgramFileNames, OrderDescriptionNeverLeavesTheFolder) {
    struct Case {
        QString description;
        QString name;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("/p/sheet_2.saw")},
        {QStringLiteral("17"), QStringLiteral("/p/17_sheet_2.saw")},
        {QStringLiteral("../a\\b/c:d*e?f\"g<h>i|j\nk"),
         QStringLiteral("/p/.._a_b_c_d_e_f_g_h_i_j_k_sheet_2.saw")},
        {QString(300, u'x'), QStringLiteral("/p/") + QString(255, u'x') + QStringLiteral("_sheet_2.saw")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SawProgramExport::ProgramFileName(QStringLiteral("/p"), c.description, 2, QStringLiteral(".saw")),
            c.name);
}

TEST_F(SawProgramExportTest, ScmProgramsAndTheirList) {
    // Sheets 1 to 4 are accepted, sheet 2 has no cut plan; the unaccepted
    // sheet between them gets no number.
    AddSheets({{true, true, "MDF", 3},
               {true, false, "MDF", 1},
               {false, true, "MDF", 1},
               {true, true, "MDF", 2},
               {true, true, "Dąb", 1}});
    SawProgramExport::WriteScmPrograms(Sheets, QStringLiteral("17/A"), Folder, true, nullptr);

    // Sheet 2 failed but keeps its number, so the names go from 1 to 3. The slash of 17/A is
    // replaced here, while the list below keeps the description as it was given.
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("17_A_sheet_1.prg"), QStringLiteral("17_A_sheet_3.prg"),
                                    QStringLiteral("17_A_sheet_4.prg"), QStringLiteral("list")}));
    const QByteArray folder = QFile::encodeName(Folder);
    // A row holds the path, the quantity and a flag. Rows count the written programs without gaps,
    // so row 2 is sheet 3. The flag is 1 on the first row and where the material differs from the
    // row before: MDF 1, MDF 0, Dąb 1. The heading lines end in CR LF, the rows in LF alone.
    EXPECT_EQ(Read(QStringLiteral("list")),
              "[Intestazione]\r\nDescrizione=17/A\r\n[Righe]\r\nNumeroRighe=3\r\n"
              "1=" +
                  folder +
                  "/17_A_sheet_1.prg,3,1\n"
                  "2=" +
                  folder +
                  "/17_A_sheet_3.prg,2,0\n"
                  "3=" +
                  folder +
                  "/17_A_sheet_4.prg,1,1\n"
                  "\r\n");
    const QByteArray program = Read(QStringLiteral("17_A_sheet_1.prg"));
    EXPECT_TRUE(program.startsWith("[Intestazione]\r\nDescrizione=\r\nLunghezza=2800\r\n"));
    EXPECT_TRUE(program.endsWith("\r\n\r\n"));
    // Two carriage returns in a row would mean that line ends already written as CR LF were
    // translated once more.
    EXPECT_FALSE(program.contains("\r\r"));
    // Errors come first, one for each failed sheet, and the closing message last, with another
    // icon and no caption.
    EXPECT_EQ(ShownTexts(), (QStringList{NoProgram(2), TLUM->Translate(461)}));
    EXPECT_EQ(Messages::shown().front().icon, Messages::Icon::Error);
    EXPECT_EQ(Messages::shown().front().caption, TLUM->Translate(3));
    EXPECT_EQ(Messages::shown().back().icon, Messages::Icon::Information);
    EXPECT_EQ(Messages::shown().back().caption, QString());
}

// Having nothing to export is no failure: the list is still written with zero rows, and the
// closing message appears.
TEST_F(SawProgramExportTest, ScmListWithoutAcceptedSheets) {
    AddSheets({{false, true, "MDF", 1}});
    SawProgramExport::WriteScmPrograms(Sheets, QString(), Folder, false, nullptr);
    EXPECT_EQ(Files(), QStringList{QStringLiteral("list")});
    EXPECT_EQ(Read(QStringLiteral("list")),
              "[Intestazione]\r\nDescrizione=\r\n[Righe]\r\nNumeroRighe=0\r\n\r\n");
    EXPECT_EQ(ShownTexts(), QStringList{TLUM->Translate(461)});
}

// Here sheets were accepted but none gave a program. The closing message is held back, yet the
// list is written with zero rows.
TEST_F(SawProgramExportTest, NoClosingMessageWhenEverySheetFailed) {
    AddSheets({{true, false, "MDF", 1}, {true, false, "MDF", 1}});
    SawProgramExport::WriteScmPrograms(Sheets, QString(), Folder, false, nullptr);
    EXPECT_EQ(ShownTexts(), (QStringList{NoProgram(1), NoProgram(2)}));
    EXPECT_EQ(Read(QStringLiteral("list")),
              "[Intestazione]\r\nDescrizione=\r\n[Righe]\r\nNumeroRighe=0\r\n\r\n");
}

TEST_F(SawProgramExportTest, UnwritableProgramIsReportedAndLeftOutOfTheList) {
    AddSheets({{true, true, "MDF", 1}, {true, true, "MDF", 1}});
    // A folder where the first program's file should go.
    QDir().mkpath(QDir(Folder).filePath(QStringLiteral("sheet_1.prg")));
    // Opening a folder for writing fails, so sheet 1 ends with a message that names its path.
    // Sheet 2 goes on and takes row 1 with the flag set, as it is the first program in the list.
    SawProgramExport::WriteScmPrograms(Sheets, QString(), Folder, false, nullptr);
    const QByteArray folder = QFile::encodeName(Folder);
    EXPECT_EQ(Read(QStringLiteral("list")), "[Intestazione]\r\nDescrizione=\r\n[Righe]\r\nNumeroRighe=1\r\n"
                                            "1=" +
                                                folder + "/sheet_2.prg,1,1\n\r\n");
    ASSERT_EQ(Messages::shown().size(), 2u);
    EXPECT_TRUE(Messages::shown()[0].text.endsWith(QDir(Folder).filePath(QStringLiteral("sheet_1.prg"))));
    EXPECT_EQ(Messages::shown()[1].text, TLUM->Translate(461));
}

TEST_F(SawProgramExportTest, AltendorfProgramsWithTheirTreeDumps) {
    // Sheet 2 has no plan, so its files are missing and the third sheet keeps number 3. Its
    // message is shown twice, ahead of the closing one.
    AddSheets({{true, true, "MDF", 1}, {true, false, "MDF", 1}, {true, true, "MDF", 1}});
    SawProgramExport::WriteAltendorfPrograms(Sheets, QString(), Folder, false, 1600, nullptr);
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("sheet_1.log"), QStringLiteral("sheet_1.saw"),
                                    QStringLiteral("sheet_3.log"), QStringLiteral("sheet_3.saw")}));
    EXPECT_EQ(ShownTexts(), (QStringList{NoProgram(2), NoProgram(2), TLUM->Translate(461)}));
    EXPECT_TRUE(Read(QStringLiteral("sheet_1.saw")).startsWith("VER (%0)\r\nID (\"%2\";%3)\r\n"));
    EXPECT_TRUE(Read(QStringLiteral("sheet_1.log")).startsWith("strip\r\nlevel: 0\r\n"));
    // The names are the plan's bytes, code page 1250.
    EXPECT_TRUE(Read(QStringLiteral("sheet_3.log")).contains("useful: P\xF3\xB3ka\r\n"));
}

TEST_F(SawProgramExportTest, CutPlanFileBecomesProgramsBesideIt) {
    const QString path = QDir(Folder).filePath(QStringLiteral("plan.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A sheet of 1000 x 500 with one cut at 600. The second piece starts at 604, behind the 4 of
    // the cut, and 604 + 396 reaches the edge at 1000.
    file.write(
        "SHEET;1000;500;0;0;0;0;4;\nCUT;600;0;600;500;0;1;\nUSEFUL;0;0;600;500;\nUSEFUL;604;0;396;500;");
    file.close();
    SawProgramExport::ImportCutterPlan(path, nullptr);
    // A successful import stays silent, unlike the exports above with their closing message.
    EXPECT_TRUE(Messages::shown().empty());
    const QByteArray saw = Read(QStringLiteral("plan.txt.saw"));
    // Only the end of the program is compared. The cut at 600 appears as 400, its distance from
    // the far edge: 1000 - 600.
    EXPECT_TRUE(saw.endsWith("\r\n\r\n"
                             "BLOCK (0;0;0;1000;500;\"1000\";;;\"500\";1;4)\r\n"
                             "\r\n"
                             "LINE (0;1;400;0;400;500;1;1;1;1;1;1)\r\n"
                             "LINE (0;2;0;0;0;500;1;1;1;1;1;1)\r\n"
                             "\r\n"))
        << saw.toStdString();
    // The endings are added to the whole file name, so plan.txt gives plan.txt.prg and not
    // plan.prg.
    EXPECT_EQ(
        Read(QStringLiteral("plan.txt.prg")),
        "[Intestazione]\r\nDescrizione=\r\nLunghezza=1000\r\nLarghezza=500\r\nSpessore=18.000000\r\n"
        "AltPacco=18.000000\r\n[Righe]\r\nNumeroRighe=4\r\n1=P,600,1\r\n2=RY,0,1\r\n3=RY,0,1\r\n4=Y*\r\n"
        "[Dati]\r\nNumeroDati=1\r\n1=,,1,,,,600,500,18,,,1,,F,F,F,F\r\n[Riferimenti]\r\n1=(1)\r\n\r\n");
}

TEST_F(SawProgramExportTest, RefusedCutPlanFileWritesNothing) {
    const QString path = QDir(Folder).filePath(QStringLiteral("plan.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first row is valid and the second has an unknown keyword. No program may be left behind,
    // so the whole file has to be read before anything is written.
    file.write("SHEET;1000;500;0;0;0;0;4;\nPANEL;0;0;600;500;\n");
    file.close();
    SawProgramExport::ImportCutterPlan(path, nullptr);
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("Invalid board type: PANEL"));
    EXPECT_EQ(Messages::shown()[0].caption, QStringLiteral("Blad!!!"));
    // The plan file itself is still there, with no .saw or .prg beside it.
    EXPECT_EQ(Files(), QStringList{QStringLiteral("plan.txt")});

    // A file that is not there does nothing.
    Messages::clearShown();
    SawProgramExport::ImportCutterPlan(QDir(Folder).filePath(QStringLiteral("none.txt")), nullptr);
    EXPECT_TRUE(Messages::shown().empty());
    EXPECT_EQ(Files(), QStringList{QStringLiteral("plan.txt")});
}
