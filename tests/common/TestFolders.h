#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <utility>

// Points the home folder and the user's XDG folders (configuration, data,
// cache, state) at folders inside root, so that whatever Qt or a library
// keeps for the user (the file dialogs' history in QtProject.conf, font
// caches, the desktop's file types) lands there and never in the real home.
// Call it before the first QSettings is used.
inline void PointHomeFoldersAt(const QString& root) {
    const QDir dir(root);
    for (const auto& [variable, sub] :
         {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
          std::pair{"XDG_DATA_HOME", "xdgdata"}, std::pair{"XDG_CACHE_HOME", "cache"},
          std::pair{"XDG_STATE_HOME", "state"}}) {
        dir.mkpath(QString::fromLatin1(sub));
        qputenv(variable, QFile::encodeName(dir.filePath(QString::fromLatin1(sub))));
    }
}

// Where tests leave pictures and print-outs: the folder that
// TARNIK_SCREENSHOT_DIR names, for a look by eye; else a temporary folder of
// the test process, removed when it ends. Never the build tree or the home
// folder.
inline QString PictureFolder() {
    QString folder = qEnvironmentVariable("TARNIK_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        static const QTemporaryDir scratch;
        folder = scratch.path();
    }
    QDir().mkpath(folder);
    return folder + u'/';
}
