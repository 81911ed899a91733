/*
 * Gives fuzz targets one process-wide environment and a way to stop on a broken property. The
 * first setUp call creates the application object and points the program's folders and settings
 * into a temporary folder, whose root also takes the files that scratchFile writes. A failed write
 * or a violated property prints a line to stderr and aborts the process.
 */
#include "FuzzSupport.h"

#include "Folders.h"
#include "Messages.h"
#include "Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzSupport {

namespace {

QTemporaryDir* scratchFolder() {
    // Kept for the whole run and removed with the process's last object.
    static std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    return folder.get();
}

} // namespace

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // QCoreApplication keeps referring to argc and argv after its constructor returns, so they are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "tarnik-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    const QString root = scratchFolder()->path();
    for (const char* sub : {"program", "data", "settings"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    Folders::setProgramFolderOverride(root + QStringLiteral("/program"));
    Folders::setUserDataFolderOverride(root + QStringLiteral("/data"));
    TRegistry::setStorageFolder(root + QStringLiteral("/settings"));
    Messages::setResponder([](const Messages::Request&) { return Messages::mrOk; });
}

QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QString scratchFile(const QString& name, const QByteArray& content) {
    // The same name gives the same path, so a later call replaces the earlier content.
    const QString path = scratchFolder()->filePath(name);
    QFile file(path);
    // The flush makes a failed write show here, before a reader opens the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size() ||
        !file.flush()) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

void require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
