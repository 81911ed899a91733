/*
 * Finds the program folder and the user's data folder, and carries old data from the first to the
 * second. The override strings are read at each lookup, so a change counts from the next call;
 * without an override, ProgramFolder needs the application object. CopyDataFromProgramFolder goes
 * through a fixed list of names and gives each entry it finds to a DataCopy, which notes its
 * progress in the data folder. The mark that ends later copying is written only after a run
 * without a failure.
 */
#include "Folders.h"

#include "Logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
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

// Creates a real file, since permission bits alone do not tell whether a write would succeed (a
// read-only mount, for one). QTemporaryFile removes the probe when it goes out of scope.
bool isWritableFolder(const QString& path) {
    QFileInfo info(path);
    if (!info.isDir()) return false;
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tarnik-probe-XXXXXX")));
    return probe.open();
}

QString DataFolder() {
    QString user = dataOverride();
    if (user.isEmpty()) user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A failure is not reported here: the path is returned either way, and DataFolderExists tells
    // whether the folder is there.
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
// Written once every file has been handled: later starts copy nothing.
const char* const CopiedMark = ".copied-from-program-folder";
// The files copied so far, one path inside the data folder a line, so that a
// start that retries a failed copy does not bring back what the user has
// removed since.
const char* const CopiedList = ".copied-from-program-folder.files";

// One run of the copy. done_ mirrors the list file: it is loaded at construction and grows with
// each file copied. copyMissing and copyFolder call each other to walk a tree; a failure is passed
// up as false while the remaining entries are still tried.
class DataCopy {
public:
    // data must end in a slash, as DataFolder returns it, because the list's name is joined on
    // directly.
    explicit DataCopy(const QString& data) : data_(data), list_(data + QLatin1String(CopiedList)) {
        if (list_.open(QIODevice::ReadOnly))
            for (const QByteArray& line : list_.readAll().split('\n'))
                if (!line.isEmpty()) done_.insert(QString::fromUtf8(line));
        // remember opens the same QFile again for appending, which fails on one that is still
        // open.
        list_.close();
    }

    // Copies source (a file or a folder, not following links) to target
    // where nothing lies there yet. False when a copy failed.
    bool copyMissing(const QString& source, const QString& target) {
        const QFileInfo info(source);
        // A link counts as handled, as does anything below that is neither file nor folder; false
        // would hold back the mark at every start.
        if (info.isSymLink()) return true;
        if (info.isDir()) return copyFolder(source, target);
        if (!info.isFile()) return true;
        // Notes are relative to the data folder: /data/PROJEKTY/x.tnp in /data/ is noted as
        // PROJEKTY/x.tnp.
        const QString name = QDir(data_).relativeFilePath(target);
        if (done_.contains(name)) {
            qCInfo(lcTarnik).noquote() << "not copied again (copied at an earlier start):" << source;
            return true;
        }
        if (QFileInfo::exists(target)) {
            qCInfo(lcTarnik).noquote() << "not copied," << target << "is there already:" << source;
            return true;
        }
        if (!QFile::copy(source, target)) {
            qCWarning(lcTarnik).noquote() << "could not copy" << source << "to" << target;
            return false;
        }
        qCInfo(lcTarnik).noquote() << "copied" << source << "to" << target;
        copied_ << target;
        // The file is in place even when the note fails; false then only holds back the mark, and
        // the next start looks again.
        return remember(name);
    }

    const QStringList& copied() const { return copied_; }

private:
    bool copyFolder(const QString& source, const QString& target) {
        bool ok = QDir().mkpath(target);
        if (!ok) qCWarning(lcTarnik).noquote() << "could not make" << target;
        // Hidden and system entries are listed too, but "." and ".." must stay out or the
        // recursion would not end.
        const QStringList entries =
            QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        // copyMissing stands before "&& ok" so that it still runs for the entries after a failed
        // one.
        for (const QString& entry : entries)
            ok = copyMissing(QDir(source).filePath(entry), QDir(target).filePath(entry)) && ok;
        return ok;
    }

    bool remember(const QString& name) {
        done_.insert(name);
        // Flushed at once, so that the note is not lost in QFile's buffer if the program dies
        // during a later copy.
        if (list_.open(QIODevice::Append) && list_.write(name.toUtf8() + '\n') > 0 && list_.flush()) {
            list_.close();
            return true;
        }
        qCWarning(lcTarnik).noquote() << "could not note the copy in" << list_.fileName();
        list_.close();
        return false;
    }

    QString data_;
    QFile list_;
    QSet<QString> done_;
    QStringList copied_;
};

} // namespace

QStringList CopyDataFromProgramFolder() {
    const QString program = ProgramFolder();
    const QString data = DataFolder();
    const QString mark = data + QLatin1String(CopiedMark);
    // cleanPath takes off the trailing slashes before comparing; with one folder for both, each
    // source would be its own target.
    if (QDir::cleanPath(program) == QDir::cleanPath(data) || QFileInfo::exists(mark)) return {};
    DataCopy copy(data);
    bool ok = true;
    for (const char* name : OldDataNames) {
        // The old name is found in any letter case, while the copy takes the listed spelling:
        // "Baza_Danych" arrives as "baza_danych".
        const QString source = entryPath(program, QString::fromLatin1(name));
        if (!source.isEmpty()) ok = copy.copyMissing(source, data + QString::fromLatin1(name)) && ok;
    }
    // After a failed copy the next start tries again, past what it noted.
    QFile file(mark);
    if (ok && file.open(QIODevice::WriteOnly))
        file.write("Data of " + QFile::encodeName(program) + " copied here\n");
    return copy.copied();
}

bool DataFolderExists() {
    return QFileInfo(DataFolder()).isDir();
}

void setProgramFolderOverride(const QString& path) {
    programOverride() = path;
}

void setUserDataFolderOverride(const QString& path) {
    dataOverride() = path;
}

QString entryPath(const QString& folder, const QString& name) {
    const QDir dir(folder);
    // On a file system that ignores letter case this already matches other spellings, and the path
    // then carries name as asked for, not as stored.
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

bool isSafeFileName(const QString& name) {
    // Two dots in a row refuse the name wherever they stand, so "a..b" fails while "x.tnp" passes.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QStringLiteral(".."))) return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
        if (QStringLiteral("<>:\"/\\|?*").contains(c)) return false;
    }
    return true;
}

} // namespace Folders
