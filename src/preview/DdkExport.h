#pragma once

// The DDK file of the project's parts: one comma-separated line of fourteen
// fields per active part, for the panel saw's own optimiser.

#include <QByteArray>
#include <QString>

class ListaFormatek;
class formatka;

// Every "," becomes a blank; so do line breaks, which would end the line.
// The length stays the same.
void ReplaceCommasWithBlanks(QString& text);

namespace DdkExport {

// The line of one part, without its line end.
QString Line(const formatka& part);

// The lines of the active parts in list order, each ended by CR LF, in code
// page 1250; no bytes without an active part.
QByteArray FileBytes(const ListaFormatek& parts);

// The chosen name with the extension of its last component replaced by
// ".ddk", or ".ddk" appended when it has none.
QString DdkPath(const QString& chosen);

} // namespace DdkExport
