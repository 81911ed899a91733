// Starts the program on a real display (Xvfb), finds its main window and
// quits it through the window's close button and the real question box; the
// start has registered the project file type in the desktop's data folder.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "FileAssociation.h"
#include "Folders.h"
#include "Mainform.h"
#include "ModalDialog.h"
#include "OnceEvent.h"
#include "Registry.h"
#include "Tarnik.h"
#include "TestFolders.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    const std::unique_ptr<QApplication> application = MakeTarnikApplication(argc, argv);
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) return 3;
    Folders::setProgramFolderOverride(sandbox.filePath(QStringLiteral("program")) + u'/');
    Folders::setUserDataFolderOverride(sandbox.filePath(QStringLiteral("userdata")));
    TRegistry::setStorageFolder(sandbox.filePath(QStringLiteral("registry")));
    PointHomeFoldersAt(sandbox.path());
    QString mimeCache;
    FileAssociation::setMimeCacheUpdater([&mimeCache](const QString& folder) { mimeCache = folder; });

    // The main window, once it is on the screen, is closed through its close
    // button; the question that asks whether to end is answered yes.
    bool sawWindow = false;
    const OnceEvent shown(
        [](QObject* watched, QEvent* event) {
            return event->type() == QEvent::Show && Application && watched == Application->MainForm();
        },
        [&sawWindow] {
            QWidget* main = Application ? Application->MainForm() : nullptr;
            if (!main || main != Form1 || !main->windowTitle().startsWith(u"Tarnik")) return;
            sawWindow = true;
            std::printf("main window: %s\n", qPrintable(main->windowTitle()));
            main->close();
        });
    bool sawQuestion = false;
    const OnModal<QMessageBox> question([&sawQuestion](QMessageBox& box) {
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
            sawQuestion = true;
            std::printf("question: %s\n", qPrintable(box.text()));
            yes->click();
        }
    });
    QTimer::singleShot(30000, [] {
        std::fprintf(stderr, "the program did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    const int result = RunTarnikLoop();
    const QString entry = FileAssociation::desktopEntryPath();
    const bool registered = QFile::exists(FileAssociation::mimePackagePath()) && QFile::exists(entry) &&
                            entry.startsWith(sandbox.path()) && !mimeCache.isEmpty();
    std::printf("ended: %d, window %d, question %d, project type %d\n", result, int(sawWindow),
                int(sawQuestion), int(registered));
    return result == 0 && sawWindow && sawQuestion && registered && !Application ? 0 : 1;
}
