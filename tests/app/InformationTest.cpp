/*
 * Tests the main window's information commands: the manual, the program update, the build stamp
 * and the about box. The fixture registers a recorder with QDesktopServices for the http, https
 * and file schemes, so an address opened through it lands in a list instead of a browser or
 * viewer. The tests trigger a command on Form1 and then read that list or the messages kept by
 * Messages.
 */
#include "MainWindowFixture.h"

#include "About.h"
#include "ModalDialog.h"

#include <QAction>
#include <QDesktopServices>
#include <QFile>
#include <QUrl>

namespace {

class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class InformationTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The slot is looked up by the name "open", so it has to remain a slot taking one QUrl.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    void TearDown() override {
        // URL handlers are global to the process while the recorder dies with the test, so the
        // schemes registered in SetUp are released here.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        MainWindowFixture::TearDown();
    }
    UrlRecorder recorder;
};

TEST_F(InformationTest, ManualItemFollowsTheManualFileAndOpensIt) {
    Form1->FormActivate();
    EXPECT_FALSE(Form1->Instrukcjaobslugiprogramu1->isVisible());
    Form1->Instrukcjaobslugiprogramu1Click();
    EXPECT_TRUE(recorder.opened.isEmpty());

    QFile manual(programFolder() + QStringLiteral("Tarnik_v4.pdf"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.close();
    Form1->FormActivate();
    EXPECT_TRUE(Form1->Instrukcjaobslugiprogramu1->isVisible());
    Form1->Instrukcjaobslugiprogramu1->trigger();
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl::fromLocalFile(programFolder() + QStringLiteral("Tarnik_v4.pdf")));
}

TEST_F(InformationTest, UpdateCommandNeedsALanguageFileWithTheAddress) {
    // No language file: the address text is not asked for.
    Form1->Aktualizacjaprogramu1->trigger();
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(InformationTest, BuildStampCommandIsDisabledAndShowsTheStamp) {
    // QAction::trigger does nothing on a disabled action, so no message comes. Calling the handler
    // directly goes past that state.
    Form1->Action1->trigger();
    EXPECT_TRUE(Messages::shown().empty());
    Form1->Action1Execute();
    ASSERT_EQ(Messages::shown().size(), 1u);
    EXPECT_EQ(Messages::shown()[0].text, QStringLiteral("1612081009"));
    EXPECT_TRUE(Messages::shown()[0].caption.isEmpty());
    EXPECT_EQ(Messages::shown()[0].buttons, unsigned(Messages::Ok));
}

TEST_F(InformationTest, AboutBoxIsShownModallyAndGoneAfterwards) {
    QString caption;
    // Set up before the trigger, because the modal box runs inside it and is closed from here by
    // reject.
    const OnModal<TAbout1> user([&caption](TAbout1& box) {
        caption = box.windowTitle();
        EXPECT_EQ(About1, &box);
        box.Image1Click();
        box.reject();
    });
    Form1->Oprogramie1->trigger();
    EXPECT_EQ(caption, QStringLiteral("O programie"));
    EXPECT_EQ(About1, nullptr);
    // Text 405 is a web address among the built-in texts.
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0].scheme(), QStringLiteral("https"));
}

} // namespace

#include "InformationTest.moc"
