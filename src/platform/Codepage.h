#pragma once

#include <QByteArray>
#include <QString>

// The single-byte code page (1250) that files, records and saw programs carry.
namespace Codepage {

QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
QString decode(const char* bytes, qsizetype size);

// A text file that a user made (part, sheet and ".dae" imports): UTF-8 after
// a byte-order mark, and UTF-8 when its bytes are valid UTF-8 holding non-ASCII
// characters (what Linux editors and spreadsheets write; a code page 1250
// text with national letters is practically never valid UTF-8); else code
// page 1250.
QString decodeUserText(const QByteArray& bytes);

// The encoded text cut so that it fits a field of fieldSize bytes that keeps
// one byte spare (at most fieldSize - 1 bytes), cut after encoding.
QByteArray encodeForField(const QString& text, int fieldSize);

// Only a-z become A-Z; national letters stay as they are.
QByteArray upperAscii(QByteArray bytes);

// Compares by the unsigned byte values; a text that is the beginning of another
// comes first. Returns <0, 0 or >0.
int compareBytes(const QByteArray& a, const QByteArray& b);

// Byte-wise comparison of the encoded texts after a-z upper-casing.
int compareUpper(const QString& a, const QString& b);

} // namespace Codepage
