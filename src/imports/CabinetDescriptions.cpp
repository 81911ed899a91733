// The cabinet descriptions of table tn_szafki: saving, loading and the move
// of first-version board lists out of a cabinet base.

#include "AccessDatabase.h"
#include "Class_tlumaczenie.h"
#include "Logging.h"
#include "Messages.h"
#include "Modul_bazvn.h"
#include "Utilfunctions.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Every save puts this mark in Komentarz, and LoadCabinetDescription takes a marked row as twelve
// pieces per board. With another mark, rows saved earlier would count as unmarked and their group
// size would be guessed from the number of pieces.
const QString FormatMark = QStringLiteral("wersja opisu 2_0");
const QString DescriptionTable = QStringLiteral("tn_szafki");
const QString BinaryCabinetTable = QStringLiteral("szafki_binary");
const QString OldBoardColumn = QStringLiteral("plyty");
constexpr int UnspecifiedMaterialText = 26;
constexpr int UnspecifiedGroupText = 10;
// Pieces per board in the old lists; the migration leaves pieces 3 and 6 of each group unread.
constexpr int BoardPiecesV1 = 9;

// A name is looked up as itself: letter case (Polish letters too) aside,
// "%" and "_" in it are plain characters.
const QString SameName = QStringLiteral(" = ? COLLATE JETNOCASE");
// COALESCE makes a NULL text equal to an empty one, so a row with neither boards nor extras counts
// as no description at all.
const QString NotEmpty =
    QStringLiteral("(COALESCE(Opis_plyty, '') <> '' OR COALESCE(Opis_dodatki, '') <> '')");

// Empty text, words and fractions such as "12.5" all give 0, so a damaged piece never stops a
// load.
int numberOr0(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Writes twelve pieces per board, each followed by "+": name, length, width, quantity, banded
// sides, material, edge text, grain, the two axes and the two fixed marks. AppendBoardPart reads
// them back by position, so the order here and the offsets there must change together.
QString boardText(const std::vector<TBazyVN::opis_szafki_w_bazie>& entries) {
    QString text;
    for (const TBazyVN::opis_szafki_w_bazie& e : entries) {
        for (const QString& piece :
             {EscapeDescriptionName(e.name), e.length, e.width, e.quantity, e.bandedSides, e.material,
              e.edgeText, e.grain, e.widthAxis, e.lengthAxis, e.widthFixed, e.lengthFixed})
            text += piece + u'+';
    }
    return text;
}

// An unknown word gives an empty piece, which AppendBoardPart later reads as 0, the same as
// "BRAK".
QString grainOfWord(const QString& word) {
    if (word == QStringLiteral("BRAK")) return QStringLiteral("0");
    if (word == QStringLiteral("POZIOM")) return QStringLiteral("1");
    if (word == QStringLiteral("PION")) return QStringLiteral("2");
    return QString();
}

QString axisOfPiece(const QString& piece) {
    return piece == QStringLiteral("{}") ? QStringLiteral("0") : piece;
}

// Expects a query already prepared and bound. The error goes to the log and the caller gets only
// false, so calls can be chained with "&&".
bool execOrLog(QSqlQuery& query, const char* what) {
    if (query.exec()) return true;
    OutputDebugString(QStringLiteral("TN_CUPBOARDS: ") + QString::fromLatin1(what) + QStringLiteral(": ") +
                      query.lastError().text());
    return false;
}

} // namespace

// Opens the connection on first use and creates both tables when they are absent. The Jet
// comparisons are installed straight after opening, because the name conditions use the JETNOCASE
// collation, which SQLite does not have by itself.
bool TBazyVN::EnsureDescriptionTables() {
    if (!TNConnect1.isOpen() && !(TNConnect1.open() && Access::installJetComparisons(TNConnect1)))
        return false;
    QSqlQuery query(TNConnect1);
    // Which first-version base and cabinet were moved into descriptions: the
    // product's own database is never written, so its old lists stay.
    return query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tn_szafki (Baza TEXT, Nazwa TEXT, "
                                     "Opis_plyty TEXT, Opis_dodatki TEXT, Komentarz TEXT)")) &&
           query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tn_przeniesione (Baza TEXT, Nazwa TEXT)"));
}

