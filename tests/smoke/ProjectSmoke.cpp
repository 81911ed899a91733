// Starts the program on a real display (Xvfb) with a project file as its
// argument, checks that the main window shows the project's parts, leaves a
// picture of the window in the pictures folder and quits without saving.
// Exit code 0 when every step was seen.
#include "Application.h"
#include "AtomicFile.h"
#include "Folders.h"
#include "Mainform.h"
#include "ModalDialog.h"
#include "OnceEvent.h"
#include "ProjectFile.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
#include "TestFolders.h"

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
    QTemporaryDir sandbox;
    if (!sandbox.isValid()) return 3;
    const QString project = sandbox.filePath(QStringLiteral("Kuchnia Nowak.tnp"));
    if (!AtomicFile::write(project, kitchenProject())) return 4;
    QByteArray projectArgument = project.toLocal8Bit();
    std::vector<char*> arguments{argv[0], projectArgument.data(), nullptr};
    int count = 2;
    (void)argc;
    const std::unique_ptr<QApplication> application = MakeTarnikApplication(count, arguments.data());
    if (!PrepareProgramSandbox(sandbox)) return 3;

    // Once the main window is on the screen it must show the project's four
    // parts under the project's name; it is photographed and closed, and
    // the question whether to save is answered no.
    bool sawParts = false;
    const OnceEvent shown(
        [](QObject* watched, QEvent* event) {
            return event->type() == QEvent::Show && Application && watched == Application->MainForm();
        },
        [&sawParts] {
            QWidget* main = Application ? Application->MainForm() : nullptr;
            if (!main || main != Form1) return;
            const int rows = Form1->ListaF->topLevelItemCount();
            std::printf("main window: %s, %d parts\n", qPrintable(main->windowTitle()), rows);
            sawParts = rows == 4 && main->windowTitle().endsWith(u"Projekt: Kuchnia Nowak.tnp");
            const QString picture = PictureFolder() + QStringLiteral("project_smoke.png");
            if (main->grab().save(picture)) std::printf("picture: %s\n", qPrintable(picture));
            main->close();
        });
    bool sawQuestion = false;
    const OnModal<QMessageBox> question([&sawQuestion](QMessageBox& box) {
        if (QAbstractButton* no = box.button(QMessageBox::No)) {
            sawQuestion = true;
            std::printf("question: %s\n", qPrintable(box.text()));
            no->click();
        }
    });
    QTimer::singleShot(30000, [] {
        std::fprintf(stderr, "the program did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    const int result = RunTarnikLoop();
    std::printf("ended: %d, parts %d, question %d\n", result, int(sawParts), int(sawQuestion));
    return result == 0 && sawParts && sawQuestion && !Application ? 0 : 1;
}
