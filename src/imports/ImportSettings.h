#pragma once

// The stored values of the import windows. Booleans are kept as integers 0
// or 1; a value stored with another type counts as missing.

#include "SettingsValues.h"

namespace ImportSettings {

using namespace SettingsValue;

// The Excel import of parts, and its twin for the sheet stock.
inline constexpr const char* PartsWorkbookKey = SubkeyOf<SettingsSubkey(MainSettingsKey, "xls_params")>;
inline constexpr const char* StockWorkbookKey =
    SubkeyOf<SettingsSubkey(MainSettingsKey, "xls_params_magazyn")>;

inline constexpr Integer KommColumn{u"komm_col"};
inline constexpr Integer KommRow{u"komm_row"};
inline constexpr Boolean KommUsed{u"komm_act"};
inline constexpr Integer PosColumn{u"pos_col"};
inline constexpr Integer PosRow{u"pos_row"};
inline constexpr Boolean PosUsed{u"pos_act"};
inline constexpr Integer NameColumn{u"name_col"};
inline constexpr Boolean NameUsed{u"name_act"};
inline constexpr Integer MaterialColumn{u"type_col"};
inline constexpr Integer LengthColumn{u"dlug_col"};
inline constexpr Integer WidthColumn{u"szer_col"};
inline constexpr Integer QuantityColumn{u"count_col"};
inline constexpr Integer StartRow{u"start_row"};
inline constexpr Integer EndRow{u"end_row"};
inline constexpr Text WorkbookFileName{u"FileName"};
// One 32-bit little-endian width per preview column, from column 0.
inline constexpr Binary ColumnWidths{u"Columns"};

// The database-table import: one binary value per database file and table.
inline constexpr const char* DatabaseImportKey = SubkeyOf<SettingsSubkey(MainSettingsKey, "DBIMPORT")>;

} // namespace ImportSettings
