// The part-list print-out on a real display (Xvfb): a project of 30 parts,
// the print button, the column-choice window (a large cell font chosen), the
// list window, photographed into the pictures folder ("html_part_list.png"),
// and its print preview, which must lay the list out on more than one page
// with the footer on each ("html_part_list_preview.png"); the column choice
// is photographed as well ("html_part_list_options.png"). Exit code 0 when
// every step was seen.
#include "Mainform.h"
#include "PrintTarget.h"
#include "SmokeSandbox.h"
#include "Tarnik.h"
#include "TestFolders.h"
#include "View_listaf_params.h"
#include "Zestawienie_print.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

// The row values follow from i: row 12 is "Półka 12", 384 by 532, quantity 1, in oak, because 12
// divides by both 3 and 4. Names such as "Bok <7>", the ampersand in the edge kind and the quotes
// in the customer name bring in characters that HTML gives a meaning.
void addParts() {
    const QString white = QStringLiteral("Biały 18");
    const QString oak = QStringLiteral("Dąb sonoma 18");
    for (int i = 1; i <= 30; ++i) {
        const QString name =
            i % 3 == 0 ? QStringLiteral("Półka %1").arg(i) : QStringLiteral("Bok <%1>").arg(i);
        const int at =
            Form1->PartList.AddPart(name, 300 + 7 * i, 400 + 11 * i, 1 + i % 4, i % 3, i % 2, i % 2,
                                    i % 5 == 0, false, i % 4 ? white : oak, QString(), 0, 0);
        // Looked up by index after each add, since a reference kept from an earlier round may not
        // survive the growth of the list.
        formatka& part = Form1->PartList.Parts[size_t(at)];
        part.EdgeKindL = part.EdgeKindP = QStringLiteral("PCV 2 & 0,8");
        part.EdgeKindG = QStringLiteral("ABS");
    }
    Form1->CustomerName = QStringLiteral("Stolarnia \"Wiór\"");
    Form1->CustomerStreet = QStringLiteral("Leśna 1");
    Form1->CustomerPostalCode = QStringLiteral("90-001");
    Form1->CustomerTown = QStringLiteral("Łódź");
    Form1->OrderDescription = QStringLiteral("Kuchnia, zlecenie 12/2026");
    Form1->FillPartListView();
}

// The footer of every page, checked on a recording of the printed pages.
bool footersOnEveryPage(const TForm14& list, int& pages) {
    TRecordingPrintTarget target(QSizeF(210, 297), 10, 300);
    pages = list.PrintDocument(target);
    for (int page = 0; page < pages; ++page) {
        bool found = false;
        // Records count pages from 0 and the footer from 1, so with three pages some record of
        // page 0 must read exactly "Strona 1 z 3".
        for (const TPrintRecord& record : target.Records())
            found = found || (record.Page == page &&
                              record.Text == QStringLiteral("Strona %1 z %2").arg(page + 1).arg(pages));
        if (!found) return false;
    }
    // With no pages the loop checks nothing, so an empty print-out has to fail here.
    return pages > 0;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin while QApplication is constructed, so the variable must be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    QTemporaryDir sandbox;
    if (!PrepareProgramSandbox(sandbox)) return 3;
    const QString listPicture = PictureFolder() + QStringLiteral("html_part_list.png");
    const QString previewPicture = PictureFolder() + QStringLiteral("html_part_list_preview.png");
    QFile::remove(listPicture);
    QFile::remove(previewPicture);

    StartTarnik();
    addParts();
    Form1->showMaximized();

    bool sawOptions = false;
    bool sawList = false;
    bool sawPreview = false;
    bool savedList = false;
    bool savedPreview = false;
    bool footers = false;
    int printedPages = 0;
    int previewPages = 0;
    QTimer poll;
    // The print button's handler blocks in the windows' modal loops, and this timer keeps firing
    // inside them. A tick looks at the active modal window and handles each kind once, by its
    // flag; with no modal window the casts give null and the tick does nothing.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* options = qobject_cast<TForm8*>(modal); options && !sawOptions && options->isVisible()) {
            sawOptions = true;
            options->grab().save(PictureFolder() + QStringLiteral("html_part_list_options.png"));
            options->SetFontSize(14);
            options->SetOption(8, true);
            options->Button1->click();
            return;
        }
        if (auto* list = qobject_cast<TForm14*>(modal); list && !sawList && list->isVisible()) {
            sawList = true;
            list->setGeometry(list->screen()->availableGeometry().adjusted(0, 0, -20, -40));
            footers = footersOnEveryPage(*list, printedPages);
            // The delay gives the window time to paint at its new size. It also lets this handler
            // return, as Qt does not fire a timer again while its handler runs, and the poll is
            // still needed to find the preview. The pointer is captured by value because the local
            // variable is gone by then; as the context object, the window cancels the step if it
            // is destroyed first.
            QTimer::singleShot(500, list, [&, list] {
                savedList = list->grab().save(listPicture);
                std::printf("list window: %s, %s\n", qPrintable(list->windowTitle()),
                            savedList ? "photographed" : "NOT photographed");
                // This click returns once the poll has found the preview and rejected it; only
                // then is the list itself closed.
                list->SpeedButton1->click();
                list->Button1->click();
            });
            return;
        }
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            preview && !sawPreview && preview->isVisible()) {
            sawPreview = true;
            preview->setGeometry(preview->screen()->availableGeometry().adjusted(0, 0, -20, -40));
            QTimer::singleShot(500, preview, [&, preview] {
                // Without this widget previewPages stays 0 and the run fails on its minimum of 2.
                if (auto* pages = preview->findChild<QPrintPreviewWidget*>())
                    previewPages = pages->pageCount();
                savedPreview = preview->grab().save(previewPicture);
                std::printf("print preview: %d pages, %s\n", previewPages,
                            savedPreview ? "photographed" : "NOT photographed");
                preview->reject();
            });
        }
    });
    poll.start(50);
    // This fires inside a modal loop too, so a window left open cannot hang the run. _Exit need
    // not flush the open streams, hence the fflush before it.
    QTimer::singleShot(45000, [] {
        std::fprintf(stderr, "the print-out did not end in time\n");
        std::fflush(nullptr);
        std::_Exit(2);
    });

    // Queued to run inside the event loop, because an exit called before exec has no effect.
    QTimer::singleShot(200, [] {
        Form1->SpeedButton8Click();
        // Leaves the loop without closing the windows (closing would ask
        // whether to save the project).
        QCoreApplication::exit(0);
    });
    QApplication::exec();

    std::printf("options %d, list %d, preview %d, printed pages %d with footers %d\n", int(sawOptions),
                int(sawList), int(sawPreview), printedPages, int(footers));
    FinishTarnik();
    return sawOptions && sawList && savedList && sawPreview && savedPreview && previewPages >= 2 && footers &&
                   printedPages >= 2
               ? 0
               : 1;
}