// Stores BoardEntries and CabinetExtras as one row, under CabinetName when the given name is
// empty. The extras are compacted before anything can fail, so the list in memory changes even
// when the result is false.
bool TBazyVN::SaveCabinetDescription(const QString& name) {
    CabinetExtras.Compact();
    const QString extras = CabinetExtras.ToText();
    const QString boards = boardText(BoardEntries);
    if (!EnsureDescriptionTables()) return false;
    const QString cabinet = name.isEmpty() ? CabinetName : name;
    if (cabinet.isEmpty()) return false;

    if (!TNConnect1.transaction()) return false;
    QSqlQuery update(TNConnect1);
    // The row's base and name are written again too, so saving "SZAFKA a" over "Szafka A" takes
    // the new spelling instead of adding a second row.
    update.prepare(
        QStringLiteral("UPDATE tn_szafki SET Baza = ?, Nazwa = ?, Opis_plyty = ?, Opis_dodatki = ?, "
                       "Komentarz = ? WHERE Nazwa") +
        SameName + QStringLiteral(" AND Baza") + SameName);
    // The first five values fill the SET part and the last two the WHERE part, where the cabinet
    // comes before the base.
    for (const QString& value :
         {DescriptionBaseName, cabinet, boards, extras, FormatMark, cabinet, DescriptionBaseName})
        update.addBindValue(value);
    bool ok = execOrLog(update, "save");
    // SQLite counts the rows that matched, even when their values stay the same, so 0 means that
    // the cabinet has no row yet under this base.
    if (ok && update.numRowsAffected() == 0) {
        QSqlQuery insert(TNConnect1);
        insert.prepare(
            QStringLiteral("INSERT INTO tn_szafki (Baza, Nazwa, Opis_plyty, Opis_dodatki, Komentarz) "
                           "VALUES (?, ?, ?, ?, ?)"));
        for (const QString& value : {DescriptionBaseName, cabinet, boards, extras, FormatMark})
            insert.addBindValue(value);
        ok = execOrLog(insert, "save");
    }
    if (!ok) {
        TNConnect1.rollback();
        return false;
    }
    return TNConnect1.commit();
}

// A saved text ends with "+", so "a+b+" splits into "a", "b" and an empty piece that is dropped.
// Splitting empty text still gives one piece, which keeps last() valid, and the result is then an
// empty list.
QStringList TBazyVN::SplitBoardText(const QString& text) const {
    QStringList pieces = text.split(u'+');
    // What follows the last "+" counts only when it says something.
    if (pieces.last().isEmpty() || pieces.last() == QStringLiteral("0")) pieces.removeLast();
    return pieces;
}

// Turns one group of pieces into a part of CabinetParts. The caller must make sure that at +
// stride does not pass the end of the list. Groups of ten have no fixed marks, so both are taken
// as 0.
void TBazyVN::AppendBoardPart(const QStringList& p, qsizetype at, int stride, const QString& cabinet) {
    const QString& sides = p[at + 4];
    const bool banded = sides != QStringLiteral("_");
    const int widthFixed = stride == 12 ? numberOr0(p[at + 10]) : 0;
    const int lengthFixed = stride == 12 ? numberOr0(p[at + 11]) : 0;
    const int quantity = CappedQuantity(numberOr0(p[at + 3]), cabinet);
    // The text holds length before width, but AddPart is given the width piece first.
    const int index =
        CabinetParts.AddPart(UnescapeDescriptionName(p[at]), numberOr0(p[at + 2]), numberOr0(p[at + 1]),
                             quantity, numberOr0(p[at + 7]), banded && sides.contains(u'L'),
                             banded && sides.contains(u'P'), banded && sides.contains(u'G'),
                             banded && sides.contains(u'D'), p[at + 5], p[at + 6], widthFixed, lengthFixed);
    // The cabinet name and scale rules are not among the arguments of AddPart, so they are set
    // afterwards on the stored part, found by the returned index.
    formatka& part = CabinetParts.Parts[static_cast<size_t>(index)];
    part.CabinetName = cabinet;
    part.WidthScaleRule = numberOr0(p[at + 8]);
    part.LengthScaleRule = numberOr0(p[at + 9]);
}

