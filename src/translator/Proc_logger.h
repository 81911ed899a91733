#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTranslator)

// One debug line "translator: <source file>:<line> <text>" to standard error,
// cut to 255 bytes.
void WriteLog(const char* sourceFile, int line, const char* text);

#define TRANSLATOR_LOG(text) WriteLog(__FILE__, __LINE__, text)
