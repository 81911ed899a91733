// Starts the program on a real display (Xvfb), finds its main window and
// quits it through the window's close button and the real question box.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "Folders.h"
#include "Mainform.h"
#include "ModalDialog.h"
#include "OnceEvent.h"
#include "Registry.h"
#include "Tarnik.h"

#include <QApplication>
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
    std::printf("ended: %d, window %d, question %d\n", result, int(sawWindow), int(sawQuestion));
    return result == 0 && sawWindow && sawQuestion && !Application ? 0 : 1;
}
