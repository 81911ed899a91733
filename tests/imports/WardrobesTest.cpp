/*
 * Checks how projects with built-in wardrobes are found on disk, handed to the import window and
 * passed on to the import callbacks. The scan tests write project files and CSV pairs into scratch
 * folders, name the folders in the registry, and then call the scan directly or through the reader
 * thread. The scan fills the module's WardrobeProjects map, which the window reads when it shows
 * its rows. The window tests skip the disk and put entries straight into that map. After the
 * reader ends, events must be processed before the window's state is checked, because the results
 * reach it through the event loop.
 */
#include "Importszaf_form.h"
#include "KitchenFixtures.h"
#include "Modul_bazvn.h"
#include "Registry.h"
#include "SettingsValues.h"
#include "StorageFileWriter.h"
#include "TestEnvironment.h"
#include "Unit3.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using KitchenFixtures::writeFile;

namespace {

// A project file of the design products with the given property lines.
QByteArray project(const QByteArray& properties) {
    return StorageFileWriter::file(properties, {});
}

// The count is written apart from the labels, so a test can claim more wardrobes than it names. An
// empty name leaves the NAZWARYSUNKU line out altogether instead of writing an empty value.
QByteArray wardrobeProject(const QByteArray& name, const QByteArray& designer, int count,
                           const QList<QByteArray>& labels) {
    QByteArray properties;
    if (!name.isEmpty()) properties += "NAZWARYSUNKU=" + name + "\r\n";
    properties += "NPROJEKTANTA=" + designer + "\r\nSzafyRCount=" + QByteArray::number(count) + "\r\n";
    // Labels are numbered from 0: {"L1", "L2"} gives SzafyR0=L1 and SzafyR1=L2.
    for (qsizetype i = 0; i < labels.size(); ++i)
        properties += "SzafyR" + QByteArray::number(i) + '=' + labels[i] + "\r\n";
    return project(properties);
}

// Owns one module and one window per test. The window points to the module and the module points
// to closing_, so they must go in the order window, module, flag.
class WardrobesTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        module_ = std::make_unique<TBazyVN>();
        module_->ClosingFlag = &closing_;
        window_ = std::make_unique<TFormImportSzaf>();
        window_->Module = module_.get();
    }
    void TearDown() override {
        // The window holds a raw pointer to the module, so it has to go first.
        window_.reset();
        module_.reset();
        TestEnvironment::TearDown();
    }

    // Lists folders under a document key (0 is the design products' own).
    static void listFolders(int key, const QStringList& folders) {
        // Keys from 1 up are one ahead of the array: key 3 reads ProductDocumentFolderKeys[2].
        const QString path = key == 0 ? QString::fromLatin1(ProductManagerKey)
                                      : QString::fromLatin1(ProductDocumentFolderKeys[key - 1]);
        TRegistry registry;
        // A failed ASSERT leaves only this helper; the calling test goes on without its folders.
        ASSERT_TRUE(registry.OpenKey(path, true));
        // The list is a count under "ile" and the folders under "0", "1" and so on, so two folders
        // give ile=2 with values 0 and 1.
        registry.WriteString(u"ile"_s, QString::number(folders.size()));
        for (qsizetype j = 0; j < folders.size(); ++j)
            registry.WriteString(QString::number(j), folders[j]);
        registry.CloseKey();
    }
    // Both files of a wardrobe under root.
    void plantWardrobe(const QString& root, const QString& stem) {
        // The stem is the drawing name, an underscore and the label: project Half with label L1
        // needs Half_L1_base.csv and Half_L1_mag.csv.
        writeFile(root + u"/SzafyWnekowe/rozkroj/"_s + stem + u"_base.csv"_s, "A;10;20;1\r\n");
        writeFile(root + u"/SzafyWnekowe/rozkroj/"_s + stem + u"_mag.csv"_s, "S;10;20;1;0;M\r\n");
    }
    // Turns the progress calls into text, so that their order and arguments can be compared as one
    // list. Showing the bar with a maximum of 6 is recorded as "show 1 6". The callbacks keep a
    // pointer to the fixture and must not outlive it.
    TBazyVN::TWardrobeScanReport recorder() {
        return {[this](bool visible, int maximum) {
                    calls_.append(u"show %1 %2"_s.arg(int(visible)).arg(maximum));
                },
                [this] { calls_.append(u"step"_s); }};
    }
    QStringList rows(int column) const {
        QStringList out;
        for (int i = 0; i < window_->ListViewProjekty->topLevelItemCount(); ++i)
            out.append(window_->ListViewProjekty->topLevelItem(i)->text(column));
        return out;
    }
    // The map is keyed by path, so a name needs a search through the entries. The result points
    // into the map and holds only while that entry stays there.
    const TBazyVN::TProjektZSzafami* projectNamed(const QString& name) const {
        for (const auto& [key, p] : module_->WardrobeProjects)
            if (p.Name == name) return &p;
        return nullptr;
    }

    // Declared before module_, which keeps its address, so that it is destroyed after the module.
    std::atomic<bool> closing_{false};
    std::unique_ptr<TBazyVN> module_;
    std::unique_ptr<TFormImportSzaf> window_;
    QStringList calls_;
};

} // namespace

