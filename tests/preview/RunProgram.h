#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs an outside tool to its end and gives what it wrote to its standard
// output.
inline QString RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}
