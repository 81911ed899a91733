// The start with no project given, as the desktop runs it: the program's own
// start-up, its window shown maximised and activated by the window system,
// the shipped language file and a data folder that already holds projects.
// The projects manager that the start offers is shown to a user who has not
// touched anything yet: it asks nothing and writes no project nobody named.
#include "MainWindowFixture.h"
#include "ModalDialog.h"

#include "Class_tlumaczenie.h"
#include "Folders.h"
#include "LanguageFileTexts.h"
#include "ProjectTestFiles.h"
#include "stock/Moduldanych.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

using namespace ProjectTestFiles;

// What the data folder holds before the start.
struct Start {
    const char* name;
    // The program ran before: its settings are there, and a stock of
    // sheets, whose margins are not those of the settings.
    bool earlierRun;
};

void PrintTo(const Start& start, std::ostream* out) {
    *out << start.name;
}

class StartWithoutProjectTest : public TestEnvironment, public ::testing::WithParamInterface<Start> {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        CopyShippedLanguageFile(programFolder());
        ASSERT_TRUE(
            writeFile(Folders::DataPath(QStringLiteral("jezyk.ini")), "[jezyki]\r\ndomyslny=lang0\r\n"));
        projects = Folders::DataPath(QStringLiteral("PROJEKTY"));
        ASSERT_TRUE(QDir().mkpath(projects));
        for (const char* name : {"Kuchnia", "Szafa", "Regal"})
            ASSERT_TRUE(writeFile(projectPath(QString::fromLatin1(name)), fixture("small_v102.tnp")));
        TForm1::SetPrinterQuery([] { return false; });
        if (GetParam().earlierRun) runEarlier();
        before = projectFiles();
        Messages::setResponder([](const Messages::Request&) { return Messages::mrCancel; });
    }
    void TearDown() override {
        FinishTarnik();
        TForm1::SetPrinterQuery({});
        TestEnvironment::TearDown();
    }

    // A run that wrote the settings and put sheets into the stock.
    static void runEarlier() {
        StartTarnik();
        MagazynWnd->StockSheets.Add(QStringLiteral("Płyta"), 2070, 2800, 5, 1, QStringLiteral("Dąb"), true,
                                    false);
        ASSERT_TRUE(SaveSheetStockTable(MagazynWnd->StockSheets));
        FinishTarnik();
    }

    QString projectPath(const QString& name) const {
        return QDir(projects).filePath(name + QStringLiteral(".tnp"));
    }
    std::vector<std::string> projectFiles() const {
        return texts(QDir(projects).entryList({QStringLiteral("*.tnp")}, QDir::Files, QDir::Name));
    }
    static std::vector<std::string> texts(const QStringList& list) {
        std::vector<std::string> result;
        for (const QString& text : list)
            result.push_back(text.toStdString());
        return result;
    }

    // Starts as the program does up to its message loop and lets the window
    // system activate the window; act runs on the projects manager that the
    // start offers.
    static void start(std::function<void(TProjectsManagerForm&)> act) {
        const OnModal<TProjectsManagerForm> manager(std::move(act));
        StartTarnik();
        Application->MainForm()->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([&manager] { return manager.count() > 0; }));
    }

    static void select(TProjectsManagerForm& manager, const QString& name) {
        for (int i = 0; i < manager.ProjectList->topLevelItemCount(); ++i)
            if (manager.ProjectList->topLevelItem(i)->text(0) == name)
                manager.ProjectList->setCurrentItem(manager.ProjectList->topLevelItem(i));
    }

    static std::vector<std::string> questions() {
        QStringList shown;
        for (const Messages::Request& request : Messages::shown())
            shown << request.text;
        return texts(shown);
    }

    QString projects;
    std::vector<std::string> before;
};

TEST_P(StartWithoutProjectTest, NewAtTheFirstShowingAsksNothingAndWritesOnlyTheNamedProject) {
    start([](TProjectsManagerForm& m) {
        // A name dialog left without a name writes nothing; a name makes the
        // new project.
        {
            const OnModal<TProjectNameDialog> cancelled([](TProjectNameDialog& d) { d.reject(); });
            m.NewButton->click();
        }
        EXPECT_TRUE(m.isVisible());
        const OnModal<TProjectNameDialog> named([](TProjectNameDialog& d) {
            d.ProjectNameEdit->setText(QStringLiteral("Nowa"));
            d.accept();
        });
        m.NewButton->click();
    });
    EXPECT_EQ(questions(), std::vector<std::string>());
    EXPECT_EQ(projectFiles(), texts({"Kuchnia.tnp", "Nowa.tnp", "Regal.tnp", "Szafa.tnp"}));
    EXPECT_EQ(Form1->ProjectFileName.toStdString(), projectPath(QStringLiteral("Nowa")).toStdString());
}

TEST_P(StartWithoutProjectTest, OpenAtTheFirstShowingAsksNothing) {
    start([](TProjectsManagerForm& m) {
        select(m, QStringLiteral("Szafa"));
        m.OpenButton->click();
    });
    EXPECT_EQ(questions(), std::vector<std::string>());
    EXPECT_EQ(Form1->ProjectFileName.toStdString(), projectPath(QStringLiteral("Szafa")).toStdString());
    EXPECT_EQ(projectFiles(), before);
}

// Closed at the start, the manager comes back on the user's command: it asks
// nothing while the project is untouched, and asks once a part has changed;
// so does closing the program.
TEST_P(StartWithoutProjectTest, OnlyAChangedProjectIsOfferedForSaving) {
    start([](TProjectsManagerForm& m) { m.CloseButton->click(); });
    {
        const OnModal<TProjectsManagerForm> open([](TProjectsManagerForm& m) {
            select(m, QStringLiteral("Kuchnia"));
            m.OpenButton->click();
            EXPECT_FALSE(m.isVisible());
        });
        Form1->Otworz_projektClick();
    }
    EXPECT_EQ(questions(), std::vector<std::string>());
    ASSERT_EQ(Form1->ProjectFileName.toStdString(), projectPath(QStringLiteral("Kuchnia")).toStdString());

    Form1->PartList.Parts.front().Quantity += 1;
    {
        const OnModal<TProjectsManagerForm> open([](TProjectsManagerForm& m) {
            select(m, QStringLiteral("Regal"));
            m.OpenButton->click();
            EXPECT_TRUE(m.isVisible());
        });
        Form1->Otworz_projektClick();
    }
    EXPECT_EQ(questions(), texts({TLUM->Translate(490)}));
    Messages::clearShown();
    EXPECT_FALSE(Form1->close());
    EXPECT_EQ(questions(), texts({TLUM->Translate(1) + QStringLiteral(" ?")}));
    EXPECT_EQ(projectFiles(), before);
}

INSTANTIATE_TEST_SUITE_P(Starts, StartWithoutProjectTest,
                         ::testing::Values(Start{"FirstStart", false}, Start{"LaterStartWithAStock", true}),
                         [](const ::testing::TestParamInfo<Start>& info) { return info.param.name; });

} // namespace
