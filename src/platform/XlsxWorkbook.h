#pragma once

#include "SpreadsheetReader.h"

#include <QChar>
#include <QString>

#include <optional>

class ZipPackage;

namespace Spreadsheet {

// Reads the cell values of an Office Open XML workbook (".xlsx", ".xlsm";
// transitional or strict), its parts found through the package's
// relationships. A formula cell gives its stored result; numbers shown as
// dates read as dates. Null, with the reason, for a damaged package.
std::optional<Workbook> readXlsx(ZipPackage& package, QChar decimalSeparator, QString* errorText);

} // namespace Spreadsheet
