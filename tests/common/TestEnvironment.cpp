/*
 * Switches process-wide settings (folder overrides, registry storage, XDG_DATA_HOME, message
 * responder) between a folder per test and one sandbox for the whole process. SetUp points them
 * into root_, and TearDown points them back at the sandbox that installProcessSandbox made.
 */
#include "TestEnvironment.h"

#include "FileAssociation.h"
#include "Folders.h"
#include "Messages.h"
#include "Registry.h"
#include "TestFolders.h"

#include <QDir>
#include <QFile>

// A failed ASSERT leaves SetUp at once; GoogleTest then skips the test body but still runs
// TearDown.
void TestEnvironment::SetUp() {
    ASSERT_TRUE(root_.isValid());
    QDir dir(root_.path());
    // These names must match the ones the folder accessors and scratch() build their paths from.
    for (const char* sub : {"program", "userdata", "registry", "scratch", "xdgdata"})
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(sub)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(xdgDataFolder()));
    Folders::setProgramFolderOverride(programFolder());
    Folders::setUserDataFolderOverride(userDataFolder());
    TRegistry::setStorageFolder(registryFolder());
    Messages::clearShown();
    Messages::setResponder([](const Messages::Request&) { return Messages::mrOk; });
}

namespace {
QTemporaryDir* processSandbox = nullptr;

void pointAtProcessSandbox() {
    // The desktop's data folder too: start-up registers the project file type
    // there, and the MIME cache is left alone.
    if (processSandbox)
        qputenv("XDG_DATA_HOME", QFile::encodeName(processSandbox->filePath(QStringLiteral("xdgdata"))));
    FileAssociation::setMimeCacheUpdater([](const QString&) {});
    Folders::setProgramFolderOverride(QString());
    Folders::setUserDataFolderOverride(processSandbox ? processSandbox->filePath(QStringLiteral("userdata"))
                                                      : QString());
    TRegistry::setStorageFolder(processSandbox ? processSandbox->filePath(QStringLiteral("registry"))
                                               : QString());
}
} // namespace

// The static folder outlives every test, which keeps processSandbox valid until the process exits.
// Its xdgdata folder is made by PointHomeFoldersAt, so only the other two are created here.
void TestEnvironment::installProcessSandbox() {
    static QTemporaryDir dir;
    processSandbox = &dir;
    QDir(dir.path()).mkpath(QStringLiteral("userdata"));
    QDir(dir.path()).mkpath(QStringLiteral("registry"));
    PointHomeFoldersAt(dir.path());
    pointAtProcessSandbox();
}

// Runs before the fixture is destroyed, so the overrides have left root_ by the time its folder is
// deleted.
void TestEnvironment::TearDown() {
    Messages::setResponder({});
    Messages::clearShown();
    pointAtProcessSandbox();
}

QString TestEnvironment::programFolder() const {
    return root_.filePath(QStringLiteral("program")) + u'/';
}

QString TestEnvironment::userDataFolder() const {
    return root_.filePath(QStringLiteral("userdata"));
}

QString TestEnvironment::xdgDataFolder() const {
    return root_.filePath(QStringLiteral("xdgdata"));
}

QString TestEnvironment::registryFolder() const {
    return root_.filePath(QStringLiteral("registry"));
}

// Replaces the OK responder of SetUp until TearDown clears it.
void TestEnvironment::answerWithEnter() {
    Messages::setResponder([](const Messages::Request& request) {
        return Messages::codeOf(Messages::defaultButtonOf(request));
    });
}

// Only builds the path: for "a/b.txt" the caller must create "a" first.
QString TestEnvironment::scratch(const QString& name) const {
    return root_.filePath(QStringLiteral("scratch/") + name);
}
