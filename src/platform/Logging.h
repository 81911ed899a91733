#pragma once

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTarnik)

// The debugger output channel: one line to standard error.
void OutputDebugString(const QString& line);
void OutputDebugString(const char* line);
