/*
 * Sums the cutting and edge-band lengths of the accepted sheets (Used equal to 1) and writes them
 * as a ";" separated text file. There are two entry points at the end: ExportAccountingTotals
 * reads the template, takes the edge allowance from it and fills the totals, and
 * WriteAccountingFile later turns those totals into a path, lines and bytes. The allowance enters
 * only while the totals are computed, so they must be computed before the file is written and from
 * the same sheets. Both entry points read the template afresh, so nothing of it is kept between
 * them.
 */
#include "AccountingExport.h"

#include "AtomicFile.h"
#include "Class_lista_arkuszy.h"
#include "Class_tlumaczenie.h"
#include "Codepage.h"
#include "Folders.h"
#include "Messages.h"
#include "SawProgramExport.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace AccountingExport {

namespace {

// The number form is fixed, with a point as separator whatever the system's locale: 12.3456 gives
// "12.346". The template's allowance, in contrast, is read in the locale's form.
QString threeDecimals(double value) {
    return QString::number(value, 'f', 3);
}

// A customer text inside one field of one line.
QString fieldText(QString text) {
    // A ";" would start another field and a line break another line, so each becomes one blank:
    // "A;B" gives "A B".
    for (QChar& c : text)
        if (c == u';' || c == u'\r' || c == u'\n') c = u' ';
    return text;
}

// What a file name cannot hold becomes "_", so the file stays in the folder
// the prefix names.
QString cleanFileName(QString name) {
    // Path separators are in the set, so "A/B" becomes "A_B" and cannot point into another folder.
    // The prefix must not pass through here, because it may hold a folder.
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || refused.contains(c)) c = u'_';
    return name;
}

void reportBadTemplate(const QString& reason, QWidget* parent) {
    Messages::show(
        {TemplatePath() + QStringLiteral(":\n") + reason, UserText(3), Messages::Icon::Warning, Messages::Ok},
        parent);
}

} // namespace

QString TemplatePath() {
    // A template saved under another letter case is found all the same.
    const QString name = QStringLiteral("SymfoniaExporter.txt");
    // An empty answer means no entry was found. The plain name is returned then, and ReadTemplate
    // treats that path as an absent template. Folder and name are joined without a separator, so
    // ProgramFolder() has to end in one.
    const QString found = Folders::entryPath(Folders::ProgramFolder(), name);
    return found.isEmpty() ? Folders::ProgramFolder() + name : found;
}

bool ReadTemplate(const QString& path, TAccountingTemplate& result, QString& error) {
    // Cleared first, so no lines of an earlier template survive an absent file or a failed read.
    result = {};
    // An absent template counts as success: all three lines stay unset, which later means the
    // customer's name, no prefix and an allowance of 0.
    if (!QFileInfo::exists(path)) return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // Only the first three lines mean something; a template is a few bytes.
    result = ParseTemplate(file.read(64 * 1024));
    return true;
}

TAccountingTemplate ParseTemplate(const QByteArray& bytes) {
    // CR LF stands first so that it counts as one break. Tried after the single characters, it
    // would put an empty line between any two lines.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = Codepage::decode(bytes).split(breaks);
    // A final line break ends the last line rather than starting another.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    TAccountingTemplate result;
    // A missing line stays unset while an empty one is set to an empty text, and later steps tell
    // the two apart. "A\n" sets only the name; "A\n\n5" sets the name, an empty prefix and the
    // allowance "5"; an empty file sets nothing.
    if (lines.size() > 0) result.Name = lines[0];
    if (lines.size() > 1) result.Prefix = lines[1];
    if (lines.size() > 2) result.Allowance = lines[2];
    return result;
}

