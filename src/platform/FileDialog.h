#pragma once

#include "SettingsValues.h"

#include <QString>

#include <optional>

class QWidget;

// An open or save dialog held by a window between uses, with its filter in
// the program's own form: pairs of description and pattern joined by "|"
// ("Projekty programu Tarnik|*.tnp").
class TFileDialog {
public:
    enum class Kind { Open, Save };
    explicit TFileDialog(Kind kind, std::optional<SettingsValue::Text> folderSetting = std::nullopt)
        : FolderSetting(folderSetting), kind_(kind) {}

    // Shows the dialog; true when the user chose a file, which FileName then
    // holds. It opens at FileName when that is a whole path, else in
    // InitialDir, else where FileDialogs::StartFolder says; a bare FileName
    // is proposed there.
    bool Execute(QWidget* parent);

    // The filter as a file dialog takes it: "Description (*.ext);;...".
    QString QtFilter() const;

    Kind DialogKind() const { return kind_; }

    QString Filter;
    QString Title;
    QString FileName;
    QString InitialDir;
    // The kind of file, whose last folder the dialog starts in and keeps.
    std::optional<SettingsValue::Text> FolderSetting;

private:
    Kind kind_;
};

// Where the user's files are: file dialogs open there rather than in the
// program's working folder.
namespace FileDialogs {

// The folder last used for that kind of file, when it still exists; else
// fallback, when it exists; else the home folder.
QString StartFolder(const std::optional<SettingsValue::Text>& kind, const QString& fallback = QString());

// Keeps the folder of a chosen file (or a chosen folder) for that kind.
void RememberFolder(const SettingsValue::Text& kind, const QString& chosen);

} // namespace FileDialogs
