/*
 * Checks what closing the main window and the quit command ask, save and end, with and without
 * parts in the project. Each row of a case table goes through prepare, which puts a projects
 * manager with a fixed save result into the global ProjectsManagerForm and sets the answer to the
 * question. The test then closes the window or triggers the quit action and reads the recorded
 * message, the registry and the closing flags. A last test uses two running threads to show that a
 * cancelled close leaves them alone and that the end of the program waits for them.
 */
#include "MainWindowFixture.h"

#include "Obsluga_rejestrow.h"
#include "Registry.h"

#include <QAction>
#include <QThread>

namespace {

const QString mainKey = QString::fromLatin1(MainSettingsKey);
const QString viewKey = QString::fromLatin1(MainViewSettingsKey);

// A projects manager whose save gives a chosen answer.
class ProjectsManagerStandIn : public TProjectsManagerForm {
public:
    explicit ProjectsManagerStandIn(int result) : result_(result) {}
    // Saves nothing: it counts the call and returns the chosen result, so a test can tell "a save
    // was requested" apart from "the save succeeded".
    int SaveCurrent() override {
        ++saves;
        return result_;
    }
    int saves = 0;

private:
    int result_;
};

// One row of the tables below. The saved result matters only when a project with parts is answered
// Yes, because no other combination calls the projects manager.
struct CloseCase {
    const char* name;
    bool withParts;
    int answer;
    int saveResult; // what the projects manager's save gives
    bool closes;
    // Read by the window-close test only; the quit test expects written settings in each of its
    // rows.
    bool settingsWritten;
};

// GoogleTest finds this function through the namespace of the type and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.name;
}

class CloseTest : public MainWindowFixture, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The first start wrote the main key; start each case without it.
        TRegistry registry;
        registry.DeleteKey(mainKey);
        original_ = ProjectsManagerForm;
    }
    void TearDown() override {
        ProjectsManagerForm = original_;
        MainWindowFixture::TearDown();
        manager_.reset();
    }

    // One value stands for the whole group of settings. As SetUp deleted the key, finding the
    // value means that the case itself wrote it.
    static bool settingsWritten() {
        TRegistry registry;
        return registry.OpenKeyReadOnly(mainKey) && registry.ValueExists(MainSettings::Name.name.toString());
    }
    static bool viewSettingsWritten() {
        TRegistry registry;
        return registry.OpenKeyReadOnly(viewKey) &&
               registry.ValueExists(MainViewSettings::Columns.name.toString());
    }

    // The project of the case, its projects manager and the answer.
    void prepare(const CloseCase& c) {
        // A single part is enough to switch the program to the question about saving the project;
        // without it the question is whether to quit.
        if (c.withParts) addPart(QStringLiteral("bok"), 300, 700, 2);
        manager_ = std::make_unique<ProjectsManagerStandIn>(c.saveResult);
        ProjectsManagerForm = manager_.get();
        answerWith(c.answer);
    }

    TProjectsManagerForm* original_ = nullptr;
    std::unique_ptr<ProjectsManagerStandIn> manager_;
};

// The result becomes part of the test name, so GoogleTest needs it to be unique within the table
// and made of letters, digits and underscores only.
std::string caseName(const ::testing::TestParamInfo<CloseCase>& info) {
    return info.param.name;
}

TEST_P(CloseTest, WindowCloseAsksAndWritesSettingsOnlyAfterYesOrNo) {
    const CloseCase& c = GetParam();
    prepare(c);

    // The window has to be shown first, or the later check that a refused close leaves it visible
    // would fail.
    Form1->show();
    // close() returns whether the window accepted the close event, so it is false when the user
    // backs out.
    const bool closed = Form1->close();

    EXPECT_EQ(closed, c.closes);
    EXPECT_EQ(Form1->isVisible(), !c.closes);
    // This is an ASSERT because the next line takes the first element, which does not exist in an
    // empty list.
    ASSERT_EQ(Messages::shown().size(), 1u);
    const Messages::Request& asked = Messages::shown().front();
    EXPECT_EQ(asked.caption, QStringLiteral("UWAGA"));
    EXPECT_EQ(asked.icon, Messages::Icon::Question);
    if (c.withParts) {
        EXPECT_EQ(asked.text, QStringLiteral("Czy przed zamknięciem chcesz zapisać aktualny projekt ?"));
        EXPECT_EQ(asked.buttons, unsigned(Messages::YesNoCancel));
    } else {
        EXPECT_EQ(asked.text, QStringLiteral("Czy na pewno chcesz wyjść z programu ?"));
        EXPECT_EQ(asked.buttons, unsigned(Messages::YesNo));
    }
    // A save is requested only for parts and Yes. In PartsYesSaveCancelled the count is 1 and the
    // save returns mrCancel, so the window stays open although the user answered Yes.
    EXPECT_EQ(manager_->saves, c.withParts && c.answer == Messages::mrYes ? 1 : 0);
    EXPECT_EQ(settingsWritten(), c.settingsWritten);
    // The view settings are expected even after Cancel, unlike the main settings checked one line
    // above.
    EXPECT_TRUE(viewSettingsWritten());
    // The readers are told to stop only by a confirmed close.
    EXPECT_EQ(Form1->ClosingFlag.load(), c.closes);
    EXPECT_EQ(Application->Terminated(), c.closes);
}

