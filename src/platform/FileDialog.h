#pragma once

#include <QString>

class QWidget;

// An open or save dialog held by a window between uses, with its filter in
// the program's own form: pairs of description and pattern joined by "|"
// ("Projekty programu Tarnik|*.tnp").
class TFileDialog {
public:
    enum class Kind { Open, Save };
    explicit TFileDialog(Kind kind) : kind_(kind) {}

    // Shows the dialog; true when the user chose a file, which FileName then
    // holds.
    bool Execute(QWidget* parent);

    // The filter as a file dialog takes it: "Description (*.ext);;...".
    QString QtFilter() const;

    Kind DialogKind() const { return kind_; }

    QString Filter;
    QString Title;
    QString FileName;
    QString InitialDir;

private:
    Kind kind_;
};
