#include "Folders.h"

#include "Logging.h"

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
    QString user = dataOverride();
    if (user.isEmpty()) user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(user);
    return withSlash(user);
}

QString DataPath(const QString& name) {
    return DataFolder() + name;
}

namespace {

// What earlier versions wrote beside the program.
const char* const OldDataNames[] = {"baza_danych",      "slowniki",     "PROJEKTY",
                                    "jezyk.ini",        "magazynf.bin", "magazyn_formatek.dat",
                                    "vn_bases_log.txt", "!test.tnp"};
const char* const CopiedMark = ".copied-from-program-folder";

// Copies source (a file or a folder, not following links) to target where
// nothing lies there yet; adds every file copied to copied. False when a
// copy failed.
bool copyMissing(const QString& source, const QString& target, QStringList& copied) {
    const QFileInfo info(source);
    if (info.isSymLink()) return true;
    if (info.isDir()) {
        bool ok = QDir().mkpath(target);
        const QStringList entries =
            QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries)
            ok = copyMissing(QDir(source).filePath(entry), QDir(target).filePath(entry), copied) && ok;
        return ok;
    }
    if (!info.isFile() || QFileInfo::exists(target)) return true;
    if (!QFile::copy(source, target)) {
        qCWarning(lcTarnik).noquote() << "could not copy" << source << "to" << target;
        return false;
    }
    copied << target;
    qCInfo(lcTarnik).noquote() << "copied" << source << "to" << target;
    return true;
}

} // namespace

QStringList CopyDataFromProgramFolder() {
    const QString program = ProgramFolder();
    const QString data = DataFolder();
    const QString mark = data + QLatin1String(CopiedMark);
    QStringList copied;
    if (QDir::cleanPath(program) == QDir::cleanPath(data) || QFileInfo::exists(mark)) return copied;
    bool ok = true;
    for (const char* name : OldDataNames) {
        const QString source = entryPath(program, QString::fromLatin1(name));
        if (!source.isEmpty()) ok = copyMissing(source, data + QString::fromLatin1(name), copied) && ok;
    }
    // After a failed copy the next start tries again; what arrived stays.
    QFile file(mark);
    if (ok && file.open(QIODevice::WriteOnly))
        file.write("Data of " + QFile::encodeName(program) + " copied here\n");
    return copied;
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
