/*
 * Runs a report from the print options window to the finished document. SpeedButton1Click sorts
 * and numbers the parts in the host's result sheets, takes a snapshot of the options, checks the
 * fonts against the page width, lets the user choose the printer and then calls PrintReport. That
 * function turns the preview's list order into the accepted sheets and prints up to three sections
 * on one canvas, which share the page metrics, the description font and the foot line. The summary
 * and information sections are first built as plain text lines and then handed to PrintTextPages.
 */
#include "ReportPrintJob.h"

#include "BusyScope.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Messages.h"
#include "NumberForms.h"
#include "Opcje_druku.h"
#include "PrintTarget.h"
#include "ReportCanvas.h"
#include "ReportPrinter.h"
#include "ReportSheetPages.h"
#include "ReportText.h"
#include "Rysowanie.h"
#include "Wizualizacja.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

QString text(int number) {
    return TLUM->Translate(number);
}

QString pieces(int32_t count) {
    return QString::number(count) + QStringLiteral(" ") + text(17);
}

// One square metre is 1 000 000 square millimetres, so 2 500 000 gives 2.5.
QString squareMetres(double squareMillimetres) {
    return NumberForms::General(squareMillimetres * 0.000001) + QStringLiteral(" m2");
}

QString metres(double millimetres) {
    return NumberForms::General(millimetres * 0.001) + QStringLiteral(" m");
}

// The text is also the key by which MaterialsSummaryLines merges sheets, so whatever is added here
// splits the summary into more entries.
QString sheetKind(const arkusz& sheet, bool sizesInCm) {
    const auto size = [sizesInCm](int32_t mm) {
        return sizesInCm ? NumberForms::General(mm * 0.1) : QString::number(mm);
    };
    return sheet.Name + QStringLiteral(", ") + size(sheet.Width) + QStringLiteral("x") + size(sheet.Length) +
           QStringLiteral(", ") + sheet.Material + QStringLiteral(", ") + GrainText(sheet);
}

} // namespace

TPageMetrics ReportPageMetrics(const TReportCanvas& canvas, const TReportSettings& settings) {
    TPageMetrics page;
    page.Left = canvas.Pixels(settings.MarginLeft);
    page.Right = canvas.Pixels(settings.MarginRight);
    page.Top = canvas.Pixels(settings.MarginUp);
    page.Bottom = canvas.Pixels(settings.MarginDown);
    page.PaperWidth = canvas.PaperWidth();
    page.PaperHeight = canvas.PaperHeight();
    // The margins are already in whole pixels here: a paper 4960 pixels wide with 236 on both
    // sides leaves 4488.
    page.Width = page.PaperWidth - page.Right - page.Left;
    page.Height = page.PaperHeight - page.Bottom - page.Top;
    return page;
}

double RoundLength(double length, bool rounding, int step) {
    // A step of 0 would divide by zero: such lengths stay unrounded.
    if (!rounding || step <= 0) return length;
    // Adding step - 1 before the cut carries a whole length up to the next multiple but keeps an
    // exact one: with step 10, 101 gives trunc(110 / 10) * 10 = 110, and 100 gives trunc(109 / 10)
    // * 10 = 100.
    return step * std::trunc((step + length - 1) / step);
}

QString ReportFootLine(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    return text(280) + QStringLiteral(" [") + locale.toString(when.date(), QLocale::ShortFormat) +
           QStringLiteral(" ") + locale.toString(when.time(), QLocale::LongFormat) + QStringLiteral("]");
}

// Keeps the list's order and drops indices outside the result sheets as well as sheets not marked
// Used. The position in the result, counted from 1, becomes the pattern number in PrintReport.
std::vector<int> AcceptedSheets(const ListaArkuszy& sheets, const std::vector<int>& listOrder) {
    std::vector<int> accepted;
    for (const int index : listOrder)
        if (index >= 0 && index < sheets.Count() && sheets.Sheets[size_t(index)].Used)
            accepted.push_back(index);
    return accepted;
}

void SortPlacedParts(ListaArkuszy& sheets, int order) {
    // A combo box with nothing selected gives -1, which leaves the parts in their order just like
    // the choice of no numbering.
    if (order != 0 && order != 1) return;
    for (arkusz& sheet : sheets.Sheets)
        if (sheet.PlacedParts) sheet.PlacedParts->Sort(8, uint8_t(order));
}

void RenumberPlacedParts(ListaArkuszy& sheets, bool continuous) {
    int32_t last = 0;
    // The number returned for one sheet is the starting point for the next, and a sheet without
    // placed parts passes it on unchanged. Sheets that are not accepted for printing are numbered
    // too.
    for (arkusz& sheet : sheets.Sheets)
        if (sheet.PlacedParts) last = sheet.PlacedParts->AssignNumbers(continuous ? last : 0);
}

