#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Keeps every line logged while it lives, in place of writing it out.
class LogCapture {
public:
    LogCapture() : previous_(qInstallMessageHandler(keep)) { lines().clear(); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

private:
    static void keep(QtMsgType, const QMessageLogContext&, const QString& line) { lines() << line; }
    QtMessageHandler previous_;
};
