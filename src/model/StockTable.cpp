/*
 * Builds the stock table's exception, keeping its message both as a standard string for what() and
 * as the unchanged QString.
 */
#include "StockTable.h"

TStockTableError::TStockTableError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}
