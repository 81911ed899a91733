/*
 * Shows one list document, prints it page by page and saves it as a file. LoadHtml fills
 * document_, and display, printing and saving start from those kept lines: the first two through
 * HtmlList::DisplayHtml, the last through HtmlList::DocumentBytes. Three function objects shared
 * by the windows can replace the save dialog, the print preview and the printer check; while one
 * is empty, the Qt version runs. ShowHtmlList runs the whole sequence: build, load, set the title,
 * run modally, destroy.
 */
#include "Zestawienie_print.h"

#include "AtomicFile.h"
#include "Class_tlumaczenie.h"
#include "FileDialog.h"
#include "HtmlListDocument.h"
#include "Messages.h"
#include "PrintTarget.h"
#include "ScreenFit.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

TForm14* Form14 = nullptr;

namespace {

// TLUM is dereferenced without a test, so the translations must exist before a window is built:
// the constructor already fetches its captions here.
QString text(int number) {
    return TLUM->Translate(number);
}

// A static inside the function is built on first use, so a setter may run early in the program
// without meeting an unbuilt object. The reference returned serves reading and replacing alike.
TForm14::TSaveDialog& saveDialog() {
    static TForm14::TSaveDialog dialog;
    return dialog;
}

TForm14::TPreviewRunner& previewRunner() {
    static TForm14::TPreviewRunner runner;
    return runner;
}

std::function<bool()>& printerQuery() {
    static std::function<bool()> query;
    return query;
}

// A query that has been set decides alone; the system's printer list is then not consulted.
bool printerInstalled() {
    if (printerQuery()) return printerQuery()();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QToolButton* makeButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(28, 28));
    return button;
}

} // namespace

TForm14::TForm14(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form14"));
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);
    ScreenFit::Resize(this, 740, 841);
    // Controls come first: setCaptions dereferences the buttons made here.
    createControls();
    setCaptions();
}

void TForm14::createControls() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(45);
    SpeedButton1 = makeButton(Panel1, "SpeedButton1", QStyle::SP_FileDialogContentsView);
    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    SpeedButton2 = makeButton(Panel1, "SpeedButton2", QStyle::SP_DialogSaveButton);
    auto* tools = new QHBoxLayout(Panel1);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->addWidget(SpeedButton1);
    tools->addWidget(Bevel1);
    tools->addWidget(SpeedButton2);
    tools->addStretch(1);

    wb1 = new QTextBrowser(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    // Keeps a click on a link from replacing the list with the link's target.
    wb1->setOpenLinks(false);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(32);
    Button1 = new QPushButton(Panel2);
    Button1->setObjectName(QStringLiteral("Button1"));
    auto* bottom = new QHBoxLayout(Panel2);
    bottom->setContentsMargins(4, 2, 4, 2);
    bottom->addStretch(1);
    bottom->addWidget(Button1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Panel1);
    // The stretch factor gives spare height to the text, while the two panels keep their fixed
    // heights.
    outer->addWidget(wb1, 1);
    outer->addWidget(Panel2);
    outer->addWidget(StatusBar1);

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm14::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm14::SpeedButton2Click);
    // "Zamknij" is the cancel button, and ends the window with OK.
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm14::setCaptions() {
    SpeedButton1->setToolTip(text(246));
    SpeedButton2->setToolTip(text(481));
    Button1->setText(text(221));
}

void TForm14::LoadHtml(std::unique_ptr<QStringList> lines) {
    if (!lines) {
        document_.clear();
        return;
    }
    // Moves the lines out of the caller's list; the emptied list is freed when the pointer goes
    // out of scope.
    document_ = std::move(*lines);
    wb1->setHtml(HtmlList::DisplayHtml(document_));
}

