/*
 * Draws parts and offcuts from their corner, size and scale: rectangle first, then hatching, edge
 * lines and texts, so that the texts stay on top. The screen path keeps the sheet's orientation
 * and fits texts by shrinking, wrapping or standing them upright. The print path can turn the
 * whole drawing clockwise; it first works out the final pixel rectangle and then chooses a text
 * arrangement for that rectangle alone. Its result says whether a text was put out, and the list
 * function gathers these answers. The canvas carries font, brush and pen from step to step, so
 * most steps set what they need first.
 */
#include "Rysowanie_formatki.h"

#include "Class_formatki.h"
#include "PartTexts.h"
#include "Rysowanie.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The captions of the dimension lines come from the language file.
QString caption(int number) {
    // A missing text shows up as a visible placeholder, so a caption is not blank.
    const QString text = PartTexts::text(number);
    return text.isEmpty() ? QStringLiteral("No translation") : text;
}
QString widthCaption() {
    return caption(453);
}
QString lengthCaption() {
    return caption(454);
}

// Callers add position and size as doubles and truncate last. With x = 100.6 and w = 50.7 the
// right edge is 151; truncating each first would give 150 and could open gaps between neighbours.
int toPixel(double v) {
    return static_cast<int>(v);
}

void setFont(TCanvas& canvas, const QString& name, int size) {
    canvas.Font.Name = name;
    canvas.Font.Size = size;
}

// Where the four banded sides lie on the drawn rectangle.
enum class Along { Top, Bottom, Left, Right };

// The edge lines of the banded sides, in the order g, d, l, p, inset pixels
// inside the rectangle (x, y, w, l). On a sheet printed turned clockwise the
// sides turn with it: g to the right, d to the left, l to the top, p to the
// bottom.
void drawEdgeLines(const formatka& part, TCanvas& canvas, double x, double y, double w, double l,
                   TColor fillColour, const TDrawingMetrics& metrics, bool withMarks, bool turned) {
    // Black lines, except on a green fill, where they are white.
    canvas.Pen.Color = fillColour == clGreen ? clWhite : clBlack;
    // Kept so that the caller gets its pen style back after the lines, whatever style they were
    // drawn in. The pen colour is not put back.
    const TPenStyle penStyle = canvas.Pen.Style;
    const double i = metrics.EdgeInset;
    // The kind is a reference into the part, which is enough because the table lives only during
    // this call.
    struct Side {
        const char16_t* letter;
        const QString& kind;
        Along along;
        Along alongTurned;
    } const sides[] = {
        {u"g", part.EdgeKindG, Along::Top, Along::Right},
        {u"d", part.EdgeKindD, Along::Bottom, Along::Left},
        {u"l", part.EdgeKindL, Along::Left, Along::Top},
        {u"p", part.EdgeKindP, Along::Right, Along::Bottom},
    };
    for (const Side& side : sides) {
        if (!part.HasEdge(QString::fromUtf16(side.letter))) continue;
        const int code = EdgeKindStyleCode(side.kind);
        const auto line = [&](double x1, double y1, double x2, double y2) {
            DrawStyledLine(canvas, toPixel(x1), toPixel(y1), toPixel(x2), toPixel(y2), code, metrics.MarkSize,
                           withMarks);
        };
        // The rectangle is the one already drawn: for a turned sheet w and l have been exchanged
        // before the call. Side g then runs down the right edge at x + w - i instead of along the
        // top at y + i.
        switch (turned ? side.alongTurned : side.along) {
        case Along::Top:
            line(x + i, y + i, x + w - i, y + i);
            break;
        case Along::Bottom:
            line(x + i, y + l - i, x + w - i, y + l - i);
            break;
        case Along::Left:
            line(x + i, y + i, x + i, y + l - i);
            break;
        case Along::Right:
            line(x + w - i, y + i, x + w - i, y + l - i);
            break;
        }
    }
    canvas.Pen.Style = penStyle;
}

// " (x2)" when both sides of a dimension are banded, " (x1)" when one is.
QString bandedCount(const formatka& part, const char16_t* sideA, const char16_t* sideB) {
    const int banded =
        int(part.HasEdge(QString::fromUtf16(sideA))) + int(part.HasEdge(QString::fromUtf16(sideB)));
    if (banded == 2) return QStringLiteral(" (x2)");
    if (banded == 1) return QStringLiteral(" (x1)");
    return QString();
}

