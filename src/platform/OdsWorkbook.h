#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QString>

#include <optional>

class ZipPackage;

namespace Spreadsheet {

// Reads the cell values of an OpenDocument spreadsheet (".ods"). A formula
// cell gives its stored result; repeated rows and columns are repeated up to
// the extent of a sheet. Null, with the reason, for a damaged package or one
// that holds no spreadsheet.
std::optional<Workbook> readOds(ZipPackage& package, QChar decimalSeparator, QString* errorText);

} // namespace Spreadsheet
