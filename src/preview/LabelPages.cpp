/*
 * Turns the accepted result sheets into labels with a page and a cell each. LabelPatterns picks
 * the sheets and their records, LabelCellSize turns the chosen size into pixels, LabelSizeRefusal
 * checks that cell against the page, and PlaceLabels walks the grid. The patterns hold pointers
 * into the sheets, so the sheets must stay alive and unmoved while patterns are in use. Placed
 * labels name their pattern and record by index, so they are only good with the vector they were
 * made from.
 */
#include "LabelPages.h"

#include "Class_lista_arkuszy.h"

#include <algorithm>
#include <cmath>

TWzorzecArkuszyVec LabelPatterns(const ListaArkuszy& sheets, const std::vector<int>& listOrder,
                                 const TLabelChoice& choice) {
    TWzorzecArkuszyVec patterns;
    int32_t accepted = 0;
    for (const int index : listOrder) {
        // A list entry without a sheet is skipped and takes no number, as is a sheet that is not
        // used.
        if (index < 0 || index >= sheets.Count()) continue;
        const arkusz& sheet = sheets.Sheets[size_t(index)];
        if (!sheet.Used) continue;
        // Counted before the range test, so a pattern keeps its number whatever the choice: with
        // First = 3 the first pattern returned has Number 3.
        ++accepted;
        if (accepted < choice.First || accepted > choice.Last) continue;
        TWzorzecArkuszy pattern;
        pattern.Sheet = &sheet;
        pattern.Quantity = sheet.Quantity;
        pattern.Number = accepted;
        if (choice.Parts && sheet.PlacedParts)
            for (const formatka& part : sheet.PlacedParts->Parts)
                pattern.Records.push_back(&part);
        if (choice.Offcuts && sheet.Offcuts)
            for (const formatka& offcut : sheet.Offcuts->Parts)
                pattern.Records.push_back(&offcut);
        patterns.push_back(std::move(pattern));
    }
    return patterns;
}

// Both ways round down. In the automatic one this keeps the asked count on the page: 1000 pixels
// for 3 labels give 333, and three cells take 999.
QSize LabelCellSize(const TLabelPage& page, const TLabelSize& size) {
    // A count or size of 0 typed by hand would divide by zero or give cells
    // without area.
    if (size.Automatic)
        return QSize(int(std::floor(page.Width() / std::max(1.0, size.Across))),
                     int(std::floor(page.Height() / std::max(1.0, size.Down))));
    return QSize(int(std::trunc(page.DotsPerInch * std::max(1.0, size.WidthMm) / 25.4)),
                 int(std::trunc(page.DotsPerInch * std::max(1.0, size.HeightMm) / 25.4)));
}

namespace {

// The largest whole number of millimetres whose cell still fits into pixels.
int largestMillimetres(int pixels, int dotsPerInch) {
    // This estimate can be one short because the cell size is itself cut to whole pixels. At 600
    // dpi, 1346 pixels give 56.98, so 56, yet a 57 mm cell is 1346 pixels wide and fits; the loop
    // below moves up to 57 and stops as 58 mm needs 1370.
    int mm = std::max(0, int(std::trunc(pixels * 25.4 / dotsPerInch)));
    while (int(std::trunc(dotsPerInch * (mm + 1) / 25.4)) <= pixels)
        ++mm;
    while (mm > 0 && int(std::trunc(dotsPerInch * mm / 25.4)) > pixels)
        --mm;
    return mm;
}

} // namespace

std::optional<QString> LabelSizeRefusal(const TLabelPage& page, QSize cell) {
    if (cell.width() >= 1 && cell.height() >= 1 && cell.width() <= page.Width() &&
        cell.height() <= page.Height())
        return std::nullopt;
    const int dpi = std::max(1, page.DotsPerInch);
    return QStringLiteral("Jeden z wymiarow etykiety jest wiekszy niz odpowiadajacy mu wymiar kartki. Zmien "
                          "wymiary etykiety, aby dokonac wydruku.\n"
                          "Aby maksymalnie wypelnic wymiary kartki polecamy uzyc opcje Automatyczny rozmiar "
                          "etykiety\n\n"
                          "Maksymalny rozmiar w poziomie, ktory mozna ustawic dla danej kartki to: ") +
           QString::number(largestMillimetres(page.Width(), dpi)) +
           QStringLiteral(".\n\nMaksymalny rozmiar w pionie, ktory mozna ustawic dla danej kartki to: ") +
           QString::number(largestMillimetres(page.Height(), dpi)) + QStringLiteral(".");
}

// A group that is not full still gets its label: 25 sheets in groups of 10 make 3 copies.
int32_t LabelCopies(const TWzorzecArkuszy& pattern, const TLabelRun& run) {
    if (!run.OneLabelPerGroup) return pattern.Quantity;
    const double group = std::max(1.0, run.GroupSize);
    return int32_t(std::ceil(pattern.Quantity / group));
}

std::vector<TPlacedLabel> PlaceLabels(const TWzorzecArkuszyVec& patterns, const TLabelPage& page, QSize cell,
                                      const TLabelRun& run) {
    std::vector<TPlacedLabel> placed;
    if (cell.width() < 1 || cell.height() < 1) return placed;
    int pageNumber = 0, row = 0, col = 0;
    bool printed = false;
    const auto newPage = [&] {
        ++pageNumber;
        row = col = 0;
    };
    for (size_t p = 0; p < patterns.size(); ++p) {
        const TWzorzecArkuszy& pattern = patterns[p];
        const int32_t copies = LabelCopies(pattern, run);
        for (int32_t copy = 0; copy < copies; ++copy) {
            // Tested for each copy, so the copies of one pattern start on new pages too. A page
            // that is still empty is used as it is, so a pattern without records leaves no blank
            // page behind.
            if (run.PatternsOnSeparatePages && printed && (row > 0 || col > 0)) newPage();
            for (size_t r = 0; r < pattern.Records.size(); ++r) {
                if (run.LabelsOnSeparatePages && r > 0 && (row > 0 || col > 0)) newPage();
                for (;;) {
                    const QRect at(QPoint(page.Left + col * cell.width(), page.Top + row * cell.height()),
                                   cell);
                    // QRect::right() and bottom() lie one pixel inside the edge, so the edges are
                    // computed here to compare with the page's, which are exclusive.
                    const int right = at.left() + cell.width();
                    const int bottom = at.top() + cell.height();
                    if (right <= page.Right && bottom <= page.Bottom) {
                        placed.push_back({pageNumber, at, p, r});
                        printed = true;
                        ++col;
                        break;
                    }
                    // A cell that fits no empty page would never find room.
                    if (row == 0 && col == 0) break;
                    // After a full row the loop tries again one row lower, and only a cell past
                    // the bottom turns the page. With cells of 400 x 300 on a page of 1000 x 600,
                    // the fifth label goes from column 2 to row 2, then to the next page.
                    if (bottom > page.Bottom)
                        newPage();
                    else {
                        ++row;
                        col = 0;
                    }
                }
            }
        }
    }
    return placed;
}
