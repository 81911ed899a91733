/*
 * Formats a log call into a fixed buffer and passes it to the category's debug output.
 */
#include "Proc_logger.h"

#include <cstdio>

Q_LOGGING_CATEGORY(lcTranslator, "translator")

void WriteLog(const char* sourceFile, int line, const char* text) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s: %s:%d %s", "translator", sourceFile, line, text);
    qCDebug(lcTranslator, "%s", buffer);
}