void RegisterEdgeKinds(const ListaArkuszy& sheets, const std::vector<int>& accepted) {
    for (const int index : accepted) {
        const auto& parts = sheets.Sheets[size_t(index)].PlacedParts;
        if (!parts) continue;
        for (const formatka& part : parts->Parts) {
            // Pointers avoid copying the four names; they point into the part, which stays in
            // place during the loop.
            const std::pair<int32_t, const QString*> sides[] = {{part.EdgeL, &part.EdgeKindL},
                                                                {part.EdgeP, &part.EdgeKindP},
                                                                {part.EdgeG, &part.EdgeKindG},
                                                                {part.EdgeD, &part.EdgeKindD}};
            // EdgeKindStyleCode is called for its effect of registering the kind, so its result is
            // dropped. A side without banding, or with banding but no kind name, registers
            // nothing.
            for (const auto& [banded, kind] : sides)
                if (banded && !kind->isEmpty()) EdgeKindStyleCode(*kind);
        }
    }
}

QStringList MaterialsSummaryLines(const ListaArkuszy& sheets, const std::vector<int>& accepted,
                                  bool sizesInCm, const QString& foot) {
    struct Kind {
        QString line;
        int32_t quantity;
    };
    // A vector searched from the front keeps the kinds in the order in which they first appear on
    // the accepted sheets.
    std::vector<Kind> kinds;
    for (const int index : accepted) {
        const arkusz& sheet = sheets.Sheets[size_t(index)];
        const QString line = sheetKind(sheet, sizesInCm);
        // Kinds that differ just in upper and lower case are one entry, shown in the spelling met
        // first, with their quantities added up.
        const auto same = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) {
            return k.line.compare(line, Qt::CaseInsensitive) == 0;
        });
        if (same != kinds.end())
            same->quantity += sheet.Quantity;
        else
            kinds.push_back({line, sheet.Quantity});
    }
    QStringList lines{text(323) + QStringLiteral(":")};
    // The count runs on from the sheet kinds into the edge bands: after three sheet kinds the
    // first band is number 4.
    int number = 0;
    for (const Kind& kind : kinds)
        lines << QString::number(++number) + QStringLiteral(". ") + kind.line + QStringLiteral(", ") +
                     pieces(kind.quantity);
    EdgeLengthMap lengths;
    // The lengths are asked of the sheet list as a whole; the accepted indices play no part in
    // them.
    sheets.EdgeLengthByMaterial(lengths);
    for (const auto& [name, length] : lengths)
        lines << QString::number(++number) + QStringLiteral(". ") + text(60) + QStringLiteral(": ") + name +
                     QStringLiteral(", ") + metres(length);
    // The heading alone means there is nothing to report. PrintReport tests for more than one line
    // before it starts a page, so the foot line must not be added to a bare heading.
    if (lines.size() > 1) lines << foot;
    return lines;
}

QStringList OptimisationInfoLines(ListaArkuszy& sheets, int patternCount, const TOrderFacts& facts,
                                  const QString& foot) {
    const auto line = [](int number, const QString& value) {
        return text(number) + QStringLiteral(": ") + value;
    };
    // A street given as "-" stands for none and is left out together with its comma.
    const QString street =
        facts.CustomerStreet == QStringLiteral("-") ? QString() : facts.CustomerStreet + QStringLiteral(", ");
    EdgeLengthMap lengths;
    // The total is what the lines below need; the map is filled because the call asks for one.
    const float edgeTotal = sheets.EdgeLengthByMaterial(lengths);
    // The entries stand in print order. The words passed to CountPlacedPieces are arguments that
    // select what is counted, not text for the reader, so they must not go through the
    // translation.
    return {
        text(139) + QStringLiteral(":"),
        line(266, facts.OrderDescription.isEmpty() ? text(61) : facts.OrderDescription),
        line(52, facts.CustomerName),
        line(53, street + facts.CustomerPostalCode + QStringLiteral(" ") + facts.CustomerTown),
        line(54, facts.CustomerPhone),
        line(55, facts.CustomerTaxId),
        QStringLiteral(" "),
        QStringLiteral(" "),
        line(267, pieces(facts.ProjectPieces)),
        line(268, pieces(sheets.CountPlacedPieces(QStringLiteral("formatki")))),
        line(269, pieces(sheets.UsedSheetCount()) + QStringLiteral(" (") + text(270) + QStringLiteral(": ") +
                      QString::number(patternCount) + QStringLiteral(")")),
        line(271, squareMetres(sheets.UsedSheetsArea())),
        line(272, squareMetres(sheets.PlacedPartsArea())),
        line(273, squareMetres(sheets.PlacedPartsNetArea())),
        line(259, pieces(sheets.CountPlacedPieces(QStringLiteral("odpady")))),
        line(274, squareMetres(sheets.OffcutArea())),
        QStringLiteral(" "),
        line(275, metres(sheets.CutLengthTotal())),
        line(276, pieces(sheets.CountBandedParts())),
        line(277, metres(edgeTotal)),
        QStringLiteral(" "),
        line(278, NumberForms::General(sheets.AveragePartsPerSheet()) + QStringLiteral(" ") + text(17)),
        line(279, NumberForms::General(sheets.UsagePercent(), 3) + QStringLiteral("%")),
        line(316, NumberForms::General(sheets.WastePercent(), 3) + QStringLiteral("%")),
        foot,
    };
}