std::optional<double> TemplateAllowance(const TAccountingTemplate& source) {
    // Only a missing line means 0. A line that is there but blank fails the conversion below and
    // gives no value.
    if (!source.Allowance) return 0.0;
    bool ok = false;
    const double value = QLocale().toDouble(source.Allowance->trimmed(), &ok);
    // Infinity and NaN are refused too, since one such value would spoil every sum it is added to.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The cut length and the plain edge length come from the sheet list's own sums; the other totals
// are built here side by side. Work starts from fresh totals, so nothing of an earlier run is
// carried over.
TAccountingTotals ComputeTotals(const ListaArkuszy& sheets, double allowance) {
    TAccountingTotals totals;
    totals.CutLength = float(sheets.CutLengthTotal() * 0.001);
    // The call needs a map to work with; only the sum it returns is used here.
    EdgeLengthMap scratch;
    totals.EdgeLength = float(sheets.EdgeLengthByMaterial(scratch) * 0.001);
    for (const arkusz& sheet : sheets.Sheets) {
        if (sheet.Used != 1 || !sheet.PlacedParts) continue;
        // A sheet record can stand for several equal sheets, so each side counts this many times.
        const double q = sheet.Quantity;
        for (const formatka& part : sheet.PlacedParts->Parts) {
            // The kinds are references into the part, which spares copying texts; the array must
            // not outlive this pass of the loop.
            const struct {
                int32_t banded;
                double length;
                const QString& kind;
            } sides[] = {{part.EdgeL, part.EdgeLengthL(), part.EdgeKindL},
                         {part.EdgeP, part.EdgeLengthP(), part.EdgeKindP},
                         {part.EdgeG, part.EdgeLengthG(), part.EdgeKindG},
                         {part.EdgeD, part.EdgeLengthD(), part.EdgeKindD}};
            for (const auto& side : sides) {
                if (side.banded == 0) continue;
                // The maps collect metres at once, while the two float sums below collect
                // millimetres and are scaled after the loop. A 600 mm side with allowance 50 on a
                // sheet of quantity 2 adds 1.2 m and 1.3 m to the maps, and 1300 and 1200 to the
                // float sums.
                totals.EdgeLengthByKind[side.kind] += side.length * 0.001 * q;
                totals.EdgeLengthWithAllowanceByKind[side.kind] += (side.length + allowance) * 0.001 * q;
                totals.EdgeLengthWithAllowance += float((side.length + allowance) * q);
                totals.EdgeLengthBySides += float(side.length * q);
            }
        }
    }
    // Scaling belongs after the loop and must happen once; inside it, earlier sides would be
    // scaled again with each new one.
    totals.EdgeLengthWithAllowance = float(totals.EdgeLengthWithAllowance * 0.001);
    totals.EdgeLengthBySides = float(totals.EdgeLengthBySides * 0.001);
    return totals;
}

QString OutputPath(const TAccountingTemplate& source, const QString& customerName, const QDateTime& at) {
    // The customer's name steps in only when the template has no first line; an empty first line
    // gives an empty name.
    const QString name = source.Name.value_or(customerName);
    const QString prefix = source.Prefix.value_or(QString());
    // The prefix is put in front as it stands, so a folder needs its closing separator: "out/"
    // with the name "A/B" gives "out/", the stamp and "_A_B.txt". The stamp stops at the minute,
    // so the same name within one minute gives the same path.
    return prefix + at.toString(QStringLiteral("yyyy_MM_dd_HH_mm")) + u'_' + cleanFileName(name) +
           QStringLiteral(".txt");
}

QStringList FileLines(ListaArkuszy& sheets, const TAccountingTotals& totals,
                      const HtmlList::TOrderTexts& customer, const QDateTime& at) {
    QStringList lines;
    QString header = at.toString(QStringLiteral("yyyy.MM.dd.HH.mm")) + u';';
    // Each text closes its field even when empty, so the later fields keep their positions.
    for (const QString* text : {&customer.CustomerName, &customer.Street, &customer.PostalCode,
                                &customer.Town, &customer.Phone, &customer.TaxId})
        header += fieldText(*text) + u';';
    lines << header;
    // Cutting has no allowance, so both value fields carry the same length.
    lines << QStringLiteral("1.1;ciecie;") + threeDecimals(totals.CutLength) + u';' +
                 threeDecimals(totals.CutLength) + QStringLiteral(";mb;");
    lines << QStringLiteral("2.1;okleinowanie;") + threeDecimals(totals.EdgeLength) + u';' +
                 threeDecimals(totals.EdgeLengthWithAllowance) + QStringLiteral(";mb");

    // One line per run of consecutive accepted sheets of one material; a
    // sheet without a material makes a run of its own too.
    int n = 0;
    // Tells whether a run is waiting to be written. The material alone cannot, because an empty
    // one is a valid run.
    bool open = false;
    QString current;
    double partsArea = 0.0;
    double sheetsArea = 0.0;
    const auto closeRun = [&] {
        lines << QStringLiteral("3.") + QString::number(++n) + u';' + current + u';' +
                     threeDecimals(partsArea) + u';' + threeDecimals(sheetsArea) + QStringLiteral(";m2");
        partsArea = sheetsArea = 0.0;
    };
    for (arkusz& sheet : sheets.Sheets) {
        // A sheet that is not accepted is passed over without ending the run, so A, a refused B
        // and A again give one line.
        if (sheet.Used != 1) continue;
        if (open && sheet.Material != current) closeRun();
        current = sheet.Material;
        open = true;
        const double placed = sheet.PlacedParts ? double(sheet.PlacedParts->ActiveArea()) : 0.0;
        partsArea += placed * 0.000001 * sheet.Quantity;
        // The area is stored in the sheet, which is why the list is not const here. A 2800 x 2070
        // sheet of quantity 2 adds 11.592 m2 to the run.
        sheet.Area = sheet.Width * sheet.Length;
        sheetsArea += sheet.Area * 0.000001 * sheet.Quantity;
    }
    // The last run has no following sheet to close it. Without accepted sheets there is no "3."
    // line at all.
    if (open) closeRun();

    int k = 0;
    for (const auto& [kind, length] : totals.EdgeLengthByKind) {
        // ComputeTotals fills both maps with the same kinds; the plain length serves only totals
        // that lack an entry in the second map.
        const auto withAllowance = totals.EdgeLengthWithAllowanceByKind.find(kind);
        const double allowed =
            withAllowance != totals.EdgeLengthWithAllowanceByKind.end() ? withAllowance->second : length;
        lines << QStringLiteral("4.") + QString::number(++k) + u';' + kind + u';' + threeDecimals(length) +
                     u';' + threeDecimals(allowed) + QStringLiteral(";mb");
    }
    return lines;
}

QByteArray FileBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += Codepage::encode(line) + "\r\n";
    return bytes;
}

} // namespace AccountingExport

