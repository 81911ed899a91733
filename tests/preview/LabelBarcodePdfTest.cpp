// Labels printed into a PDF file, the page turned into a picture and its
// barcodes read back by a barcode reader, as a scanner at the edge bander
// would read them.

#include "Barcode.h"
#include "PreviewFixture.h"
#include "ReportPrinter.h"
#include "RunProgram.h"
#include "TestFolders.h"
#include "Wydruketykietek_form.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

namespace {

using LabelBarcodePdfTest = PreviewTest;

TEST_F(LabelBarcodePdfTest, PrintedCode128AndEan13LabelsReadBackAsThePartNumbers) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Both programs are needed, one to draw the page and one to read it, so without either the
    // test is skipped instead of failing.
    if (pdftoppm.isEmpty() || zbarimg.isEmpty()) GTEST_SKIP() << "pdftoppm or zbarimg is not installed";

    AddResult(*Host.Sheets, QStringLiteral("A"), QStringLiteral("MDF"),
              {{QStringLiteral("Bok"), 720, 400, 10, 10}, {QStringLiteral("Półka"), 600, 300, 740, 10}});
    // The barcodes carry these numbers, so they are set before the result is shown and printed.
    Host.Sheets->Sheets[0].PlacedParts->Parts[0].PartNumber = 4711;
    Host.Sheets->Sheets[0].PlacedParts->Parts[1].PartNumber = 52;
    TForm4* preview = MakePreview();
    ASSERT_EQ(ShowOptimisationResult(Host), 1);

    const QString folder = PictureFolder() + QStringLiteral("label-pages");
    // Clears files of an earlier run, so that an old picture cannot be read in place of a new one.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto printWith = [&](const QString& symbology) {
        const QString pdf = folder + QStringLiteral("/") + symbology + QStringLiteral(".pdf");
        // The path is captured by value because the factory stays installed after this lambda
        // returns, when its local variables are gone.
        TReportPrinter::SetFactory([pdf] { return std::make_unique<TQPrinterReportPrinter>(pdf); });
        TFormWydrukEtykietek form(preview);
        form.show();
        form.FontDialogOne.Font.Name = QStringLiteral("DejaVu Sans");
        form.BarcodeCombo->setCurrentText(symbology);
        form.ButtonPrintTheStuff->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        const QString picture = folder + QStringLiteral("/") + symbology;
        // With -singlefile the picture gets no page number in its name, so it is found below as
        // the symbology plus ".png".
        RunProgram(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                              QStringLiteral("-singlefile"), pdf, picture});
        QStringList read = RunProgram(zbarimg, {QStringLiteral("-q"), picture + QStringLiteral(".png")})
                               .split(u'\n', Qt::SkipEmptyParts);
        // The reader's order need not be that of the labels, so both sides are compared in sorted
        // order.
        read.sort();
        return read;
    };
    // Sorting is by text, which puts 4711 before 52. For EAN-13 the check digit of 52 is 9: 5 * 1
    // + 2 * 3 = 11, and 9 more make 20.
    EXPECT_EQ(printWith(QStringLiteral("Code128")), QStringList({"CODE-128:4711", "CODE-128:52"}));
    // EAN-13 carries the number filled to twelve digits and its check digit.
    EXPECT_EQ(printWith(QStringLiteral("EAN13")),
              QStringList({"EAN-13:0000000000529", "EAN-13:0000000047111"}));
    // The factory is shared by the whole program and would otherwise send later tests' printing to
    // this PDF.
    TReportPrinter::SetFactory(nullptr);
}

} // namespace
