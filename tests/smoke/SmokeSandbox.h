#pragma once

#include "FileAssociation.h"
#include "Folders.h"
#include "Registry.h"
#include "TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The program's folder in a scratch folder, with the translation library and
// the language file beside it and Polish chosen, so that every text of the
// windows is there; settings, user data and the home folder stay inside the
// scratch folder.
inline bool PrepareProgramSandbox(const QTemporaryDir& sandbox) {
    if (!sandbox.isValid()) return false;
    const QString program = sandbox.filePath(QStringLiteral("program")) + u'/';
    QDir().mkpath(program);
    const QString built = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& name : {QStringLiteral("libtranslator.so"), QStringLiteral("translation.xgz")})
        QFile::copy(built + name, program + name);
    PointHomeFoldersAt(sandbox.path());
    FileAssociation::setMimeCacheUpdater([](const QString&) {});
    Folders::setProgramFolderOverride(program);
    Folders::setUserDataFolderOverride(sandbox.filePath(QStringLiteral("userdata")));
    TRegistry::setStorageFolder(sandbox.filePath(QStringLiteral("registry")));
    QFile ini(Folders::DataPath(QStringLiteral("jezyk.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write("[jezyki]\r\nile=2\r\ndomyslny=lang0\r\nlang0=Polski\r\nlang1=English\r\n");
    ini.close();
    return true;
}
