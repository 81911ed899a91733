/*
 * Collects the cells of a workbook under fixed limits and turns date and time values into text. A
 * builder takes a sheet first and then its cells, and gives the workbook up at the end. For a
 * number, the format's kind comes first, from its code or its builtin number; the serial then
 * becomes a date, a time or a duration, or falls back to a plain number. ISO texts go through a
 * parser of their own but end in the same date writer.
 */
#include "WorkbookCells.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>
#include <iterator>

namespace Spreadsheet {

bool WorkbookBuilder::addSheet(const QString& name) {
    if (book_.sheets.size() >= static_cast<size_t>(kMaxSheets)) {
        ++book_.sheetsLeftOut;
        return false;
    }
    book_.sheets.push_back(Sheet{name, {}});
    return true;
}

bool WorkbookBuilder::put(int64_t row, int64_t column, const QString& text) {
    // Once a sheet is left out, back() is still the last sheet kept, so cells that follow must be
    // dropped here or they would land in it. Dropped cells give true, since false is kept for the
    // cell limit.
    if (book_.sheets.empty() || book_.sheetsLeftOut > 0 || row < 0 || column < 0 || row >= kMaxRows ||
        column >= kMaxColumns)
        return true;
    auto& cells = book_.sheets.back().cells;
    const int r = static_cast<int>(row);
    const int c = static_cast<int>(column);
    if (text.isEmpty()) {
        auto found = cells.find(r);
        // erase gives 0 or 1, so the count falls only when a cell was there. The row may stay
        // behind empty.
        if (found != cells.end()) cells_ -= static_cast<int64_t>(found->second.erase(c));
        return true;
    }
    // Readers mostly go row by row, left to right: a cell then goes at the
    // end of the last row.
    auto rowAt =
        cells.empty() || cells.rbegin()->first != r ? cells.try_emplace(r).first : std::prev(cells.end());
    auto& line = rowAt->second;
    // The test for an empty row comes first because rbegin() needs an element. The hint at the end
    // spares a search of the row.
    if (line.empty() || line.rbegin()->first < c) {
        if (cells_ >= kMaxCells) return false;
        line.emplace_hint(line.end(), c, text);
        ++cells_;
        return true;
    }
    // Replacing a text adds no cell, so it works even when the workbook is full.
    auto found = line.find(c);
    if (found != line.end()) {
        found->second = text;
        return true;
    }
    if (cells_ >= kMaxCells) return false;
    line.emplace(c, text);
    ++cells_;
    return true;
}

Workbook WorkbookBuilder::take() {
    cells_ = 0;
    return std::move(book_);
}

QString WorkbookBuilder::tooManyCells() {
    return QStringLiteral("damaged file: more than %1 cells").arg(kMaxCells);
}

QString dateText(int year, int month, int day, int hour, int minute, int second) {
    QString text = QStringLiteral("%1-%2-%3")
                       .arg(year, 4, 10, QLatin1Char('0'))
                       .arg(month, 2, 10, QLatin1Char('0'))
                       .arg(day, 2, 10, QLatin1Char('0'));
    if (hour != 0 || minute != 0 || second != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(hour, 2, 10, QLatin1Char('0'))
                    .arg(minute, 2, 10, QLatin1Char('0'))
                    .arg(second, 2, 10, QLatin1Char('0'));
    return text;
}

QString durationText(int64_t seconds) {
    // Negating as unsigned keeps the lowest int64_t, which has no positive counterpart, well
    // defined.
    const uint64_t length = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    return QStringLiteral("%1%2:%3:%4")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(length / 3600, 2, 10, QLatin1Char('0'))
        .arg(length / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(length % 60, 2, 10, QLatin1Char('0'));
}

QString serialDateText(double serial, NumberKind kind, bool epoch1904) {
    // The bound also keeps the products and casts below within range.
    if (kind == NumberKind::Number || !std::isfinite(serial) || std::abs(serial) >= kLastSerial)
        return QString();
    if (kind == NumberKind::Duration) return durationText(std::llround(serial * 86400));
    if (serial < 0) return QString();
    double days = std::floor(serial);
    auto seconds = static_cast<int>(std::lround((serial - days) * 86400));
    // Rounding can reach a full day: 45351.999999 gives 86400 seconds, which becomes day 45352 at
    // midnight, not hour 24.
    if (seconds == 86400) {
        days += 1;
        seconds = 0;
    }
    // A time of 0.5 reads "12:00:00"; from day 1 on, a time format gives the date as well.
    if (kind == NumberKind::Time && days == 0) return durationText(seconds);
    // The 1900 system counts a 29 February 1900 that never was: serial 60.
    // Days before it are counted from 31 December 1899.
    QDate date;
    // In the 1900 system serial 59 gives 1900-02-28 and 61 gives 1900-03-01; the two starting days
    // differ to step over the missing day.
    if (epoch1904)
        date = QDate(1904, 1, 1).addDays(static_cast<qint64>(days));
    else if (days < 60)
        date = QDate(1899, 12, 31).addDays(static_cast<qint64>(days));
    else
        date = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    if (!date.isValid() || date.year() < 1900) return QString();
    return dateText(date.year(), date.month(), date.day(), seconds / 3600, seconds / 60 % 60, seconds % 60);
}

QString serialText(double serial, NumberKind kind, bool epoch1904, QChar decimalSeparator) {
    const QString shown = serialDateText(serial, kind, epoch1904);
    return shown.isEmpty() ? numberText(serial, decimalSeparator) : shown;
}

NumberKind numberFormatKind(const QString& code) {
    if (code.startsWith(u"general", Qt::CaseInsensitive)) return NumberKind::Number;
    bool date = false, time = false, elapsed = false;
    // Texts in quotes, escaped characters and bracketed parts ([Red],
    // [$-409]) show nothing of the value; only the first section counts.
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (c == u'"') {
            // Leaves i on the closing quote, which the loop then steps past; an unclosed quote
            // ends the scan.
            i = code.indexOf(u'"', i + 1);
            if (i < 0) break;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i;
        } else if (c == u'[') {
            const qsizetype end = code.indexOf(u']', i);
            if (end < 0) break;
            const QString inside = code.mid(i + 1, end - i - 1).toLower();
            // One letter repeated, as in [h] or [mm], counts elapsed time; [Red] mixes letters and
            // is passed over.
            if (!inside.isEmpty() && inside.count(inside[0]) == inside.size() &&
                QStringLiteral("hms").contains(inside[0]))
                elapsed = true;
            i = end;
        } else if (c == u';') {
            break;
        } else if (c == u'd' || c == u'y') {
            date = true;
        } else if (c == u'm') {
            // "m" is a month unless the format shows hours or seconds.
            if (code.contains(u'h', Qt::CaseInsensitive) || code.contains(u's', Qt::CaseInsensitive))
                time = true;
            else
                date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            // A digit place before any date or time part settles it, as in "0.00". After one it
            // may be a fraction of a second, as in "mm:ss.0", and the scan goes on.
            if (!date && !time && !elapsed) return NumberKind::Number;
        }
    }
    // A date wins over a time, as in "yyyy-mm-dd hh:mm", because the date text carries the time
    // too. Elapsed time wins over the plain time that the "mm" of "[h]:mm" sets.
    if (date) return NumberKind::Date;
    if (elapsed) return NumberKind::Duration;
    return time ? NumberKind::Time : NumberKind::Number;
}

// The .xls reader asks this only for a format number the workbook does not define itself.
NumberKind builtinNumberFormatKind(int id) {
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return NumberKind::Date;
    if (id == 46) return NumberKind::Duration;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || id == 45 || id == 47) return NumberKind::Time;
    return NumberKind::Number;
}

QDateTime isoDateTime(const QString& iso) {
    static const QRegularExpression shape(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?)?"
                       "(?:Z|[+-]\\d{2}:?\\d{2})?$"));
    const auto match = shape.match(iso.trimmed());
    if (!match.hasMatch()) return QDateTime();
    // A group that took no part in the match reads as 0, so a date alone gets midnight.
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // The pattern checks digits only; this turns away 2024-02-30 or hour 24.
    if (!date.isValid() || !QTime::isValid(number(4), number(5), number(6))) return QDateTime();
    // UTC has no clock changes, so the time written in the text is kept as it stands.
    return QDateTime(date, QTime(number(4), number(5), number(6)), Qt::UTC);
}

QString isoDateText(const QString& iso) {
    const QDateTime when = isoDateTime(iso);
    if (!when.isValid()) return QString();
    const QDate date = when.date();
    const QTime time = when.time();
    return dateText(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
}

} // namespace Spreadsheet
