// The main window's HTML lists of the project: the part list with its column
// choice and the sheet list. Both are built from copies of the project's
// lists and shown in a list window, from which they are printed or saved.
#include "Getversions.h"
#include "MainWindowPreviewHost.h"
#include "Mainform.h"

#include "model/Class_tlumaczenie.h"
#include "preview/PartListPrintout.h"
#include "preview/SheetListPrintout.h"
#include "preview/View_listaf_params.h"
#include "preview/Zestawienie_print.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QToolButton>

HtmlList::TOrderTexts ProjectOrderTexts(const TForm1& form) {
    return {form.CustomerName,  form.CustomerStreet, form.CustomerPostalCode, form.CustomerTown,
            form.CustomerPhone, form.CustomerTaxId,  form.OrderDescription};
}

HtmlList::TFooter ProjectListFooter() {
    return {QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), GetProgramInternalName(),
            GetProgramFileVersion(), GetProgramLegalCopyright()};
}

void TForm1::ConnectListPrintouts() {
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(PrintSheetsButton, &QToolButton::clicked, this, &TForm1::PrintSheetsButtonClick);
    const QString exportHint = QStringLiteral("Eksport listy formatek do pliku HTML");
    EksportLF1->setToolTip(exportHint);
    Listaformatek1->setToolTip(exportHint);
    EksportLF1->setEnabled(true);
    connect(EksportLF1, &QAction::triggered, this, &TForm1::EksportLF1Execute);
    connect(Zapisz_projekt, &QToolButton::clicked, EksportLF1, &QAction::trigger);
}

void TForm1::SpeedButton8Click() {
    if (!Form8) return;
    RunPartListPrintout(*Form8, PartList, SizesInCentimetres, ProjectOrderTexts(*this), ProjectListFooter(),
                        this);
}

void TForm1::EksportLF1Execute() {
    // The export is the print-out itself: the list window saves the file.
    SpeedButton8Click();
}

void TForm1::PrintSheetsButtonClick() {
    auto document = std::make_unique<QStringList>(
        BuildSheetListDocument(SheetList, ProjectOrderTexts(*this), ProjectListFooter()));
    ShowHtmlList(std::move(document), TLUM->Translate(227), this);
}
