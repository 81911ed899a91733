/*
 * Reads parts and sheets from lines of separated text, and replaces the material and edge names of
 * parts by those the user picks. ReadLines decodes and splits a whole file; the line parsers take
 * one line at a time and leave out, without a message, what does not fit their format. Field text
 * that is no whole number becomes 0, and a part with a size or quantity of 0 is dropped.
 * OfferSubstitution goes over the parts twice: once to gather the names in use, and again to write
 * the confirmed replacements.
 */
#include "TextImports.h"

#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Messages.h"
#include "Utilfunctions.h"

#include <QDir>
#include <QFile>

namespace TextImport {

namespace {

// A whole decimal number; 0 for anything else (720.5, an empty field).
int32_t IntegerOrZero(const QString& text) {
    // A number too large for an int also gives 0.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// A field that is empty or blank gets user text 27 as its name.
QString PartName(const QString& field) {
    const QString name = TrimBlanks(field);
    return name.isEmpty() ? UserText(27) : name;
}

// The fifth field of a part line; the last matching rule wins.
int32_t PartGrain(const QString& field) {
    int32_t grain = IntegerOrZero(field);
    bool matched = false;
    // The first rule that applies sets the value and blocks the rest. If user text 88 were "V",
    // the field "V" would still give 1, because the letter is tested first. A field no rule knows
    // keeps its number, so "2" gives 2 and "abc" gives 0.
    auto rule = [&](bool applies, int32_t value) {
        if (applies && !matched) {
            grain = value;
            matched = true;
        }
    };
    // Tested in the reverse order of precedence, so the first hit here is
    // the last one of the rule list.
    rule(field == u"H", 2);
    rule(field == u"V", 1);
    rule(field.isEmpty(), 0);
    rule(field.compare(UserText(88), Qt::CaseInsensitive) == 0, 2);
    rule(field.compare(UserText(89), Qt::CaseInsensitive) == 0, 1);
    return grain;
}

// In a sheet file the letters mean the opposite of a part file.
int32_t SheetGrain(const QString& field) {
    // Only the letters are swapped against PartGrain: "H" gives 1 here and 2 there. User texts 89
    // and 88 mean 1 and 2 in both.
    if (field.compare(UserText(89), Qt::CaseInsensitive) == 0 || field == u"-" || field == u"H") return 1;
    if (field.compare(UserText(88), Qt::CaseInsensitive) == 0 || field == u"|" || field == u"V") return 2;
    if (field.isEmpty()) return 0;
    return IntegerOrZero(field);
}

// "{}" means no band, just like an empty field; any other text counts as a band.
bool EdgeBanded(const QString& field) {
    return !field.isEmpty() && field != u"{}";
}

// emplace leaves an existing entry alone, so a name used by many parts is offered once.
void AddKind(SubstitutionMap& map, const QString& key) {
    map.emplace(key, key);
}

// A name the map does not hold stays as it is.
QString Substitute(const SubstitutionMap& map, const QString& key) {
    const auto found = map.find(key);
    return found == map.end() ? key : found->second;
}

} // namespace

// Accepts CR, LF and CR LF as line ends. Empty lines are kept, but a closing line end adds none:
// "a", CR LF, "b", LF, LF, "c", LF gives "a", "b", "", "c".
QStringList SplitLines(const QByteArray& bytes) {
    const QString text = Codepage::decodeUserText(bytes);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as an extra empty line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.append(text.mid(start));
    return lines;
}

bool ReadLines(const QString& path, QStringList& lines, QString* errorText) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when reading breaks off, so the error must be asked for
    // separately. On failure the caller's lines stay untouched.
    if (file.error() != QFileDevice::NoError) {
        if (errorText) *errorText = file.errorString();
        return false;
    }
    lines = SplitLines(bytes);
    return true;
}

// The number of fields decides the layout: 3 are length, width and quantity; 4 put a name in
// front; from 6 on, grain and material follow; from 10 on, the four edges. "Bok;720;500;2" is two
// parts named Bok, 720 long and 500 wide. Fewer than 3 fields, or exactly 5, are refused.
void AddPartLine(const QString& line, const QString& fileName, ListaFormatek& target) {
    if (!line.contains(u';')) return;
    QStringList f;
    SplitToStrings(line, u';', f, false);
    const qsizetype n = f.size();
    if (n < 3 || n == 5) return;
    // A three-field line has no name of its own: it is named after the file.
    const int first = n == 3 ? 0 : 1;
    const QString name = n == 3 ? fileName : PartName(f[0]);
    const int32_t length = IntegerOrZero(f[first]);
    const int32_t width = IntegerOrZero(f[first + 1]);
    const int32_t quantity = CappedQuantity(IntegerOrZero(f[first + 2]), line);
    // Also drops lines with a fraction: a length of "720.5" has become 0 by now.
    if (length <= 0 || width <= 0 || quantity <= 0) return;
    int32_t grain = 0;
    QString material = UserText(26);
    if (n >= 6) {
        grain = PartGrain(f[4]);
        // User text 26 serves lines without a material field; a blank field here leaves the
        // material empty.
        material = TrimBlanks(f[5]);
    }
    bool edgeG = false, edgeD = false, edgeP = false, edgeL = false;
    QString edgeText;
    if (n >= 10) {
        edgeG = EdgeBanded(f[6]);
        edgeD = EdgeBanded(f[7]);
        edgeP = EdgeBanded(f[8]);
        edgeL = EdgeBanded(f[9]);
        // The line gives the edges in the order g, d, p, l, while the edge text wants l, g, p, d,
        // the order ApplySubstitution also writes. Fields A, B, C, D become "D|A|C|B".
        edgeText = f[9] + u'|' + f[6] + u'|' + f[8] + u'|' + f[7];
    }
    // AddPart takes the width before the length, the reverse of the line.
    target.AddPart(name, width, length, quantity, grain, edgeL, edgeP, edgeG, edgeD, material, edgeText, 0,
                   0);
}

// Needs exactly six fields, with the width before the length, unlike a part line. A false result
// leaves the sheet unchanged. Sizes and quantity are not checked, so a true result may still carry
// zeros.
bool ParseSheetLine(const QString& line, SheetLine& sheet) {
    if (!line.contains(u';')) return false;
    QStringList f;
    SplitToStrings(line, u';', f, false);
    if (f.size() != 6) return false;
    sheet.name = PartName(f[0]);
    sheet.width = IntegerOrZero(f[1]);
    sheet.length = IntegerOrZero(f[2]);
    sheet.quantity = CappedQuantity(IntegerOrZero(f[3]), line);
    sheet.grain = SheetGrain(f[4]);
    sheet.material = TrimBlanks(f[5]);
    return true;
}

// Takes comma-separated lines of exactly seven fields, the last of which is not used. Such parts
// get no edge bands, and user text 26 as their material.
void AddOldPartLine(const QString& line, ListaFormatek& target) {
    if (!line.contains(u',')) return;
    QStringList f;
    SplitToStrings(line, u',', f, true);
    if (f.size() != 7) return;
    const int32_t length = IntegerOrZero(f[1]);
    const int32_t width = IntegerOrZero(f[2]);
    const int32_t quantity = CappedQuantity(IntegerOrZero(f[3]), line);
    if (length <= 0 || width <= 0 || quantity <= 0) return;
    int32_t grain = IntegerOrZero(f[4]);
    // A known word overrides the number in the field before it: 2 followed by BRAK gives 0. With
    // any other word the number stays.
    if (f[5] == u"BRAK")
        grain = 0;
    else if (f[5] == u"POZIOM")
        grain = 1;
    else if (f[5] == u"PION")
        grain = 2;
    target.AddPart(f[0], width, length, quantity, grain, false, false, false, false, UserText(26), QString(),
                   0, 0);
}

void FillSubstitutionMaps(const ListaFormatek& parts, SubstitutionMap& materials,
                          SubstitutionMap& edgeKinds) {
    materials.clear();
    edgeKinds.clear();
    for (const formatka& part : parts.Parts) {
        AddKind(materials, part.Material);
        // The kind of a side without a band is not offered, since replacing it would change
        // nothing on the part.
        if (part.HasEdge(QStringLiteral("l"))) AddKind(edgeKinds, part.EdgeKindL);
        if (part.HasEdge(QStringLiteral("p"))) AddKind(edgeKinds, part.EdgeKindP);
        if (part.HasEdge(QStringLiteral("g"))) AddKind(edgeKinds, part.EdgeKindG);
        if (part.HasEdge(QStringLiteral("d"))) AddKind(edgeKinds, part.EdgeKindD);
    }
}

void ApplySubstitution(ListaFormatek& parts, const SubstitutionMap& materials,
                       const SubstitutionMap& edgeKinds) {
    for (formatka& part : parts.Parts) {
        part.Material = Substitute(materials, part.Material);
        // The same test as in FillSubstitutionMaps, so a side without a band keeps its kind even
        // if that name was replaced elsewhere.
        if (part.HasEdge(QStringLiteral("l"))) part.EdgeKindL = Substitute(edgeKinds, part.EdgeKindL);
        if (part.HasEdge(QStringLiteral("p"))) part.EdgeKindP = Substitute(edgeKinds, part.EdgeKindP);
        if (part.HasEdge(QStringLiteral("g"))) part.EdgeKindG = Substitute(edgeKinds, part.EdgeKindG);
        if (part.HasEdge(QStringLiteral("d"))) part.EdgeKindD = Substitute(edgeKinds, part.EdgeKindD);
        // Rebuilt from the four kinds, as the old text would still hold the replaced names.
        part.EdgeText =
            part.EdgeKindL + u'|' + part.EdgeKindG + u'|' + part.EdgeKindP + u'|' + part.EdgeKindD;
    }
}

// False means that the user cancelled, and the parts are then unchanged. An empty list gives true
// without asking, so true does not mean there are parts. Without a substitute function the names
// stay as they are, but the edge texts are still rebuilt.
bool OfferSubstitution(ListaFormatek& parts, const Substitution& substitute) {
    // An empty window of substitutions would only ask in vain.
    if (parts.Count() == 0) return true;
    SubstitutionMap materials, edgeKinds;
    FillSubstitutionMaps(parts, materials, edgeKinds);
    if (substitute && !substitute(materials, edgeKinds)) return false;
    ApplySubstitution(parts, materials, edgeKinds);
    return true;
}

void SayNothingRead(int textNumber, const QString& name, QWidget* parent) {
    Messages::show({UserText(textNumber).arg(name), UserText(3), Messages::Icon::Information, Messages::Ok},
                   parent);
}

// For paths: shows them with the separators of the platform.
void SayFileHoldsNothing(int textNumber, const QString& path, QWidget* parent) {
    SayNothingRead(textNumber, QDir::toNativeSeparators(path), parent);
}

} // namespace TextImport