// --- The scan ----------------------------------------------------------------------

TEST_F(WardrobesTest, TwoFoldersOfThreeFilesGiveSixStepsAndTheWardrobesFoundUnderTheFirstRoot) {
    const QString docs0 = scratch(u"docs0"_s), docs1 = scratch(u"docs1"_s);
    const QString root1 = scratch(u"root1"_s), root2 = scratch(u"root2"_s);
    // Two wardrobes, files only for the first: listed with one.
    writeFile(docs0 + u"/half.dat"_s, wardrobeProject("Half", "Ewa", 2, {"L1", "L2"}));
    // Only L1 gets its files, and only under the second root, so Half shows both that later roots
    // are searched and that L2 is dropped.
    plantWardrobe(root2, u"Half_L1"_s);
    // No files for any wardrobe: not listed.
    writeFile(docs0 + u"/none.dat"_s, wardrobeProject("None", "Ewa", 1, {"L1"}));
    // No drawing name: named after its file.
    writeFile(docs0 + u"/Dom.DAT"_s, wardrobeProject("", "Jan", 1, {"P"}));
    plantWardrobe(root1, u"Dom_P"_s);
    // Files under both roots: the first root's.
    writeFile(docs1 + u"/both.dat"_s, wardrobeProject("Both", "Ola", 1, {"X"}));
    plantWardrobe(root1, u"Both_X"_s);
    plantWardrobe(root2, u"Both_X"_s);
    // No storage file at all, and a project without wardrobes.
    writeFile(docs1 + u"/empty.dat"_s);
    writeFile(docs1 + u"/plain.dat"_s, project("NAZWARYSUNKU=Kuchnia\r\n"));
    writeFile(docs1 + u"/notes.txt"_s);
    listFolders(3, {docs0, docs1});

    module_->ScanWardrobeProjects({root1, root2}, recorder());

    // Six is three files from docs0 and three from docs1. Dom.DAT counts in spite of its capital
    // letters and notes.txt does not. Files that end up unlisted, such as none.dat and empty.dat,
    // still take a step, so the bar reaches its maximum. The closing "show 0 -1" hides it.
    QStringList expected{u"show 1 6"_s};
    for (int i = 0; i < 6; ++i)
        expected << u"step"_s;
    expected << u"show 0 -1"_s;
    EXPECT_EQ(calls_, expected);
    ASSERT_EQ(module_->WardrobeProjects.size(), 3u);
    const auto* half = projectNamed(u"Half"_s);
    ASSERT_NE(half, nullptr);
    ASSERT_EQ(half->Wardrobes.size(), 1u);
    EXPECT_EQ(half->Wardrobes[0].Label, u"L1"_s);
    EXPECT_EQ(half->Designer, u"Ewa"_s);
    EXPECT_EQ(half->Path, docs0 + u"/half.dat"_s);
    EXPECT_GT(half->FileTime, 0);
    EXPECT_FALSE(half->DateText.isEmpty());
    const auto* dom = projectNamed(u"Dom"_s);
    ASSERT_NE(dom, nullptr);
    // The stem Dom_P comes from the file name Dom.DAT without its extension, plus the label.
    EXPECT_EQ(dom->Wardrobes.at(0).PartsFile, root1 + u"/SzafyWnekowe/rozkroj/Dom_P_base.csv"_s);
    const auto* both = projectNamed(u"Both"_s);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Wardrobes.at(0).PartsFile, root1 + u"/SzafyWnekowe/rozkroj/Both_X_base.csv"_s);
    EXPECT_EQ(both->Wardrobes.at(0).SheetsFile, root1 + u"/SzafyWnekowe/rozkroj/Both_X_mag.csv"_s);
    // The map's key is the small-letter path.
    EXPECT_TRUE(module_->WardrobeProjects.contains((docs0 + u"/Dom.DAT"_s).toLower()));
}

