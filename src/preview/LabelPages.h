#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class arkusz;
class formatka;
class ListaArkuszy;

// One label pattern: an accepted result sheet, the records that get labels
// (its placed parts, then its offcuts) and how many sheets are cut with it.
struct TWzorzecArkuszy {
    const arkusz* Sheet = nullptr;
    std::vector<const formatka*> Records;
    int32_t Quantity = 0;
    // The sheet's number among the accepted sheets, as the report numbers
    // them; the labels print it.
    int32_t Number = 0;
};
using TWzorzecArkuszyVec = std::vector<TWzorzecArkuszy>;

// Which patterns and records get labels.
struct TLabelChoice {
    int32_t First = 1;
    int32_t Last = 1;
    bool Parts = true;
    bool Offcuts = false;
};

// The patterns of the accepted sheets numbered First..Last, walking the
// result sheets in the preview's list order (indices into sheets).
TWzorzecArkuszyVec LabelPatterns(const ListaArkuszy& sheets, const std::vector<int>& listOrder,
                                 const TLabelChoice& choice);

// The printable rectangle of a page in device pixels, margins taken off.
struct TLabelPage {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int DotsPerInch = 600;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The label size as the window gives it: counts across and down, or a size
// in millimetres. Counts and sizes below 1 count as 1.
struct TLabelSize {
    bool Automatic = true;
    double Across = 3;
    double Down = 6;
    double WidthMm = 57;
    double HeightMm = 32;
};

QSize LabelCellSize(const TLabelPage& page, const TLabelSize& size);

// Null when a cell of this size fits an empty page; else the message that
// gives the largest label size in millimetres the page takes.
std::optional<QString> LabelSizeRefusal(const TLabelPage& page, QSize cell);

// How the labels run over the pages.
struct TLabelRun {
    bool PatternsOnSeparatePages = true;
    bool LabelsOnSeparatePages = false;
    bool OneLabelPerGroup = false;
    double GroupSize = 10;
};

// How many times a pattern's labels are printed.
int32_t LabelCopies(const TWzorzecArkuszy& pattern, const TLabelRun& run);

// One label on a page: the page counted from 0, its cell and what it shows.
struct TPlacedLabel {
    int Page = 0;
    QRect Cell;
    size_t Pattern = 0;
    size_t Record = 0;
};

// Lays the labels of the patterns in a grid of equal cells, left to right
// and top to bottom, page after page.
std::vector<TPlacedLabel> PlaceLabels(const TWzorzecArkuszyVec& patterns, const TLabelPage& page, QSize cell,
                                      const TLabelRun& run);
