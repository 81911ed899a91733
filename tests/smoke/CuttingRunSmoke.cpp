// A cutting run on a real display (Xvfb): the program starts, a project of
// kitchen cabinet parts in two materials is cut with F9, the preview window
// appears with its layout and is photographed into the pictures folder
// ("cutting_run_preview.png"), the result is accepted through the real
// question box, and the project must show it. Exit code 0 when every step
// was seen.
#include "Application.h"
#include "Folders.h"
#include "Mainform.h"
#include "ModalDialog.h"
#include "OnceEvent.h"
#include "Optimization2dx_module.h"
#include "Registry.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
#include "TestFolders.h"
#include "Wizualizacja.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

void addPart(const QString& name, int width, int length, int quantity, const QString& material) {
    formatka& part =
        Form1->PartList.Parts[size_t(Form1->PartList.AddPartSimple(name, width, length, quantity))];
    part.Material = material;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QTemporaryDir sandbox;
    if (!PrepareProgramSandbox(sandbox)) return 3;
    const QString picture = PictureFolder() + QStringLiteral("cutting_run_preview.png");
    QFile::remove(picture);

    StartTarnik();
    // Half a second per engine run is enough for a layout worth looking at.
    TModuleOpt2DX* startupModule = ModuleOpt2DX;
    auto module = std::make_unique<TModuleOpt2DX>(CreateOptimizationEngine(5));
    ModuleOpt2DX = module.get();

    const QString white = QStringLiteral("Biały");
    const QString oak = QStringLiteral("Dąb");
    addPart(QStringLiteral("Bok szafki"), 560, 720, 8, white);
    addPart(QStringLiteral("Wieniec"), 564, 510, 8, white);
    addPart(QStringLiteral("Półka"), 562, 480, 6, white);
    addPart(QStringLiteral("Plecy"), 596, 716, 4, white);
    addPart(QStringLiteral("Front"), 596, 716, 4, oak);
    addPart(QStringLiteral("Front szuflady"), 596, 140, 6, oak);
    Form1->SheetList.Add(QStringLiteral("Płyta biała 18"), 2800, 2070, 3, 0, white, true, false);
    Form1->SheetList.Add(QStringLiteral("Płyta dąb 18"), 2800, 2070, 2, 0, oak, true, false);
    Form1->SheetList.SetMarginsAll(10, 10, 10, 10);
    Form1->FillPartListView();
    Form1->FillSheetListView();

    // The preview: photographed once it has painted at the size it is given,
    // then accepted.
    bool savedPicture = false;
    int sheetsShown = 0;
    std::unique_ptr<OnceEvent> painted;
    const OnModal<TForm4> preview(
        [&](TForm4& form) {
            sheetsShown = form.ListView1->count();
            std::printf("preview: %s, %s\n", qPrintable(form.Panel9->text()),
                        qPrintable(form.Panel18->text()));
            // Without a window manager nothing maximises the window: give it
            // the screen.
            form.setGeometry(form.screen()->availableGeometry().adjusted(0, 0, -20, -40));
            painted = std::make_unique<OnceEvent>(
                [&form](QObject* watched, QEvent* event) {
                    return watched == &form && event->type() == QEvent::Paint;
                },
                [&] {
                    savedPicture = form.grab().save(picture);
                    std::printf("picture: %s %s\n", qPrintable(picture),
                                savedPicture ? "saved" : "NOT saved");
                    form.OkButton->click();
                });
            form.update();
        },
        OnModal<TForm4>::Once, OnModal<TForm4>::LeaveOpen);
    bool sawQuestion = false;
    const OnModal<QMessageBox> question([&](QMessageBox& box) {
        if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
            sawQuestion = true;
            std::printf("question: %s\n", qPrintable(box.text()));
            yes->click();
        }
    });
    QTimer::singleShot(45000, [] {
        std::fprintf(stderr, "the run did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    // F9 once the main window is active: its first activation reads the
    // settings, and the options are set after that. The run returns when the
    // preview has been closed and the result applied.
    const OnceEvent active(
        [](QObject* watched, QEvent* event) {
            return watched == Form1 && event->type() == QEvent::ActivationChange && Form1->isActiveWindow();
        },
        [] {
            Form1->kontr_mat1->setChecked(true);
            Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(true);
            Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(true);
            Form1->Rozkroj->trigger();
            // Leaves the loop without closing the windows (closing would ask
            // whether to save the project).
            QCoreApplication::exit(0);
        });
    Form1->showMaximized();
    // Without a window manager nothing activates a window: the click of a
    // user who turns to the program.
    Form1->activateWindow();
    QApplication::exec();

    int partsLeft = 0;
    for (const formatka& part : Form1->PartList.Parts)
        partsLeft += part.Quantity;
    const bool enabled = Form1->isEnabled();
    std::printf("sheets shown %d, parts left %d, sheet rows %d, enabled %d\n", sheetsShown, partsLeft,
                Form1->SheetList.Count(), int(enabled));
    ModuleOpt2DX = startupModule;
    module.reset();
    FinishTarnik();
    return preview.count() == 1 && savedPicture && sawQuestion && sheetsShown >= 2 && partsLeft == 0 &&
                   enabled
               ? 0
               : 1;
}