TEST_F(WardrobesTest, KeysAreReadInOrderAndAProjectReachedTwiceIsListedOnce) {
    const QString docs = scratch(u"docs"_s), root = scratch(u"root"_s);
    // A count far beyond the file's labels lists what the labels give.
    writeFile(docs + u"/a.dat"_s, wardrobeProject("A", "Jan", 2000000000, {"1"}));
    plantWardrobe(root, u"A_1"_s);
    listFolders(0, {docs});
    // The same folder again, now with a trailing slash, next to one that does not exist. Both
    // spellings must lead to the same map key for a.dat.
    listFolders(7, {docs + u"/"_s, scratch(u"missing"_s)});
    // A key whose count is no number lists nothing.
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(ProductDocumentFolderKeys[1]), true));
        registry.WriteString(u"ile"_s, u"dwa"_s);
        registry.WriteString(u"0"_s, docs);
    }
    module_->ScanWardrobeProjects({root}, recorder());
    // Progress counts visits, not distinct projects: a.dat is met once under key 0 and once under
    // key 7, which makes 2, while the map keeps one entry. Had the list with the count "dwa" been
    // read, the maximum would be 3.
    EXPECT_EQ(calls_.first(), u"show 1 2"_s);
    EXPECT_EQ(calls_.count(u"step"_s), 2);
    ASSERT_EQ(module_->WardrobeProjects.size(), 1u);
    EXPECT_EQ(module_->WardrobeProjects.begin()->second.Wardrobes.size(), 1u);
}

TEST_F(WardrobesTest, NamesAndLabelsThatWouldLeaveTheWardrobeFolderAreRefused) {
    const QString docs = scratch(u"docs"_s), root = scratch(u"root"_s);
    // Files planted where each escaping name would lead.
    writeFile(root + u"/SzafyWnekowe/x_L_base.csv"_s, "A;10;20;1\r\n");
    writeFile(root + u"/SzafyWnekowe/x_L_mag.csv"_s, "S;10;20;1;0;M\r\n");
    writeFile(root + u"/x_base.csv"_s, "A;10;20;1\r\n");
    writeFile(root + u"/x_mag.csv"_s, "S;10;20;1;0;M\r\n");
    plantWardrobe(root, u"ok_good"_s);
    // The label "/../../../x" gives rozkroj/n_/../../../x_base.csv, which climbs from n_ to the
    // root. The folder n_ has to exist for such a path to resolve on systems that walk it step by
    // step; otherwise the file would not be found and the refusal would go untested.
    QDir().mkpath(root + u"/SzafyWnekowe/rozkroj/n_"_s);
    const struct {
        const char* file;
        QByteArray name;
        QByteArray label;
    } cases[] = {
        {"name-up.dat", "../x", "L"},
        {"label-up.dat", "n", "/../../../x"},
        {"label-back.dat", "n", "\\..\\..\\..\\x"},
        {"label-colon.dat", "n", "a:b"},
        {"label-control.dat", "n", "a\tb"},
    };
    for (const auto& c : cases)
        writeFile(docs + u'/' + QString::fromLatin1(c.file), wardrobeProject(c.name, "Jan", 1, {c.label}));
    // A refused label leaves the project's other wardrobes.
    writeFile(docs + u"/ok.dat"_s, wardrobeProject("ok", "Jan", 2, {"../../x", "good"}));
    listFolders(1, {docs});

    // The report is empty here, so the scan also has to work with no progress callbacks set.
    module_->ScanWardrobeProjects({root}, {});

    ASSERT_EQ(module_->WardrobeProjects.size(), 1u);
    const auto& ok = module_->WardrobeProjects.begin()->second;
    EXPECT_EQ(ok.Name, u"ok"_s);
    ASSERT_EQ(ok.Wardrobes.size(), 1u);
    EXPECT_EQ(ok.Wardrobes[0].Label, u"good"_s);
}