// A PartNumber of -1 stands for no number and gives an empty prefix; 7 gives "7.".
QString numberPrefix(const formatka& part) {
    return part.PartNumber != -1 ? QString::number(part.PartNumber) + u'.' : QString();
}

} // namespace

// Fills the rectangle first, since the hatching and edge lines would vanish under it. Both follow
// the same corners as the fill.
void Draw(const formatka& part, TCanvas& canvas, float scale, TColor fillColour, bool isPart, bool showNames,
          bool markEdges, bool markEdgeKinds, bool hatch) {
    const double w = part.Width * double(scale);
    const double l = part.Length * double(scale);
    const double x = part.Corners[0].x() * double(scale);
    const double y = part.Corners[0].y() * double(scale);

    canvas.Brush.Color = fillColour;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = clBlack;
    canvas.Rectangle(toPixel(x), toPixel(y), toPixel(x + w), toPixel(y + l));
    if (hatch) HatchLines(canvas, toPixel(x), toPixel(y), toPixel(x + w), toPixel(y + l), 1, false);
    if (markEdges) drawEdgeLines(part, canvas, x, y, w, l, fillColour, ScreenMetrics, markEdgeKinds, false);

    // Chosen again so that the texts start with the part's own fill, whatever brush the hatching
    // or edge lines left behind.
    canvas.Brush.Color = fillColour;
    canvas.Brush.Style = bsSolid;
    DrawTexts(part, canvas, scale, QString::number(part.Length), QString::number(part.Width), showNames,
              !isPart, markEdges);
}

