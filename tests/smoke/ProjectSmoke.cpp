// Starts the program on a real display (Xvfb) with a project file as its
// argument, checks that the main window shows the project's parts, leaves a
// picture of the window in the build folder and quits without saving.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "AtomicFile.h"
#include "Mainform.h"
#include "ProjectFile.h"
#include "SmokeSupport.h"
#include "Tarnik.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

QByteArray kitchenProject() {
    ProjectFile::Texts texts;
    texts.OrderDescription = QStringLiteral("Kuchnia / 17");
    texts.CustomerName = QStringLiteral("Jan Nowak");
    ListaFormatek parts;
    parts.AddPart(QStringLiteral("Bok szafki"), 560, 720, 4, 1, true, false, true, false,
                  QStringLiteral("Dąb sonoma"), QStringLiteral("ABS 2"), 0, 0);
    parts.AddPart(QStringLiteral("Wieniec"), 560, 564, 4, 1, true, false, false, false,
                  QStringLiteral("Dąb sonoma"), QStringLiteral("ABS 2"), 0, 0);
    parts.AddPart(QStringLiteral("Półka"), 540, 562, 3, 0, true, false, false, false,
                  QStringLiteral("Biały 18"), QStringLiteral("PCV"), 0, 0);
    parts.AddPart(QStringLiteral("Front szuflady"), 176, 596, 6, 2, true, true, true, true,
                  QStringLiteral("Żółty połysk"), QStringLiteral("ABS 1"), 0, 0);
    ListaArkuszy sheets;
    sheets.Add(QStringLiteral("Płyta 2800x2070"), 2070, 2800, 5, 1, QStringLiteral("Dąb sonoma"), true,
               false);
    sheets.Kerf = 4.0f;
    const ListaDodatkow extras;
    return ProjectFile::Write({texts, parts, sheets, extras, {10, 10, 10, 10}});
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    SmokeSandbox sandbox;
    const QString project = sandbox.filePath(QStringLiteral("Kuchnia Nowak.tnp"));
    if (!AtomicFile::write(project, kitchenProject())) return 4;
    QByteArray projectArgument = project.toLocal8Bit();
    std::vector<char*> arguments{argv[0], projectArgument.data(), nullptr};
    int count = 2;
    (void)argc;
    const std::unique_ptr<QApplication> application = MakeTarnikApplication(count, arguments.data());
    if (!sandbox.install()) return 3;

    bool sawParts = false;
    bool sawQuestion = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* main = Application ? Application->MainForm() : nullptr;
        if (!sawParts && main && main == Form1 && main->isVisible() &&
            Form1->ListaF->topLevelItemCount() == 4 &&
            main->windowTitle().endsWith(u"Projekt: Kuchnia Nowak")) {
            sawParts = true;
            std::printf("main window: %s, %d parts\n", qPrintable(main->windowTitle()),
                        Form1->ListaF->topLevelItemCount());
            const QString picture = QStringLiteral(TARNIK_BUILD_DIR "/project_smoke.png");
            if (main->grab().save(picture)) std::printf("picture: %s\n", qPrintable(picture));
            QTimer::singleShot(0, main, [main] { main->close(); });
            return;
        }
        if (sawParts && !sawQuestion) sawQuestion = pressMessageBoxButton(QMessageBox::No);
    });
    poll.start(50);
    endProcessAfter(30000);

    const int result = RunTarnikLoop();
    std::printf("ended: %d, parts %d, question %d\n", result, int(sawParts), int(sawQuestion));
    return result == 0 && sawParts && sawQuestion && !Application ? 0 : 1;
}