bool PrintReport(TReportCanvas& canvas, ListaArkuszy& sheets, const std::vector<int>& listOrder,
                 const TReportSettings& settings, const TOrderFacts& facts, const QString& foot) {
    canvas.Font = settings.DescriptionFont;
    canvas.Brush.Style = bsClear;
    const TPageMetrics page = ReportPageMetrics(canvas, settings);
    const std::vector<int> accepted = AcceptedSheets(sheets, listOrder);
    bool ok = true;
    // The first successful call begins the document and later ones add pages. Once a page has been
    // refused, ok stays false and the canvas is not asked again.
    const auto startPage = [&] {
        canvas.Font = settings.DescriptionFont;
        ok = ok && canvas.StartPage();
        return ok;
    };

    if (settings.SheetPages) {
        RegisterEdgeKinds(sheets, accepted);
        for (size_t i = 0; i < accepted.size(); ++i) {
            // Patterns are counted over all accepted sheets, also those outside the range, so a
            // sheet keeps its number in a partial print. With From 2 and To 3 the second and third
            // accepted sheets are printed as patterns 2 and 3.
            const int pattern = int(i) + 1;
            if (pattern < settings.From || pattern > settings.To) continue;
            if (!startPage()) break;
            // The result is not taken up here: a sheet that could not be drawn is reported by a
            // message there, and the report goes on.
            PrintSheetPages(canvas, sheets.Sheets[size_t(accepted[i])], pattern, page, settings, facts, foot);
        }
    }
    if (ok && settings.MaterialsSummary) {
        // Built before the page is started, so an empty summary does not leave a blank page.
        QStringList lines = MaterialsSummaryLines(sheets, accepted, settings.SizesInCm, foot);
        if (lines.size() > 1 && startPage())
            PrintTextPages(canvas, &lines, settings.MarginLeft, settings.MarginRight, settings.MarginUp,
                           settings.MarginDown);
    }
    // startPage comes last in the condition because it already adds the page.
    if (ok && settings.OptimisationInfo && startPage()) {
        QStringList lines = OptimisationInfoLines(sheets, int(accepted.size()), facts, foot);
        PrintTextPages(canvas, &lines, settings.MarginLeft, settings.MarginRight, settings.MarginUp,
                       settings.MarginDown);
    }
    // End stands before ok so that a started document is closed even after a failure. When no
    // section had anything to print, the document was never begun and the result is still true.
    if (canvas.Started()) ok = canvas.End() && ok;
    return ok;
}

// --- The job of the print options window -------------------------------------------

std::vector<int> PreviewListOrder(const TForm4* preview) {
    std::vector<int> order;
    // The user role of an item holds its index into the result sheets, which need not match its
    // row.
    for (int i = 0; i < preview->ListView1->count(); ++i)
        order.push_back(preview->ListView1->item(i)->data(Qt::UserRole).toInt());
    return order;
}

double TForm9::RoundLength(double length) const {
    // The leading :: picks the free function; without it the member of the same name would hide
    // it.
    return ::RoundLength(length, CheckBox7->isChecked(), EditNumber(Edit3, 0));
}

void TForm9::DefaultEmptyMargins() {
    for (QLineEdit* edit : {EditMarginLeft, EditMarginUp, EditMarginRight, EditMarginDown})
        if (edit->text().isEmpty()) edit->setText(QStringLiteral("0"));
}

bool TForm9::FontsTooLarge(int width, TCanvas& canvas) const {
    const QString sample = QStringLiteral("Wzorzec rozkroju: 1;    Arkusz4; Wymiary");
    // The canvas keeps this font afterwards; PrintReport sets its own before it measures or
    // prints.
    canvas.Font = FontDialog2.Font;
    const int sampleWidth = canvas.TextWidth(sample);
    // The 15 percent is the width of the name column, stops 3 to 18 in PartTableStops. The sample
    // must fit on one line when sheet pages are printed and the first entry of cbbNumeracja is
    // chosen; otherwise up to one and a half lines pass. A part font above size 20 counts as too
    // large at any page width.
    return (CheckBoxListaFormatek->isChecked() &&
            canvas.TextWidth(QStringLiteral("Nazwa")) > width * 15 / 100) ||
           (CheckBox2->isChecked() && cbbNumeracja->currentIndex() == 0 && sampleWidth > width) ||
           sampleWidth > 1.5 * width || FontDialog1.Font.Size > 20;
}

