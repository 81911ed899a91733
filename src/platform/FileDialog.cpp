/*
 * Runs Qt's open and save dialogs and keeps the last folder for a kind of file through TRegistry.
 * Execute works out a start path, passes it to Qt with the converted filter, and after a choice
 * stores the file name and, with a folder setting, its folder. A cancelled dialog changes neither.
 */
#include "FileDialog.h"

#include "Registry.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace FileDialogs {

QString StartFolder(const std::optional<SettingsValue::Text>& kind, const QString& fallback) {
    if (kind) {
        TRegistry registry;
        if (registry.OpenKeyReadOnly(QString::fromLatin1(FileDialogFoldersKey))) {
            const QString last = kind->read(registry).value_or(QString());
            if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
        }
    }
    if (!fallback.isEmpty() && QFileInfo(fallback).isDir()) return fallback;
    return QDir::homePath();
}

void RememberFolder(const SettingsValue::Text& kind, const QString& chosen) {
    const QFileInfo info(chosen);
    // A path that is no existing folder gives its parent, which also suits a save target not
    // written yet: /work/x.tnp keeps /work.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    TRegistry registry;
    if (registry.OpenKey(QString::fromLatin1(FileDialogFoldersKey), true)) kind.write(registry, folder);
}

} // namespace FileDialogs

QString TFileDialog::QtFilter() const {
    const QStringList parts = Filter.split(u'|');
    QStringList filters;
    // Descriptions stand at even places, each followed by its pattern; a last description without
    // a pattern is dropped. "Projects|*.tnp;*.bak" becomes "Projects (*.tnp *.bak)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        const QString& description = parts[i];
        // A description that already names its patterns keeps its wording.
        filters.append(description.contains(patterns) ? description
                                                      : description + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

bool TFileDialog::Execute(QWidget* parent) {
    QString start = !InitialDir.isEmpty() && QFileInfo(InitialDir).isDir()
                        ? InitialDir
                        : FileDialogs::StartFolder(FolderSetting);
    // After a successful use FileName holds the chosen path, so the next call opens there and
    // InitialDir no longer counts until the caller changes FileName.
    if (!FileName.isEmpty())
        start = QFileInfo(FileName).isAbsolute() ? FileName : QDir(start).filePath(FileName);
    const QString chosen = kind_ == Kind::Open
                               ? QFileDialog::getOpenFileName(parent, Title, start, QtFilter())
                               : QFileDialog::getSaveFileName(parent, Title, start, QtFilter());
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    if (FolderSetting) FileDialogs::RememberFolder(*FolderSetting, chosen);
    return true;
}