// Puts up to two caption lines in the top-left corner and the name below them. The width line
// comes first although it stands second, because the size it ends up with limits the texts after
// it.
void DrawTexts(const formatka& part, TCanvas& canvas, float scale, const QString& lengthText,
               const QString& widthText, bool showNames, bool isOffcut, bool markEdges) {
    const double s = scale;
    const double X = part.Corners[0].x() * s;
    const double Y = part.Corners[0].y() * s;
    const double Wp = part.Width * s;
    const double Lp = part.Length * s;
    const int W80 = toPixel(part.Width - part.Width * 0.2);
    const int L80 = toPixel(part.Length - part.Length * 0.2);
    const int W80px = toPixel(W80 * s);
    const int inset = ScreenMetrics.TextInset;

    // An offcut gets only its position counted from 1, one font size smaller, and only if it fits
    // strictly in both directions. A smaller offcut stays without text.
    if (isOffcut) {
        setFont(canvas, part.FontName, part.FontSize - 1);
        const QString label = QString::number(part.Index + 1);
        if (Wp > canvas.TextWidth(label) && Lp > canvas.TextHeight(label))
            canvas.TextOut(toPixel(X + 2), toPixel(Y + 2), label);
        setFont(canvas, part.FontName, part.FontSize);
        return;
    }

    setFont(canvas, part.FontName, part.FontSize);
    // Largest size for the later texts, lowered as the width line shrinks. If the font is 8 and
    // that line ends at 6, the length line and the name get at most 6; without shrinking the name
    // gets 7.
    int sizeCap = part.FontSize;
    QString name = showNames ? part.Name : QString();
    int textBottom = 0;
    // Room is judged by sample texts: a short caption with four digits across, and two text rows
    // down, each with 10 pixels to spare.
    const bool roomy = !(Wp < canvas.TextWidth(QStringLiteral("D:0000")) + 10 ||
                         Lp < 2 * canvas.TextHeight(QStringLiteral("DS")) + 10);
    if (!roomy) {
        // Without room for captions the sizes join the name, length first, as in "Shelf 600x300",
        // and go through the same wrapping.
        name = name + u' ' + lengthText + u'x' + widthText;
    } else {
        // The captions shrink until they fit, down to a size of 1.
        QString widthLine = widthCaption() + u':' + widthText;
        // The count of banded sides is written only when the edges are not drawn as lines.
        if (!markEdges) widthLine += bandedCount(part, u"l", u"p");
        while (canvas.TextWidth(widthLine) > L80 && canvas.TextHeight(widthLine) > part.Width * 0.1 &&
               canvas.Font.Size > 1) {
            --canvas.Font.Size;
            sizeCap = canvas.Font.Size;
        }
        const int widthLineHeight = canvas.TextHeight(widthLine);
        canvas.TextOut(toPixel(X + inset), toPixel(Y + inset + widthLineHeight), widthLine);

        // Back to full size, so the length line shrinks by its own need before the cap is applied.
        setFont(canvas, part.FontName, part.FontSize);
        QString lengthLine = lengthCaption() + u':' + lengthText;
        if (!markEdges) lengthLine += bandedCount(part, u"g", u"d");
        while (canvas.TextWidth(lengthLine) > W80 && canvas.TextHeight(lengthLine) > part.Length * 0.1 &&
               canvas.Font.Size > 1)
            --canvas.Font.Size;
        canvas.Font.Size = std::min(canvas.Font.Size, sizeCap);
        canvas.TextOut(toPixel(X + inset), toPixel(Y + inset), lengthLine);

        setFont(canvas, part.FontName, part.FontSize);
        // Measured with the font at full size again, so shrunken caption lines end no lower than
        // this. It stays 0 when there are no captions, and then the checks below have nothing to
        // keep clear of.
        textBottom = toPixel(Y + inset + 2 * canvas.TextHeight(widthLine));
    }

    // All measurements below must follow this line, since they depend on the size set here.
    setFont(canvas, part.FontName, std::min(part.FontSize - 1, sizeCap));
    const QString prefix = numberPrefix(part);
    if (canvas.TextWidth(name) > W80px) {
        // Break the name after the character that makes the first line too
        // wide: at the last space before it, or with a hyphen.
        QString line1;
        qsizetype lastSpace = -1;
        for (qsizetype i = 0; i < name.size(); ++i) {
            line1 += name[i];
            if (name[i] == u' ') lastSpace = i;
            if (canvas.TextWidth(line1) > W80px) break;
        }
        QString rest;
        // If "Shelf left side" gets too wide at "Shelf lef", the lines are "Shelf" and "left
        // side", and the space is dropped. "Sideboard" stopped at "Sideb" becomes "Sideb-" and
        // "oard". There is only one break: the rest is not measured again.
        if (lastSpace >= 0) {
            rest = name.mid(lastSpace + 1);
            line1 = name.left(lastSpace);
        } else {
            rest = name.mid(line1.size());
            line1 += u'-';
        }
        line1 = prefix + line1;
        const QString full = prefix + name;
        const int fullWidth = canvas.TextWidth(full);
        // The unbroken label stands upright if it is too wide for the part but shorter than the
        // part is long. Otherwise the two lines are used, also for a label between 80 percent and
        // the full width: 90 pixels on a part 100 wide is still broken.
        if (fullWidth >= Wp - 2 && fullWidth < Lp) {
            const int bottom = part.Corners[3].y();
            const int x = toPixel((Wp - canvas.TextHeight(full)) * 0.5 + X);
            int y = toPixel(bottom * s - (Lp - fullWidth) * 0.5);
            // The text runs upward from y. With a bottom at 1200, scale 0.25, Lp 300 and a text of
            // 200, y is 250 and the text ends at 50. If the captions reach down to 60, it starts
            // at 297 instead and ends at 97.
            if (y - fullWidth < textBottom) y = toPixel((bottom - 10) * s);
            DrawRotatedText(canvas, full, x, y, 90);
        } else {
            const double top = part.Length * 0.3 * s + Y;
            canvas.TextOut(toPixel((Wp - canvas.TextWidth(line1)) * 0.5 + X), toPixel(top), line1);
            canvas.TextOut(toPixel((Wp - canvas.TextWidth(rest)) * 0.5 + X),
                           toPixel(canvas.TextHeight(line1) * 1.2 + top), rest);
        }
    } else {
        // A name that fits starts at 40 percent of the length, or directly below the captions if
        // they reach further down.
        int y = toPixel(part.Length * 0.4 * s + Y);
        if (y < textBottom) y = textBottom;
        canvas.TextOut(toPixel((Wp - canvas.TextWidth(name)) * 0.5 + X), y, prefix + name);
    }
    setFont(canvas, part.FontName, part.FontSize);
}

void DrawAll(const ListaFormatek& parts, TCanvas& canvas, float scale, TColor fillColour, bool isPart,
             bool showNames, bool markEdges, bool markEdgeKinds, bool hatch) {
    for (const formatka& part : parts.Parts)
        Draw(part, canvas, scale, fillColour, isPart, showNames, markEdges, markEdgeKinds, hatch);
}