// Looks under the current base first, then under any base, and takes the row with the lowest
// rowid. CabinetExtras and CabinetParts are replaced only once a row is found, so a false result
// leaves both as they were.
bool TBazyVN::LoadCabinetDescription(const QString& name) {
    if (!EnsureDescriptionTables()) return false;
    QSqlQuery query(TNConnect1);
    const QString select = QStringLiteral("SELECT Opis_plyty, Opis_dodatki, Komentarz FROM tn_szafki WHERE ");
    query.prepare(select + QStringLiteral("Baza") + SameName + QStringLiteral(" AND Nazwa") + SameName +
                  QStringLiteral(" AND ") + NotEmpty + QStringLiteral(" ORDER BY rowid LIMIT 1"));
    query.addBindValue(DescriptionBaseName);
    query.addBindValue(name);
    if (!execOrLog(query, "load")) return false;
    if (!query.next()) {
        // A cabinet described under another base serves as well.
        query.prepare(select + QStringLiteral("Nazwa") + SameName + QStringLiteral(" AND ") + NotEmpty +
                      QStringLiteral(" ORDER BY rowid LIMIT 1"));
        query.addBindValue(name);
        if (!execOrLog(query, "load") || !query.next()) return false;
    }
    const QString boards = query.value(0).toString();
    CabinetExtras.FromText(query.value(1).toString(), QStringLiteral("+"));
    const bool marked = query.value(2).toString() == FormatMark;
    CabinetParts.Clear();

    const QStringList pieces = SplitBoardText(boards);
    const qsizetype n = pieces.size();
    int stride = 12;
    // Unmarked rows may hold ten pieces per board. Piece 10 settles the doubtful counts: with 60
    // pieces it is the second board's name in groups of ten, but the first board's width mark in
    // groups of twelve, so "0" there means five boards of twelve.
    if (!marked && n % 10 == 0 && !(n > 10 && pieces[10] == QStringLiteral("0"))) stride = 10;
    // A last group cut short cannot come from a save; it is left out.
    for (qsizetype i = 0; i + stride <= n; i += stride)
        AppendBoardPart(pieces, i, stride, name);
    // The callback is optional and runs last, when both lists are complete.
    if (RefreshCabinetLists) RefreshCabinetLists();
    return true;
}

// Ignores the base, as the second search of LoadCabinetDescription does, so a cabinet described
// only under another base is reported too.
bool TBazyVN::HasCabinetDescription(const QString& name) {
    if (!EnsureDescriptionTables()) return false;
    QSqlQuery query(TNConnect1);
    query.prepare(QStringLiteral("SELECT 1 FROM tn_szafki WHERE Nazwa") + SameName + QStringLiteral(" AND ") +
                  NotEmpty + QStringLiteral(" LIMIT 1"));
    query.addBindValue(name);
    return execOrLog(query, "look-up") && query.next();
}

// The base must match exactly, while the cabinet name ignores letter case. A failed query counts
// as not migrated. The table must exist already, which MigrateCabinetDefinitions sees to.
bool TBazyVN::WasMigrated(const QString& base, const QString& cabinet) {
    QSqlQuery query(TNConnect1);
    query.prepare(QStringLiteral("SELECT 1 FROM tn_przeniesione WHERE Baza = ? AND Nazwa") + SameName);
    query.addBindValue(base);
    query.addBindValue(cabinet);
    return execOrLog(query, "migration") && query.next();
}

// A failure is only logged; the cabinet then still counts as not moved at the next migration.
void TBazyVN::RecordMigration(const QString& base, const QString& cabinet) {
    QSqlQuery query(TNConnect1);
    query.prepare(QStringLiteral("INSERT INTO tn_przeniesione (Baza, Nazwa) VALUES (?, ?)"));
    query.addBindValue(base);
    query.addBindValue(cabinet);
    execOrLog(query, "migration");
}

