/*
 * Small, mostly independent helpers for file masks, material names, description escapes, number
 * reading, kerf rounding, file times and text splitting. The mask functions share matchingEntries,
 * and the material functions compare against texts fetched through TLUM at each call. Missing
 * files and unreadable numbers are reported through plain return values such as 0 or an empty
 * text, so callers have to know which value means failure.
 */
#include "Utilfunctions.h"

#include "Class_tlumaczenie.h"
#include "platform/Folders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sys/stat.h>

namespace {

// The folder and the pattern of a search mask such as "/orders/2024/*.dat".
void splitMask(const QString& mask, QString& folder, QString& pattern) {
    // Either kind of slash separates, and the last one counts. A slash at position 0 gives the
    // root folder, where mask.left(0) would give an empty name.
    const qsizetype slash = std::max(mask.lastIndexOf(u'/'), mask.lastIndexOf(u'\\'));
    if (slash < 0) {
        folder = QStringLiteral(".");
        pattern = mask;
    } else {
        folder = slash == 0 ? QStringLiteral("/") : mask.left(slash);
        pattern = mask.mid(slash + 1);
    }
}

QFileInfoList matchingEntries(const QString& mask) {
    QString folder, pattern;
    splitMask(mask, folder, pattern);
    // A mask that ends in a slash finds nothing; QDir would take an empty pattern as "*" and
    // return everything.
    if (pattern.isEmpty()) return {};
    // Masks match without regard to case, as the program's masks always did.
    QDir dir(folder, pattern, QDir::Unsorted,
             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    // Unsorted, so the order is whatever the file system gives. Subfolders whose names match are
    // included.
    return dir.entryInfoList();
}

} // namespace

// Strips spaces and control characters, that is codes up to 0x20. Unlike QString::trimmed it keeps
// other Unicode blanks such as the no-break space. A text of blanks alone gives an empty one.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

namespace {
constexpr int32_t UnspecifiedMaterialText = 26;
} // namespace

// Does not trim, so blanks around the name make it differ; MaterialKey trims before it asks.
bool IsUnspecifiedMaterial(const QString& material) {
    const QStringList texts = TLUM->EveryLanguageTexts(UnspecifiedMaterialText);
    return std::any_of(texts.begin(), texts.end(), [&material](const QString& text) {
        return material.compare(text, Qt::CaseInsensitive) == 0;
    });
}

bool IsUnspecifiedMaterialExactly(const QString& material) {
    return TLUM->EveryLanguageTexts(UnspecifiedMaterialText).contains(material);
}

// Gives a key for comparing, not for display: " Oak " and "OAK" both give "oak", and the
// unspecified material gives the same key in whichever language it is written.
QString MaterialKey(const QString& material) {
    const QString trimmed = TrimBlanks(material);
    return IsUnspecifiedMaterial(trimmed) ? UnspecifiedMaterial.toLower() : trimmed.toLower();
}

bool SameMaterial(const QString& a, const QString& b) {
    return MaterialKey(a) == MaterialKey(b);
}

namespace {
const QString DescriptionPlus = QStringLiteral("+");
const QString DescriptionPlusEscape = QStringLiteral("!-esc-!plus!");
} // namespace

// "A+B" becomes "A!-esc-!plus!B", so the result holds no plus. UnescapeDescriptionName gives the
// text back, provided that it did not hold the escape sequence itself.
QString EscapeDescriptionName(const QString& text) {
    return QString(text).replace(DescriptionPlus, DescriptionPlusEscape);
}

QString UnescapeDescriptionName(const QString& text) {
    return QString(text).replace(DescriptionPlusEscape, DescriptionPlus);
}

double StrToDoubleAnyLocale(const QString& text) {
    return StrToDoubleAnyLocale(text, QLocale::system().decimalPoint());
}

// Rounds up to whole units: 3.2 gives 4, 4.004 gives 4 and 4.01 gives 5. Zero, negative and
// non-finite values give 0, and the cap of 1e9 keeps the cast within int32_t.
int32_t KerfForCutting(double kerf) {
    if (!std::isfinite(kerf) || kerf <= 0) return 0;
    // Hundredths first: a float 4.0 may come as 4.0000001.
    return static_cast<int32_t>(std::min(std::ceil(std::round(kerf * 100.0) / 100.0), 1e9));
}

double StrToDoubleAnyLocale(const QString& text, const QString& decimalSeparator) {
    QString s = text;
    if (!decimalSeparator.isEmpty() && decimalSeparator.size() <= 3) {
        // Only the first separator is replaced, and a point is accepted anyway: with a comma as
        // separator, "1,5" and "1.5" both read as 1.5.
        const qsizetype at = s.indexOf(decimalSeparator);
        if (at >= 0) s.replace(at, decimalSeparator.size(), QStringLiteral("."));
    }
    const QByteArray bytes = s.toUtf8();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    // The sign is read here because from_chars does not accept a plus. A second sign fails the
    // next check and gives 0.
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    // Only digits or a point may start the number: no "inf", "nan" or hex.
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;
    double value = 0.0;
    // Reads the longest valid start and ignores the rest, so "12.5 mm" gives 12.5; exponents such
    // as "1e3" are understood.
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return 0.0;
    // Out of range: from_chars leaves value untouched; strtod gives the limit.
    if (result.ec == std::errc::result_out_of_range) return 0.0;
    return negative ? -value : value;
}

// Appends to `names` without clearing it. The names come without their folder.
void ListFolderFiles(const QString& mask, QStringList& names) {
    for (const QFileInfo& entry : matchingEntries(mask))
        names.append(entry.fileName());
}

QString FirstFileMatching(const QString& mask) {
    const QFileInfoList entries = matchingEntries(mask);
    if (entries.isEmpty()) return QString();
    const QFileInfo& first = entries.front();
    // Only the first entry is looked at. The name must have more than four characters: "a.dat"
    // passes, ".dat" does not.
    if (first.fileName().size() > 4 && !first.isDir()) return first.fileName();
    return QString();
}

QString ProgramFolder() {
    return Folders::ProgramFolder();
}

// Returns 0 for an empty path, a folder or a file that stat cannot read; times before 1601 are
// also raised to 0.
uint64_t FileWriteTime64(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return 0;
    // 1601-01-01 to 1970-01-01 in 100-nanosecond intervals.
    constexpr int64_t epochOffset = 116444736000000000LL;
    // Seconds count 10000000 intervals each and nanoseconds are divided by 100, so 1 s and 500 ns
    // after 1970 add 10000005 to the offset.
    const int64_t ticks =
        int64_t(info.st_mtim.tv_sec) * 10000000LL + info.st_mtim.tv_nsec / 100 + epochOffset;
    return ticks < 0 ? 0 : static_cast<uint64_t>(ticks);
}

QString FileDateText(const QString& path) {
    const QFileInfo info(path);
    // Folders get the same text as missing files, and it comes back in place of a date.
    if (!info.exists() || info.isDir()) return QStringLiteral("File not found");
    const QDateTime local = info.lastModified().toLocalTime();
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Appends to `list` without clearing it. "a;;b" gives "a", "" and "b", or just "a" and "b" with
// skipEmpty. A separator at the very end adds no empty piece, and an empty text adds nothing.
void SplitToStrings(const QString& text, QChar separator, QStringList& list, bool skipEmpty) {
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) {
            // The loop condition guarantees that this last piece is not empty, so skipEmpty need
            // not be checked.
            list.append(rest.toString());
            return;
        }
        const QStringView piece = rest.left(at);
        rest = rest.mid(at + 1);
        if (piece.isEmpty() && skipEmpty) continue;
        list.append(piece.toString());
    }
}