QString PrintedSize(int millimetres, bool sizesInCm) {
    if (!sizesInCm) return QString::number(millimetres);
    QLocale locale = QLocale::system();
    // Without this, a long size would get a thousands separator in many locales.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide the binary error of the factor 0.1: 3 gives 0.3, not
    // 0.30000000000000004. Trailing zeros are left out, so 605 gives 60.5 and 600 gives 60.
    return locale.toString(millimetres * 0.1, 'g', 15);
}

bool DrawForPrint(const formatka& part, TCanvas& canvas, float scale, TColor fillColour,
                  TBrushStyle brushStyle, bool hatch, const Plyta& sheet, int targetWidth,
                  bool showDimensions, bool showNames, bool markEdges, bool markEdgeKinds, bool turned,
                  int minOffcutWidth, int minOffcutLength, bool isOffcut, bool sizesInCm, bool showNumbers) {
    // Offcuts below the minimum size are drawn like the others.
    Q_UNUSED(minOffcutWidth);
    Q_UNUSED(minOffcutLength);
    const double s = scale;
    double w = part.Width * s;
    double l = part.Length * s;
    const double sw = sheet.Width * s;
    const double sl = sheet.Length * s;
    double x, y;
    if (!turned) {
        // The sheet's offset is truncated before the part's position is added, so all parts of a
        // sheet start from the same whole pixel.
        x = toPixel((targetWidth - sw) * 0.5) + part.Corners[0].x() * s;
        y = part.Corners[0].y() * s;
    } else {
        // Turned clockwise: the sheet's left edge lies along the top.
        x = toPixel((targetWidth - sl) * 0.5) + sl - part.Corners[0].y() * s - l;
        y = part.Corners[0].x() * s;
        std::swap(w, l);
    }
    const int left = toPixel(x), top = toPixel(y), right = toPixel(x + w), bottom = toPixel(y + l);

    const TCanvasBrush brush = canvas.Brush;
    canvas.Brush.Color = fillColour;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(left, top, right, bottom);
    canvas.Brush.Color = brush.Color;

    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlack;
    // The pattern is drawn in black over the fill just made. Without dimensions the brush is clear
    // and only the outline is added.
    canvas.Brush.Style = showDimensions ? brushStyle : bsClear;
    canvas.Rectangle(left, top, right, bottom);
    canvas.Brush.Color = fillColour;
    canvas.Brush.Style = bsSolid;

    if (hatch) HatchLines(canvas, left, top, right, bottom, 1, true);
    if (markEdges) drawEdgeLines(part, canvas, x, y, w, l, fillColour, PrintMetrics, markEdgeKinds, turned);

    canvas.Brush.Color = fillColour;
    canvas.Brush.Style = bsSolid;
    // The texts name the part's own length and width, which the exchange of w and l for a turned
    // sheet does not touch. Only the rectangle tells the text step how the part lies.
    return DrawPrintTexts(part, canvas, PrintedSize(part.Length, sizesInCm),
                          PrintedSize(part.Width, sizesInCm), showNames, isOffcut, left, top, right, bottom,
                          showDimensions, showNumbers);
}

