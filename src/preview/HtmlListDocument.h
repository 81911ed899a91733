#pragma once

// The common frame of the program's HTML lists (part lists, sheet list,
// offcuts, unplaced parts, extra items): a document is an ordered list of
// lines, each written as it is and followed by CR LF in code page 1250.
// Texts that come from the project, the stock or the language file go in
// escaped; tags and the program's own numbers go in as they are.

#include <QByteArray>
#include <QString>
#include <QStringList>

class ListaFormatek;
class formatka;

namespace HtmlList {

// Which style sheet a list carries.
enum class TStyle {
    Adjustable, // the part lists: the cell font size is the user's choice
    Points8,    // sheet, offcut and unplaced-parts lists
    Points10,   // the report of extra items and services
};

// The customer and order texts of the project.
struct TOrderTexts {
    QString CustomerName;
    QString Street;
    QString PostalCode;
    QString Town;
    QString Phone;
    QString TaxId;
    QString Description;
};

// What the footer line says after the list's title.
struct TFooter {
    QString Date; // today's date in the user's short form
    QString ProgramName;
    QString FileVersion;
    QString Copyright;
};

// & < > " as character references.
QString Escape(const QString& text);

// The document's bytes: every line in code page 1250 followed by CR LF.
QByteArray DocumentBytes(const QStringList& lines);

// "<HTML>" up to "</HEAD>" with the style's rules, then "<BODY>". The font
// size is used by the adjustable style only.
void WriteHead(QStringList& doc, TStyle style, int fontSize = 8);
void WriteEnd(QStringList& doc);

void OpenTable(QStringList& doc);
void CloseTable(QStringList& doc);
void OpenHeaderRow(QStringList& doc);
void OpenDataRow(QStringList& doc);
void CloseRow(QStringList& doc);
// A cell of three lines; content is written as given (escape it first).
void WriteCell(QStringList& doc, const QString& content);
// A row whose one cell spans ten columns, whatever the table holds.
void WriteTotalsRow(QStringList& doc, const QString& text);

// Nothing for an empty path.
void WriteLogo(QStringList& doc, const QString& path);
// The customer paragraph when a customer text other than the postal code is
// set, then the description paragraph when there is a description.
void WriteOrderParagraphs(QStringList& doc, const TOrderTexts& order);
void WriteFooter(QStringList& doc, TStyle style, const QString& title, const TFooter& footer);

// Millimetres shown as centimetres: 605 gives "60,5" with a comma separator.
QString CentimetreText(int millimetres);
// Square millimetres shown as square metres with at most 8 significant
// digits; the caller appends " m2 ".
QString AreaText(double squareMillimetres);

// The edge-band text of the length sides (l, p) or of the width sides (g, d)
// of a part, escaped, without the trailing blanks of the cell.
QString EdgePairText(const formatka& part, bool lengthSides);

// The display form of a document for the list window: the same markup with
// the list table spread over the page and every colspan held to the widest
// row of its table, which the renderer would otherwise lay out too wide.
QString DisplayHtml(const QStringList& lines);

} // namespace HtmlList

// The ten part-list columns, numbered 1 to 10; any other number writes
// nothing. Sizes are shown in centimetres when sizesInCm is set.
void WritePartListHeaderCell(QStringList& doc, int column, bool sizesInCm);
void WritePartListCell(QStringList& doc, int column, bool header, int rowNumber, int partIndex,
                       const ListaFormatek& parts, bool sizesInCm);
