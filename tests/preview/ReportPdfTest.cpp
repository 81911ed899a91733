// A real report of three materials printed into a PDF file through the
// printer layer, its pages turned into pictures in the pictures folder for a look.

#include "Opcje_druku.h"
#include "ReportFixture.h"
#include "ReportPrinter.h"
#include "RunProgram.h"
#include "TestFolders.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>

namespace {

using ReportPdfTest = ReportTest;

TEST_F(ReportPdfTest, ThreeMaterialsPrintIntoAPdfWithEveryPageReadable) {
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Checked before the folder and the factory are touched, so a skipped run changes nothing.
    if (pdftoppm.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";

    const QString folder = PictureFolder() + QStringLiteral("report-pages");
    // The pictures are counted below, so pages left by an earlier run would spoil the count.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/report.pdf");
    // The path is captured by value, so the factory does not depend on the local variable.
    TReportPrinter::SetFactory([pdf] { return std::make_unique<TQPrinterReportPrinter>(pdf); });

    MakeThreeMaterials();
    TForm4* preview = MakePreview();
    // Four sheets are in the list, but "Orzech" has Used at 0 and is left out.
    ASSERT_EQ(ShowOptimisationResult(Host), 3);
    {
        // The block ends the form's life before the factory is taken back.
        TForm9 form(preview);
        form.SetSheetCount(3);
        form.FontDialog1.Font = {QStringLiteral("DejaVu Sans"), 8};
        form.FontDialog2.Font = {QStringLiteral("DejaVu Sans"), 10};
        for (QLineEdit* margin :
             {form.EditMarginLeft, form.EditMarginUp, form.EditMarginRight, form.EditMarginDown})
            margin->setText(QStringLiteral("10"));
        form.CheckBox6->setChecked(true);
        form.CheckBoxListaFormatek->setChecked(true);
        // Calls the button's handler directly, so no event loop is needed; the result then shows
        // that the dialog was accepted.
        form.SpeedButton1Click();
        EXPECT_EQ(form.result(), int(QDialog::Accepted));
    }
    // The factory is set for the whole class, not for one object, and would otherwise stay in
    // force for later tests.
    TReportPrinter::SetFactory(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));

    RunProgram(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf,
                          folder + QStringLiteral("/page")});
    // Three sheets of a layout page and a table page each, then the two
    // summaries.
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("page-*.png")}).size(), 8);

    // The dash sends the text to standard output instead of a file, and -layout keeps the words of
    // a printed row together on one line.
    const QString text = RunProgram(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The summary row proves that "Płyta" and "PŁYTA" are merged: 2 + 3 = 5 pieces under one
    // number. The literals hold Polish letters as UTF-8 bytes, hence fromUtf8 before the search.
    for (const char* expected : {"Wzorzec rozkroju: 1;", "Wzorzec rozkroju: 3;", "Dąb", "Półka", "Okleina",
                                 "Zestawienie materialow:", "1. Plyta, 2800x2070, Bialy, Brak, 5 szt.",
                                 "Procent zajetej powierzchni"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}

} // namespace