// --- The reader thread ------------------------------------------------------------------

TEST_F(WardrobesTest, TheReaderHandsProgressAndProjectsToTheWindowAndAlwaysFinishes) {
    const QString docs = scratch(u"docs"_s), root = scratch(u"root"_s);
    writeFile(docs + u"/a.dat"_s, wardrobeProject("A", "Jan", 1, {"1"}));
    writeFile(docs + u"/b.dat"_s, wardrobeProject("B", "Ewa", 1, {"1"}));
    plantWardrobe(root, u"A_1"_s);
    plantWardrobe(root, u"B_1"_s);
    listFolders(2, {docs});
    module_->BasePaths = {root};

    // The constructor already sets the thread going; there is no separate start call.
    TwczytajSzafyZlecenia reader(module_.get(), window_.get());
    // A change of the roots meanwhile does not change what the reader walks.
    module_->BasePaths.clear();
    // The time limit turns a reader that hangs into a failed test instead of a blocked run.
    ASSERT_TRUE(reader.wait(QDeadlineTimer(60000)));
    EXPECT_TRUE(reader.IsTerminated());
    // The reader's calls to the window wait in this thread's event queue. Without this line the
    // rows would not be there yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_->ProjectsShown);
    EXPECT_EQ(rows(0), (QStringList{u"A"_s, u"B"_s}));
    EXPECT_EQ(rows(1), (QStringList{u"Jan"_s, u"Ewa"_s}));
    EXPECT_EQ(window_->SzafyProgressBar->maximum(), 2);
    EXPECT_TRUE(window_->SzafyProgressBar->isHidden());
}

TEST_F(WardrobesTest, AClosingMainWindowStopsTheReaderWithoutRows) {
    const QString docs = scratch(u"docs"_s), root = scratch(u"root"_s);
    writeFile(docs + u"/a.dat"_s, wardrobeProject("A", "Jan", 1, {"1"}));
    plantWardrobe(root, u"A_1"_s);
    listFolders(2, {docs});
    module_->BasePaths = {root};
    // Set before the reader exists, so the outcome does not depend on how far the thread gets.
    closing_ = true;
    TwczytajSzafyZlecenia reader(module_.get(), window_.get());
    ASSERT_TRUE(reader.wait(QDeadlineTimer(60000)));
    // Delivers what the reader did queue. The bar being shown below proves that events arrived, so
    // the empty list is not just a hand-over still waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(reader.IsTerminated());
    EXPECT_FALSE(window_->ProjectsShown);
    EXPECT_EQ(window_->ListViewProjekty->topLevelItemCount(), 0);
    // The bar stays as the scan left it: shown.
    EXPECT_FALSE(window_->SzafyProgressBar->isHidden());
}