// Tries arrangements from the roomiest to the barest: flat captions with a flat label, an upright
// label, two lines flat, two lines upright, and last the number alone. Upright texts are drawn as
// soon as they are chosen; flat ones wait until the end, when their places are settled.
bool DrawPrintTexts(const formatka& part, TCanvas& canvas, const QString& lengthText,
                    const QString& widthText, bool showNames, bool isOffcut, int left, int top, int right,
                    int bottom, bool showDimensions, bool showNumbers) {
    const int inset = PrintMetrics.TextInset;
    const int rx = left, ry = top, rw = right - left, rh = bottom - top, rb = bottom;
    const auto TW = [&canvas](const QString& t) { return canvas.TextWidth(t); };
    const auto TH = [&canvas](const QString& t) { return canvas.TextHeight(t); };
    // horizontal means that flat captions are still possible, and turned that the label has been
    // dealt with upright, so the flat steps must leave it alone. tooSmall suppresses the label,
    // and drawn becomes the result.
    bool horizontal = true, turned = false, tooSmall = false, drawn = false;
    int shift = 0;
    QString line1;

    // The label: number and name, or an offcut's position.
    const QString trimmedName = part.Name.trimmed();
    QString label = showNames ? trimmedName : QString();
    // The first offcut is labelled "o1". A part number, if shown, goes in front: 7 and "Shelf"
    // give "7.Shelf".
    if (isOffcut && showNames) label = u'o' + QString::number(part.Index + 1);
    if (showNumbers && part.PartNumber != -1)
        label = QString::number(part.PartNumber) + (trimmedName.isEmpty() ? QString() : QStringLiteral(".")) +
                label;

    // Its size, and where a label of more than 7 characters would break.
    int tw = TW(label), th = TH(label);
    int wrapW = tw / 2;
    qsizetype split = label.size() + 1;
    const qsizetype half = label.size() / 2, quarter = half / 2;
    if (half > 3) {
        // Looks for a space in the middle part of the label. "7.Shelf left" has 12 characters, so
        // half is 6 and quarter 3; the search runs over "Shelf lef", p is 6 and split is 9. The
        // lines become "7.Shelf " and "left", and the space at the end is trimmed before printing.
        const QString mid = label.mid(half - quarter - 1, half + quarter);
        const qsizetype p = mid.indexOf(u' ') + 1;
        if (p != 1) {
            split = half - quarter + p;
            const int firstWidth = TW(label.left(split));
            wrapW = std::max(firstWidth, tw - firstWidth);
        } else {
            split = half;
        }
    }
    // Replaces the label by its second line, so it may run only once and widths measured before it
    // no longer hold.
    const auto splitLines = [&] {
        line1 = label.left(split - 1);
        label = label.mid(split - 1);
    };

    // The width and length captions and their sizes.
    const int dsH = TH(QStringLiteral("DS"));
    const QString widthLabel = widthCaption() + QStringLiteral(": ") + widthText;
    const QString lengthLabel = lengthCaption() + QStringLiteral(": ") + lengthText;
    const int wW = TW(widthLabel) + inset, wH = TH(widthText) + inset;
    const int lW = TW(lengthLabel) + inset, lH = TH(lengthText) + inset;
    const int dimsH = 2 * TH(widthText) + inset;
    const QString sizes = lengthText + u'x' + widthText;

    // A part too narrow for its label or captions: the label turns, wraps
    // onto two lines, or shrinks to the number alone.
    const bool tall = rh > rw && (wW >= rw || lW >= rw || wH >= rh);
    // The label counts as too wide when it leaves less than 10 pixels of the width. A part higher
    // than wide also comes here when its captions do not fit, even if the label would.
    if (tall || tw > rw - 10) {
        if (tw < rh) {
            int x = (rw - TH(label)) / 2 + rx;
            // Upright text starts at its lower end, so it is centred from the bottom: with rb and
            // rh 200 and a text of 120, y is 160 and the text ends at 40.
            int y = rb - (rh - TW(label)) / 2;
            bool captionsTurned = false;
            // Upright captions need a width of more than four text heights, which leaves a column
            // for the label beside them.
            if (showDimensions && 4 * dsH < rw) {
                shift = dsH / 2;
                // Comes down to ry + lW. As lW includes the inset, the caption ends one inset
                // below the top edge.
                DrawRotatedText(canvas, lengthLabel, rx + inset, rb - (rh - lW), 90);
                DrawRotatedText(canvas, widthLabel, rx + inset + 2 * shift, rb - (rh - wW), 90);
                drawn = true;
                captionsTurned = true;
            }
            // The part is narrower than one row of text, so no arrangement is left: nothing is
            // printed and the result is false.
            if (dsH > rw) tooSmall = true;
            // If the captions cannot lie flat and were not drawn upright, the sizes follow the
            // label on the same line. The three spaces in the measurement leave some slack, since
            // only one is added.
            if ((lW > rw || dimsH > rh) && TW(label + QStringLiteral("   ") + sizes) < rh && !tooSmall &&
                !drawn && showDimensions) {
                label = label + u' ' + sizes;
                y = rb - (rh - TW(label)) / 2;
            }
            if (!tooSmall) {
                const int captionX = rx + inset + 2 * shift;
                const int captionY = rb - (rh - wW);
                // Moves the label to the column right beside the width caption.
                if (captionsTurned && captionX < x && TW(label) + y > captionY) x = captionX + dsH;
                DrawRotatedText(canvas, label, x, y, 90);
                drawn = true;
            }
            horizontal = false;
            // Set even when the part was too small, so the flat steps below do not try the label
            // again.
            turned = true;
        } else if (wrapW < rw && 2 * th < rh) {
            splitLines();
            tw = TW(label);
            wrapW = TW(line1);
            // The captions stay only if they, both lines and 30 pixels take less than two thirds
            // of the height. With th 20 and dimsH 50 that is 120: a height of 200 allows 133 and
            // keeps them, a height of 180 allows just 120 and drops them.
            if (!(2 * th + dimsH + 30 < rh * 2 / 3)) horizontal = false;
            shift = dsH / 2;
        } else if (wrapW < rh && 2 * th < rw) {
            splitLines();
            shift = dsH / 2;
            // Read from the bottom up, the first line lies on the left, so the second is moved
            // right by shift and the first left.
            DrawRotatedText(canvas, label, (rw - TH(label)) / 2 + rx + shift, rb - (rh - TW(label)) / 2, 90);
            DrawRotatedText(canvas, line1, (rw - TH(line1)) / 2 + rx - shift, rb - (rh - TW(line1)) / 2, 90);
            horizontal = false;
            turned = true;
            drawn = true;
        } else {
            // Last resort: the number alone, or an empty label if there is none to show, and no
            // flat captions.
            label = showNumbers && part.PartNumber != -1 ? QString::number(part.PartNumber) : QString();
            tw = TW(label);
            th = TH(label);
            horizontal = false;
        }
    }

    // Whether a flat label and the captions still find room.
    if (isOffcut && !turned && th > rh) tooSmall = true;
    if (horizontal && !turned && dimsH > rh) horizontal = false;

    // Label (and its first line) centred, below the captions when
    // they would overlap, or beside them.
    int x = (rw - tw) / 2 + rx;
    // shift is 0 for a single line. For two lines it moves the second down and the first up from
    // the middle.
    int y = ry + (rh - th) / 2 + shift;
    const int x1 = (rw - wrapW) / 2 + rx;
    int y1 = ry + (rh - th) / 2 - shift;
    if (horizontal && ry + dimsH > y) {
        if (line1.isEmpty()) {
            y = ry + dimsH;
        } else {
            y1 = ry + dimsH + dsH;
            y = ry + lH + dimsH;
        }
        // Pushed below the captions, the label would leave the part, so it goes back to mid-height
        // and to the middle of the space right of them. With rw 300, lW 100 and tw 80, x is 160
        // from the left edge and the label ends at 240.
        if (y + th > ry + rh) {
            y = ry + (rh - th) / 2;
            x = (rw - lW) / 2 + rx + lW - tw / 2;
            if (x + tw > rx + rw) {
                // There is no room beside the captions either, so they give way and the label
                // returns to the centre.
                horizontal = false;
                x = (rw - tw) / 2 + rx;
            }
        }
    }

    // Flat captions in the top-left corner.
    if (showDimensions && horizontal && wW < rw && lW < rw && wH < rh) {
        canvas.TextOut(rx + inset, ry + inset, lengthLabel);
        canvas.TextOut(rx + inset, ry + inset + TH(widthText), widthLabel);
        drawn = true;
    }

    // The flat label, with the sizes when the captions found no room.
    if (!turned && !tooSmall) {
        // Only a part too low for two caption rows gets its sizes behind the label, and only if
        // the longer line fits across it.
        if (!horizontal && dimsH > rh) {
            const int measured = TW(label + QStringLiteral("   ") + sizes);
            if (measured < rw && showDimensions) {
                label = label + u' ' + sizes;
                x = (rw - measured) / 2 + rx;
            }
        }
        label = label.trimmed();
        line1 = line1.trimmed();
        canvas.TextOut(x, y, label);
        if (!line1.isEmpty()) canvas.TextOut(x1, y1, line1);
        drawn = true;
    }
    return drawn;
}

bool DrawAllForPrint(const ListaFormatek& parts, TCanvas& canvas, float scale, TColor fillColour,
                     TBrushStyle brushStyle, bool hatch, const Plyta& sheet, int targetWidth,
                     bool showDimensions, bool showNames, bool markEdges, bool markEdgeKinds, bool turned,
                     int minOffcutWidth, int minOffcutLength, bool isOffcut, bool sizesInCm,
                     bool showNumbers) {
    // An empty list gives true. A single part without text makes the answer false for good, while
    // the loop goes on so that the remaining parts are still drawn.
    bool result = true;
    for (const formatka& part : parts.Parts)
        if (!DrawForPrint(part, canvas, scale, fillColour, brushStyle, hatch, sheet, targetWidth,
                          showDimensions, showNames, markEdges, markEdgeKinds, turned, minOffcutWidth,
                          minOffcutLength, isOffcut, sizesInCm, showNumbers))
            result = false;
    return result;
}