constexpr int Y = Messages::mrYes;
constexpr int N = Messages::mrNo;
constexpr int C = Messages::mrCancel;

// The last two columns are "closes" and "settings written". They differ only for EmptyNo, where
// the settings are already written when the user decides to stay.
INSTANTIATE_TEST_SUITE_P(
    Matrix, CloseTest,
    ::testing::Values(CloseCase{"EmptyYes", false, Y, Y, true, true},
                      // "No" to "really quit?" keeps the window, after writing the settings.
                      CloseCase{"EmptyNo", false, N, Y, false, true},
                      CloseCase{"PartsYesSaved", true, Y, Y, true, true},
                      CloseCase{"PartsYesSaveCancelled", true, Y, C, false, false},
                      CloseCase{"PartsNo", true, N, Y, true, true},
                      CloseCase{"PartsCancel", true, C, Y, false, false}),
    caseName);

// A suite of its own is needed because GoogleTest runs a value table against each TEST_P of the
// suite it names, and the quit command has different expectations.
class QuitTest : public CloseTest {};

TEST_P(QuitTest, QuitCommandWritesSettingsAndEndsUnlessCancelledOrNotSaved) {
    const CloseCase& c = GetParam();
    prepare(c);

    // Triggers the action directly, so neither a shown window nor an open menu is needed.
    Form1->Zamknijprogram1->trigger();

    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown().front().buttons,
              unsigned(c.withParts ? Messages::YesNoCancel : Messages::YesNo));
    // Settings and view settings are written whatever the answer.
    EXPECT_TRUE(settingsWritten());
    EXPECT_TRUE(viewSettingsWritten());
    EXPECT_EQ(Application->Terminated(), c.closes);
    EXPECT_EQ(Form1->ClosingFlag.load(), c.closes);
}

// The "closes" column equals that of the window-close table. The difference is in
// PartsYesSaveCancelled and PartsCancel, where quitting writes the settings although the program
// goes on.
INSTANTIATE_TEST_SUITE_P(Matrix, QuitTest,
                         ::testing::Values(CloseCase{"EmptyYes", false, Y, Y, true, true},
                                           CloseCase{"EmptyNo", false, N, Y, false, true},
                                           CloseCase{"PartsYesSaved", true, Y, Y, true, true},
                                           // A save that did not happen keeps the program running.
                                           CloseCase{"PartsYesSaveCancelled", true, Y, C, false, true},
                                           CloseCase{"PartsNo", true, N, Y, true, true},
                                           CloseCase{"PartsCancel", true, C, Y, false, true}),
                         caseName);

// A reader that works until it is asked to stop, the way the order readers do.
class Reader : public QThread {
public:
    // Runs until requestInterruption() is called, looking once per millisecond. The flag is set
    // after the loop, so it proves that the thread left in an orderly way and was not cut off.
    void run() override {
        while (!isInterruptionRequested())
            QThread::msleep(1);
        finishedReading = true;
    }
    // Atomic because the reader thread writes it and the test thread reads it.
    std::atomic<bool> finishedReading{false};
};

using ReaderThreadTest = MainWindowFixture;

TEST_F(ReaderThreadTest, CancelledCloseLeavesReadersAndTheEndJoinsThem) {
    Reader orders;
    Reader wardrobes;
    orders.start();
    wardrobes.start();
    // The form gets plain pointers to objects on this test's stack. Both threads must have
    // finished before the test returns, since destroying a running QThread aborts the process.
    Form1->OrderReaderThread = &orders;
    Form1->WardrobeReaderThread = &wardrobes;
    addPart(QStringLiteral("bok"), 300, 700, 2);
    answerWith(Messages::mrCancel);

    // With a part in the project the question offers Cancel, and that answer must leave the flag
    // and the interruption request untouched.
    EXPECT_FALSE(Form1->close());
    EXPECT_FALSE(Form1->ClosingFlag);
    EXPECT_FALSE(orders.isInterruptionRequested());

    // The program is ended here and not left to TearDown, because the readers can be examined only
    // while they are still in scope.
    FinishTarnik();
    EXPECT_TRUE(orders.isFinished());
    EXPECT_TRUE(wardrobes.isFinished());
    EXPECT_TRUE(orders.finishedReading);
}

} // namespace
