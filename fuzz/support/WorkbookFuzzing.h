#pragma once

#include "SpreadsheetReader.h"

#include <QString>

#include <optional>

// What the workbook targets share.
namespace WorkbookFuzzing {

// Requires of a workbook read that it keeps within a sheet's extent, the
// sheets and the cells a workbook may hold, and of a refusal that it has a
// reason.
void check(const std::optional<Spreadsheet::Workbook>& book, const QString& error);

// Reads the zip package at path with the .xlsx and the .ods reader, and
// requires of every workbook read that it keeps within a sheet's extent and
// the number of cells a workbook may hold.
void readPackage(const QString& path);

} // namespace WorkbookFuzzing
