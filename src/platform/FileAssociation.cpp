#include "FileAssociation.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace FileAssociation {

namespace {

std::function<void(const QString&)>& cacheUpdater() {
    static std::function<void(const QString&)> updater;
    return updater;
}

void updateMimeCache(const QString& mimeFolder) {
    if (cacheUpdater()) {
        cacheUpdater()(mimeFolder);
        return;
    }
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    if (!tool.isEmpty()) QProcess::startDetached(tool, {mimeFolder});
}

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

// A text value of a desktop entry: the backslash is the value's escape.
QString entryValue(const QString& text) {
    QString value = text;
    value.replace(u'\\', QStringLiteral("\\\\"));
    return value;
}

// One quoted argument of the command line of a desktop entry: inside the
// quotes ", `, $ and \ take a backslash, a percent sign is doubled; the
// value escape of the backslash comes on top.
QString quotedArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        if (c == u'%') quoted += u'%';
        quoted += c;
    }
    return entryValue(u'"' + quoted + u'"');
}

// Writes bytes to path unless the file already holds exactly them; changed
// tells whether it was written.
bool writeIfDifferent(const QString& path, const QByteArray& bytes, bool* changed, QString* error) {
    *changed = false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes) return true;
    existing.close();
    QString reason;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !AtomicFile::write(path, bytes, &reason)) {
        if (error) *error = path + QStringLiteral(": ") + reason;
        return false;
    }
    *changed = true;
    return true;
}

} // namespace

QString dataHome() {
    const QString configured = qEnvironmentVariable("XDG_DATA_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured)) return QDir::cleanPath(configured);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

QString mimePackagePath() {
    return dataHome() + QStringLiteral("/mime/packages/tarnik4-project.xml");
}

QString desktopEntryPath() {
    return dataHome() + QStringLiteral("/applications/tarnik4.desktop");
}

QByteArray mimePackage(const QString& description) {
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"%1\">\n"
                       "    <comment>%2</comment>\n"
                       "    <glob pattern=\"*.tnp\"/>\n"
                       "  </mime-type>\n"
                       "</mime-info>\n")
            .arg(QString::fromLatin1(ProjectMimeType), description.toHtmlEscaped());
    return xml.toUtf8();
}

QByteArray desktopEntry(const QString& executablePath, const QString& startFolder, const QString& name,
                        const QString& description) {
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=%1\n"
                                         "Comment=%2\n"
                                         "Exec=%3 %f\n"
                                         "Path=%4\n"
                                         "MimeType=%5;\n"
                                         "Terminal=false\n"
                                         "Categories=Office;\n")
                              .arg(entryValue(name), entryValue(description), quotedArgument(executablePath),
                                   entryValue(startFolder), QString::fromLatin1(ProjectMimeType));
    return entry.toUtf8();
}

bool registerProjectFileType(const QString& executablePath, const QString& name, const QString& description,
                             QString* error) {
    // The program runs in the home folder, whatever folder the desktop was
    // started in: what it writes into its current folder (saw programs) goes
    // there.
    const QString startFolder = QDir::homePath();
    // A line break cannot stand inside the entry's command line.
    if (executablePath.isEmpty() || hasControlCharacter(executablePath) || hasControlCharacter(startFolder) ||
        hasControlCharacter(name) || hasControlCharacter(description)) {
        if (error) *error = QStringLiteral("program path not usable in a desktop entry: ") + executablePath;
        return false;
    }
    bool mimeChanged = false;
    bool entryChanged = false;
    if (!writeIfDifferent(mimePackagePath(), mimePackage(description), &mimeChanged, error)) return false;
    if (!writeIfDifferent(desktopEntryPath(), desktopEntry(executablePath, startFolder, name, description),
                          &entryChanged, error))
        return false;
    if (mimeChanged) updateMimeCache(dataHome() + QStringLiteral("/mime"));
    return true;
}

void setMimeCacheUpdater(std::function<void(const QString& mimeFolder)> updater) {
    cacheUpdater() = std::move(updater);
}

} // namespace FileAssociation