TEST_F(WardrobesTest, AReaderStillRunningIsStoppedAndJoinedWhenItGoes) {
    const QString docs = scratch(u"docs"_s);
    for (int i = 0; i < 40; ++i)
        writeFile(docs + u"/p%1.dat"_s.arg(i), wardrobeProject("P", "Jan", 1, {"1"}));
    listFolders(1, {docs});
    // Seven keys with the same 40 files make 280 visits, enough work that the reader is likely
    // still busy when it is told to stop.
    for (int k = 2; k <= 7; ++k)
        listFolders(k, {docs});
    {
        TwczytajSzafyZlecenia reader(module_.get(), window_.get());
        // Terminate only asks the thread to stop. The end of the block destroys the reader, which
        // has to wait for the thread, since the module and window it uses go soon after.
        reader.Terminate();
    }
    // The window outlives nothing it was promised: the hand-over is dropped
    // with it.
    window_.reset();
    QCoreApplication::processEvents();
    // Nothing is compared: the test passes by getting here without a crash or a hang.
    SUCCEED();
}

// --- The window ---------------------------------------------------------------------------

namespace {

// Builds a map entry without any files. The date text is the same "d" for each project, so only
// the time tells their dates apart. Wardrobe 1 of /p/Dom.dat gets the label L1 and the files
// /p/Dom.dat.1.base and /p/Dom.dat.1.mag.
TBazyVN::TProjektZSzafami listed(const QString& name, const QString& designer, const QString& path,
                                 int64_t time, int wardrobes) {
    TBazyVN::TProjektZSzafami p{u"d"_s, time, name, path, designer, {}};
    for (int i = 0; i < wardrobes; ++i)
        p.Wardrobes.push_back({u"L%1"_s.arg(i), path + u".%1.base"_s.arg(i), path + u".%1.mag"_s.arg(i)});
    return p;
}

} // namespace

TEST_F(WardrobesTest, ColumnClicksShareOneDirection) {
    // By designer the ascending order is n2, n1, n3; by path and by time it is n2, n3, n1. A sort
    // by designer therefore cannot be mistaken for the other two.
    for (const auto& p :
         {listed(u"n1"_s, u"Bea"_s, u"/c/P1.dat"_s, 30, 1), listed(u"n2"_s, u"Adam"_s, u"/a/P2.dat"_s, 10, 1),
          listed(u"n3"_s, u"Cyryl"_s, u"/b/P3.dat"_s, 20, 1)})
        module_->WardrobeProjects[p.Path.toLower()] = p;
    // Before the hand-over a click does nothing.
    window_->ListViewProjektyColumnClick(1);
    EXPECT_EQ(window_->ListViewProjekty->topLevelItemCount(), 0);
    window_->ShowProjects();
    EXPECT_EQ(rows(0), (QStringList{u"n2"_s, u"n3"_s, u"n1"_s}));

    // Each click turns the direction round, starting with descending: clicks 1, 3 and 5 descend,
    // clicks 2, 4 and 6 ascend. Column 3 is checked through the names in column 0, as its own
    // texts are equal; n1, n3, n2 are the times 30, 20, 10. Column 0 does not sort by the name it
    // shows, or the last click would give n1, n2, n3.
    const struct {
        int column;
        int shownColumn;
        QStringList expected;
    } clicks[] = {
        {1, 1, {u"Cyryl"_s, u"Bea"_s, u"Adam"_s}},
        {1, 1, {u"Adam"_s, u"Bea"_s, u"Cyryl"_s}},
        {1, 1, {u"Cyryl"_s, u"Bea"_s, u"Adam"_s}},
        // The direction goes on from the last click, whatever its column.
        {2, 2, {u"/a/P2.dat"_s, u"/b/P3.dat"_s, u"/c/P1.dat"_s}},
        {3, 0, {u"n1"_s, u"n3"_s, u"n2"_s}},
        {0, 0, {u"n2"_s, u"n3"_s, u"n1"_s}},
    };
    for (const auto& click : clicks) {
        // Raises the header's own signal, so the connection to the window's handler is tested too.
        window_->ListViewProjekty->header()->sectionClicked(click.column);
        EXPECT_EQ(rows(click.shownColumn), click.expected) << "column " << click.column;
    }
}

