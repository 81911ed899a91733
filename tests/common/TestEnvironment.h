#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives each test its own settings store, program folder, user data folder
// and desktop data folder (XDG_DATA_HOME), so nothing a test does touches the
// real configuration. Message boxes are answered by the responder (OK by
// default) and recorded.
class TestEnvironment : public ::testing::Test {
public:
    // Points the stores, the home folder and the XDG folders at a scratch
    // folder for the whole test process, so that tests without this fixture
    // stay away from the user's files too. Called before the application
    // object is made.
    static void installProcessSandbox();

protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const; // with trailing '/'
    QString userDataFolder() const;
    QString registryFolder() const;
    // What XDG_DATA_HOME points at during the test.
    QString xdgDataFolder() const;
    // A path inside the test's own scratch folder.
    QString scratch(const QString& name) const;
    // From now on every message box is answered as Enter answers it: with
    // its default button.
    static void answerWithEnter();

    QTemporaryDir root_;
};