bool AccountingTemplateExists() {
    return QFileInfo::exists(AccountingExport::TemplatePath());
}

bool ExportAccountingTotals(const ListaArkuszy& sheets, TAccountingTotals& totals, QWidget* parent) {
    TAccountingTemplate source;
    QString error;
    if (!AccountingExport::ReadTemplate(AccountingExport::TemplatePath(), source, error)) {
        AccountingExport::reportBadTemplate(error, parent);
        return false;
    }
    const std::optional<double> allowance = AccountingExport::TemplateAllowance(source);
    if (!allowance) {
        // Reading the allowance text is valid here: no value comes back only when the third line
        // exists.
        AccountingExport::reportBadTemplate(QStringLiteral("Trzeci wiersz nie jest liczbą: \"") +
                                                *source.Allowance + QStringLiteral("\""),
                                            parent);
        return false;
    }
    // Assigned only after both checks have passed, so a failure leaves the caller's totals as they
    // were.
    totals = AccountingExport::ComputeTotals(sheets, *allowance);
    return true;
}

bool WriteAccountingFile(ListaArkuszy& sheets, const TAccountingTotals& totals,
                         const HtmlList::TOrderTexts& customer, const QDateTime& at, QWidget* parent) {
    TAccountingTemplate source;
    QString error;
    if (!AccountingExport::ReadTemplate(AccountingExport::TemplatePath(), source, error)) {
        AccountingExport::reportBadTemplate(error, parent);
        return false;
    }
    // Only the name and prefix are used from this reading. The third line is not checked again, as
    // totals already include the allowance.
    const QString path = AccountingExport::OutputPath(source, customer.CustomerName, at);
    const QByteArray bytes =
        AccountingExport::FileBytes(AccountingExport::FileLines(sheets, totals, customer, at));
    if (AtomicFile::write(path, bytes)) return true;
    SawProgramExport::ReportUnwritableFile(path, parent);
    return false;
}