TReportSettings TForm9::ReportSettings() const {
    TReportSettings s;
    s.SheetPages = CheckBox2->isChecked();
    s.MaterialsSummary = CheckBox6->isChecked();
    s.OptimisationInfo = CheckBox1->isChecked();
    // The range as the arrows read it: 1 for a text that is no number, the
    // number of sheets at most.
    s.From = UpDown1->Position();
    s.To = UpDown2->Position();
    s.DescriptionKind = PatternDescriptionKind;
    s.NumberingOrder = ComboBox1->currentIndex();
    s.ContinuousNumbering = CheckBox8->isChecked();
    s.Hatch = CheckBoxKreskowanie->isChecked();
    s.PartTable = CheckBoxListaFormatek->isChecked();
    s.WasteSizes = CheckBoxWymOdpadow->isChecked();
    s.SizesInCm = CheckBoxDimsCm->isChecked();
    s.Rounding = CheckBox7->isChecked();
    s.RoundingStep = EditNumber(Edit3, 0);
    s.MarginLeft = EditNumber(EditMarginLeft, 0);
    s.MarginUp = EditNumber(EditMarginUp, 0);
    s.MarginRight = EditNumber(EditMarginRight, 0);
    s.MarginDown = EditNumber(EditMarginDown, 0);
    s.PartFont = FontDialog1.Font;
    s.DescriptionFont = FontDialog2.Font;
    // Without a preview the view flags keep the defaults of TReportSettings.
    if (preview_) {
        s.ShowNames = preview_->Drukujnazwyformatek1->isChecked();
        s.ShowOffcuts = preview_->Pokaodpady1->isChecked();
        s.MarkEdges = preview_->Zaznaczokleinowaniekrawdzi1->isChecked();
        s.MarkEdgeKinds = preview_->Zaznaczrodzajeoklein1->isChecked();
        s.DarkenParts = preview_->Zaciemniajformatkinawydruku1->isChecked();
    }
    return s;
}

void TForm9::SpeedButton1Click() {
    if (!CheckBox2->isChecked() && !CheckBox1->isChecked() && !CheckBox6->isChecked()) {
        Messages::show({text(525) + QStringLiteral("!"), text(3), Messages::Icon::Warning, Messages::Ok},
                       this);
        return;
    }
    // From here on a sheet list implies a host and a preview, which is why both are used below
    // without another test.
    TPreviewHost* host = preview_ ? preview_->Host() : nullptr;
    ListaArkuszy* sheets = host ? host->ResultSheets() : nullptr;
    if (!sheets) return;
    // Sorting comes before numbering, since it changes the order of the parts. Both steps work on
    // the host's own sheets, not on copies, so their effect stays even when the user cancels
    // below.
    SortPlacedParts(*sheets, ComboBox1->currentIndex());
    RenumberPlacedParts(*sheets, CheckBox8->isChecked());

    std::unique_ptr<TReportPrinter> printer = TReportPrinter::Make();
    // The canvas holds a reference to the printer's target. The printer is declared first and so
    // outlives it.
    TReportCanvas canvas(printer->Target());
    // Must run before the settings are read, so that the fields show the margins that are used.
    DefaultEmptyMargins();
    const TReportSettings settings = ReportSettings();
    // Measured for the printer set before the user chooses one. PrintReport works out the metrics
    // again for the printer finally chosen.
    const int width = int(ReportPageMetrics(canvas, settings).Width);
    if (FontsTooLarge(width, canvas)) {
        const int answer = Messages::show({text(526) + QStringLiteral(". ") + text(206), text(3),
                                           Messages::Icon::Question, Messages::YesNo},
                                          this);
        // Any answer but Yes leaves the options window open for other fonts.
        if (answer != Messages::mrYes) return;
    }
    if (!printer->Choose(this, text(326))) return;

    bool printed = false;
    {
        // The inner block ends the busy scope before the error message is shown or the window
        // closes.
        const TBusyScope busy{preview_->SpeedButton1, Button1, Button2};
        printer->Prepare(text(326));
        printed = PrintReport(canvas, *sheets, PreviewListOrder(preview_), settings, host->OrderFacts(),
                              ReportFootLine(QDateTime::currentDateTime()));
    }
    // After a failure the window stays open, so the user can try again; it is accepted just after
    // a complete print.
    if (!printed) {
        Messages::show({text(650), text(3), Messages::Icon::Error, Messages::Ok}, this);
        return;
    }
    accept();
}
