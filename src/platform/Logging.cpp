/*
 * Sends debugger text to the tarnik logging category, reading narrow text as UTF-8.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcTarnik, "tarnik")

void OutputDebugString(const QString& line) {
    qCDebug(lcTarnik).noquote() << line;
}

void OutputDebugString(const char* line) {
    OutputDebugString(QString::fromUtf8(line));
}
