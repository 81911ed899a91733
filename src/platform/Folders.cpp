#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace Folders {

namespace {
QString& programOverride() {
    static QString path;
    return path;
}
QString& dataOverride() {
    static QString path;
    return path;
}
QString withSlash(QString path) {
    if (!path.endsWith(u'/')) path += u'/';
    return path;
}
} // namespace

QString ProgramFolder() {
    if (!programOverride().isEmpty()) return withSlash(programOverride());
    return withSlash(QCoreApplication::applicationDirPath());
}

bool isWritableFolder(const QString& path) {
    QFileInfo info(path);
    if (!info.isDir()) return false;
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tarnik-probe-XXXXXX")));
    return probe.open();
}

QString DataFolder() {
    const QString program = ProgramFolder();
    if (isWritableFolder(program)) return program;
    QString user = dataOverride();
    if (user.isEmpty()) user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return withSlash(user);
}

QString DataPath(const QString& name) {
    return DataFolder() + name;
}

void setProgramFolderOverride(const QString& path) {
    programOverride() = path;
}

void setUserDataFolderOverride(const QString& path) {
    dataOverride() = path;
}

QString entryPath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

bool isSafeFileName(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QStringLiteral(".."))) return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
        if (QStringLiteral("<>:\"/\\|?*").contains(c)) return false;
    }
    return true;
}

} // namespace Folders