// Lays the document out afresh for the target's resolution, then draws it as equal bands, one per
// page. Two footer line heights are taken off the page and the footer uses the lower one, so the
// other stays as a gap. With a page height of 1000 and a line height of 20, the body gets 960 and
// the footer starts at 980.
int TForm14::PrintDocument(TPrintTarget& target) const {
    if (!target.Begin()) return 0;
    QPainter& painter = *target.Painter();
    const int width = target.PageWidth();

    QFont footerFont(QStringLiteral("Arial"));
    footerFont.setPointSize(8);
    const QFontMetrics metrics(footerFont, painter.device());
    const int footerHeight = metrics.height() * 2;
    // On a page shorter than the footer the difference is negative; at least 1 keeps the page size
    // valid.
    const int bodyHeight = std::max(1, target.PageHeight() - footerHeight);

    QTextDocument page;
    // Set before the text is loaded and measured, so that font sizes follow the target's
    // resolution and not the screen's.
    page.documentLayout()->setPaintDevice(painter.device());
    page.setHtml(HtmlList::DisplayHtml(document_));
    page.setPageSize(QSizeF(width, bodyHeight));
    const int count = page.pageCount();

    for (int index = 0; index < count; ++index) {
        // Called between pages, so a document of three pages makes two calls.
        if (index > 0) target.NewPage();
        painter.save();
        const QRectF shown(0, index * bodyHeight, width, bodyHeight);
        // Moves the page's band up to the top of the paper: with a body height of 960, page index
        // 2 shows 1920 to 2880, shifted by -1920. The clip is set after the shift and is therefore
        // in document coordinates.
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        // Without this the text would take its colour from the palette, which may be a light one
        // meant for a dark screen.
        context.palette.setColor(QPalette::Text, Qt::black);
        page.documentLayout()->draw(&painter, context);
        // Drops the shift and the clip; the footer below is placed in page coordinates and would
        // otherwise be cut off.
        painter.restore();

        painter.save();
        painter.setFont(footerFont);
        painter.setPen(Qt::black);
        const QRect footer(0, target.PageHeight() - metrics.height(), width, metrics.height());
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, windowTitle());
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         text(234) + QStringLiteral(" %1 z %2").arg(index + 1).arg(count));
        painter.restore();
    }
    target.End();
    return count;
}

// An empty function brings the Qt file dialog back. The setting holds for all windows, open ones
// included.
void TForm14::SetSaveDialog(TSaveDialog dialog) {
    saveDialog() = std::move(dialog);
}

void TForm14::SetPreviewRunner(TPreviewRunner runner) {
    previewRunner() = std::move(runner);
}

void TForm14::SetPrinterQuery(std::function<bool()> query) {
    printerQuery() = std::move(query);
}

void TForm14::SpeedButton1Click() {
    // Nothing loaded: nothing to preview.
    if (document_.isEmpty()) return;
    if (previewRunner()) {
        previewRunner()(*this);
        return;
    }
    runPreview();
}

// The printer is declared before the preview dialog, which uses it until exec returns. The preview
// asks for its pages by signal, possibly several times, and each request runs PrintDocument again
// on the printer it passes.
void TForm14::runPreview() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    // Without a printer the print dialog offers a PDF file instead.
    if (!printerInstalled()) printer.setOutputFormat(QPrinter::PdfFormat);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        TPrinterTarget pages(*target);
        PrintDocument(pages);
    });
    preview.exec();
}

// Looks for the dot in the file name alone, so dots in folder names stay: "C:/a.b/list.txt" gives
// "C:/a.b/list.htm". Just the last extension goes, and "list" without one becomes "list.htm".
QString TForm14::HtmPath(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot < 0 ? name : name.left(dot);
    // Cutting by length keeps the folder part exactly as it was given, separators included.
    const QString folder = path.left(path.size() - name.size());
    return folder + stem + QStringLiteral(".htm");
}

void TForm14::SpeedButton2Click() {
    QString path;
    if (saveDialog()) {
        path = saveDialog()(this);
    } else {
        QFileDialog dialog(this, QString(), FileDialogs::StartFolder(FileDialogFolder::Lists));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("*.htm (*.htm)"));
        dialog.setDefaultSuffix(QStringLiteral("htm"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            path = dialog.selectedFiles().front();
            FileDialogs::RememberFolder(FileDialogFolder::Lists, path);
        }
    }
    // An empty path means cancelled: nothing is written and no message appears.
    if (path.isEmpty()) return;
    path = HtmPath(path);
    QString reason;
    // Success is silent; a failure reports the reason and leaves the window open with its
    // document, so saving can be tried again.
    if (AtomicFile::write(path, HtmlList::DocumentBytes(document_), &reason)) return;
    Messages::show(
        {QStringLiteral("Cannot create file \"%1\". %2").arg(QDir::toNativeSeparators(path), reason), text(3),
         Messages::Icon::Error, Messages::Ok},
        this);
}

void ShowHtmlList(std::unique_ptr<QStringList> document, const QString& caption, QWidget* owner) {
    auto window = std::make_unique<TForm14>(owner);
    window->LoadHtml(std::move(document));
    // Set before exec because the caption is also the preview's title, the print job's name and
    // the left part of the footer.
    window->setWindowTitle(caption);
    window->exec();
}
