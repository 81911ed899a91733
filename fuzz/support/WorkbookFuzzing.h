#pragma once

#include <QString>

// What the workbook targets share.
namespace WorkbookFuzzing {

// Reads the zip package at path with the .xlsx and the .ods reader, and
// requires of every workbook read that it keeps within a sheet's extent and
// the number of cells a workbook may hold.
void readPackage(const QString& path);

} // namespace WorkbookFuzzing