// Reads the old board lists, turns each into BoardEntries and stores it through
// SaveCabinetDescription. Nothing happens when the base already has the binary cabinet table or
// lacks the old table or its board column.
void TBazyVN::MigrateCabinetDefinitions() {
    QSqlDatabase base = OpenCabinetBase(VNConnect1);
    if (!base.isOpen() || base.tables().contains(BinaryCabinetTable, Qt::CaseInsensitive)) return;
    if (!EnsureDescriptionTables()) return;
    QString table;
    // Finds the table's name as the base spells it; it stays empty when there is no such table,
    // which is tested below.
    for (const QString& each : base.tables())
        if (each.compare(OldCabinetTable, Qt::CaseInsensitive) == 0) table = each;
    const QSqlRecord columns = base.record(table);
    if (table.isEmpty() || columns.indexOf(OldBoardColumn) < 0) return;
    QStringList boardColumns{OldBoardColumn};
    // The numbered columns continue the first one and are used only when all nine exist; with one
    // absent, the first column alone is read.
    bool allNine = true;
    for (int k = 1; k <= 9; ++k)
        allNine = allNine && columns.indexOf(OldBoardColumn + QString::number(k)) >= 0;
    if (allNine)
        for (int k = 1; k <= 9; ++k)
            boardColumns.append(OldBoardColumn + QString::number(k));

    QStringList selected;
    for (const QString& c : boardColumns)
        selected.append(QStringLiteral("COALESCE(") + Access::quoteIdentifier(c) + QStringLiteral(", '')"));
    QSqlQuery query(base);
    const QString nameColumn = Access::quoteIdentifier(OldCabinetNameColumn);
    if (!query.exec(QStringLiteral("SELECT ") + nameColumn + u',' + selected.join(u',') +
                    QStringLiteral(" FROM ") + Access::quoteIdentifier(table) +
                    QStringLiteral(" WHERE COALESCE(") + Access::quoteIdentifier(OldBoardColumn) +
                    QStringLiteral(", '') <> '' ORDER BY ") + nameColumn)) {
        OutputDebugString(QStringLiteral("migration: ") + query.lastError().text());
        return;
    }
    const QString baseKey = QFileInfo(VNConnect1).absoluteFilePath();
    // The cabinets are gathered before anything is saved, so the message appears only when there
    // is something to move.
    std::vector<std::pair<QString, QString>> pending;
    while (query.next()) {
        const QString cabinet = query.value(0).toString();
        if (WasMigrated(baseKey, cabinet)) continue;
        // The columns are joined without a separator, since a piece may be cut between two of
        // them: "60" ending one and "0+" starting the next give 600. Value 0 is the name, so the
        // boards start at 1.
        QString text;
        for (int c = 1; c <= boardColumns.size(); ++c)
            text += query.value(c).toString();
        pending.emplace_back(cabinet, text);
    }
    if (pending.empty()) return;
    Messages::show(
        {QStringLiteral("Uwaga ! Program przeniesie definicje szafek z wersji 1.0 programu do nowego "
                        "formatu bazy"),
         QString(), Messages::Icon::None, Messages::Ok});

    // The shown cabinet keeps its extra items; a moved board list has none.
    ListaDodatkow shownExtras;
    std::swap(shownExtras, CabinetExtras);
    for (const auto& [cabinet, text] : pending) {
        // Without this, each cabinet would also be saved with the boards of those before it.
        BoardEntries.clear();
        const QStringList p = SplitBoardText(text);
        // Takes whole groups of nine, so 27 pieces give three boards and a short remainder is left
        // out. Pieces 1 and 2 change places on the way into the entry, and "_" is the mark for no
        // banded side.
        for (qsizetype i = 0; i + BoardPiecesV1 <= p.size(); i += BoardPiecesV1)
            BoardEntries.push_back({p[i], p[i + 2], p[i + 1], p[i + 4], grainOfWord(p[i + 5]),
                                    QStringLiteral("_"), UserText(UnspecifiedMaterialText),
                                    axisOfPiece(p[i + 7]), axisOfPiece(p[i + 8]),
                                    UserText(UnspecifiedGroupText), QString(), QString()});
        CabinetExtras.Clear();
        // Recorded only after a successful save, so a cabinet that failed is tried again next
        // time.
        if (SaveCabinetDescription(cabinet)) RecordMigration(baseKey, cabinet);
    }
    std::swap(shownExtras, CabinetExtras);
}
