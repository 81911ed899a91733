// A cutting run on a real display (Xvfb): the program starts, a project of
// kitchen cabinet parts in two materials is cut with F9, the preview window
// appears with its layout and is photographed into the build folder
// ("cutting_run_preview.png"), the result is accepted through the real
// question box, and the project must show it. Exit code 0 when every step
// was seen.
#include "Application.h"
#include "Folders.h"
#include "Mainform.h"
#include "Optimization2dx_module.h"
#include "Registry.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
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
    const QString picture = QStringLiteral(TARNIK_BUILD_DIR "/cutting_run_preview.png");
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
    Form1->showMaximized();

    bool sawPreview = false;
    bool savedPicture = false;
    bool sawQuestion = false;
    int sheetsShown = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<TForm4*>(modal); preview && !sawPreview && preview->isVisible()) {
            sawPreview = true;
            sheetsShown = preview->ListView1->count();
            std::printf("preview: %s, %s\n", qPrintable(preview->Panel9->text()),
                        qPrintable(preview->Panel18->text()));
            // Without a window manager nothing maximises the window: give it
            // the screen, and let it paint once before it is photographed.
            preview->setGeometry(preview->screen()->availableGeometry().adjusted(0, 0, -20, -40));
            QTimer::singleShot(500, preview, [&, preview] {
                savedPicture = preview->grab().save(picture);
                std::printf("picture: %s %s\n", qPrintable(picture), savedPicture ? "saved" : "NOT saved");
                preview->OkButton->click();
            });
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && sawPreview && !sawQuestion) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes)) {
                sawQuestion = true;
                std::printf("question: %s\n", qPrintable(box->text()));
                yes->click();
            }
        }
    });
    poll.start(50);
    QTimer::singleShot(45000, [] {
        std::fprintf(stderr, "the run did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    // F9 once the main window is on the screen; the run returns when the
    // preview has been closed and the result applied.
    QTimer::singleShot(200, [] {
        // The options after the first activation, which reads the settings.
        Form1->kontr_mat1->setChecked(true);
        Form1->Automatyczniezdejmujzprojektuwykorzystaneformatki1->setChecked(true);
        Form1->Automatyczniezdejmujzmagazynuwykorzystanearkusze1->setChecked(true);
        Form1->Rozkroj->trigger();
        // Leaves the loop without closing the windows (closing would ask
        // whether to save the project).
        QCoreApplication::exit(0);
    });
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
    return sawPreview && savedPicture && sawQuestion && sheetsShown >= 2 && partsLeft == 0 && enabled ? 0 : 1;
}