TEST_F(WardrobesTest, TheSelectedWardrobesAreImportedInTurnAndACancelSkipsTheSheets) {
    // The key is in small letters while Path keeps its capital, so the imports below work only if
    // the path is lowered before the lookup.
    module_->WardrobeProjects[u"/p/dom.dat"_s] = listed(u"Dom"_s, u"Jan"_s, u"/p/Dom.dat"_s, 1, 3);
    QStringList imported;
    bool cancelSecond = false;
    // Returning false stands for a cancelled parts import. The text ".1." occurs only in the
    // second wardrobe's file names.
    module_->ImportWardrobeParts = [&](const QString& file) {
        imported.append(file);
        return !(cancelSecond && file.contains(u".1."_s));
    };
    module_->ImportWardrobeSheets = [&](const QString& file) { imported.append(file); };
    int afterImport = 0;
    window_->WardrobesImported = [&] { ++afterImport; };
    window_->ShowProjects();

    // Without a selected project the button does nothing.
    window_->SpeedButtonImport->click();
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_EQ(afterImport, 0);

    window_->ListViewProjekty->topLevelItem(0)->setSelected(true);
    ASSERT_EQ(window_->ListBoxSzafy->count(), 3);
    // Nor without a selected wardrobe.
    window_->SpeedButtonImport->click();
    EXPECT_TRUE(imported.isEmpty());
    EXPECT_EQ(afterImport, 0);
    // The number shown counts from 1 and the label comes from the project, so index 1 reads "nr 2
    // (L1)".
    EXPECT_EQ(window_->ListBoxSzafy->item(1)->text(), u"Szafa nr 2 (L1)"_s);
    window_->ListBoxSzafy->item(0)->setSelected(true);
    window_->ListBoxSzafy->item(1)->setSelected(true);
    cancelSecond = true;
    window_->SpeedButtonImport->click();
    // Parts come before sheets for each wardrobe. The second wardrobe's .mag file is absent
    // because its parts import was cancelled.
    EXPECT_EQ(imported, (QStringList{u"/p/Dom.dat.0.base"_s, u"/p/Dom.dat.0.mag"_s, u"/p/Dom.dat.1.base"_s}));
    // Called once per click, not once per wardrobe, and also when one of them was cancelled.
    EXPECT_EQ(afterImport, 1);

    // Out-of-range and unknown projects add nothing.
    imported.clear();
    // Three wardrobes have the indexes 0 to 2, so 3 is the first one past the end.
    module_->ImportWardrobe(u"/p/Dom.dat"_s, 3);
    module_->ImportWardrobe(u"/p/Dom.dat"_s, -1);
    module_->ImportWardrobe(u"/p/other.dat"_s, 0);
    EXPECT_TRUE(imported.isEmpty());
}

// For a look at the window: TARNIK_SCREENSHOT_DIR names where its picture
// goes.
TEST_F(WardrobesTest, PictureOfTheWindow) {
    const QByteArray folder = qgetenv("TARNIK_SCREENSHOT_DIR");
    if (folder.isEmpty()) GTEST_SKIP() << "no TARNIK_SCREENSHOT_DIR";
    module_->WardrobeProjects[u"/home/jan/dokumenty/szafa.dat"_s] =
        listed(u"Szafa przedpokój"_s, u"Jan Kowal"_s, u"/home/jan/Dokumenty/Szafa.dat"_s, 1, 2);
    module_->WardrobeProjects[u"/home/jan/dokumenty/sypialnia.dat"_s] =
        listed(u"Sypialnia"_s, u"Ewa Nowak"_s, u"/home/jan/Dokumenty/Sypialnia.dat"_s, 2, 1);
    for (auto& [key, project] : module_->WardrobeProjects)
        project.DateText = u"2026-12-01 10:15"_s;
    window_->ShowProgress(true, 10);
    window_->StepProgress();
    window_->ShowProjects();
    // Selecting the project fills the wardrobe list, so this must come before item(0) of that list
    // is used.
    window_->ListViewProjekty->topLevelItem(0)->setSelected(true);
    window_->ListBoxSzafy->item(0)->setSelected(true);
    window_->resize(900, 400);
    window_->show();
    // The folder must already exist, since saving a picture does not create it.
    EXPECT_TRUE(window_->grab().save(QString::fromLocal8Bit(folder) + u"/wardrobe-import-window.png"_s));
}
