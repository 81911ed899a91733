// Starts the program on a real display (Xvfb), finds its main window and
// quits it through the window's close button and the real question box.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "Mainform.h"
#include "SmokeSupport.h"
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
    SmokeSandbox sandbox;
    if (!sandbox.install()) return 3;

    bool sawWindow = false;
    bool sawQuestion = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* main = Application ? Application->MainForm() : nullptr;
        if (!sawWindow && main && main == Form1 && main->isVisible() &&
            main->windowTitle().startsWith(u"Tarnik")) {
            sawWindow = true;
            std::printf("main window: %s\n", qPrintable(main->windowTitle()));
            QTimer::singleShot(0, main, [main] { main->close(); });
            return;
        }
        if (sawWindow && !sawQuestion) sawQuestion = pressMessageBoxButton(QMessageBox::Yes);
    });
    poll.start(50);
    endProcessAfter(30000);

    const int result = RunTarnikLoop();
    std::printf("ended: %d, window %d, question %d\n", result, int(sawWindow), int(sawQuestion));
    return result == 0 && sawWindow && sawQuestion && !Application ? 0 : 1;
}
