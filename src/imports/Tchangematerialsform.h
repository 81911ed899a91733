#pragma once

// The window in which the user replaces the materials and edge-band kinds of
// parts that come from outside by the names the workshop uses, before the
// parts are used.

#include "TextImports.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;

class TChangeMaterialsForm : public QDialog {
    Q_OBJECT
public:
    explicit TChangeMaterialsForm(QWidget* owner = nullptr);

    // Each name found in the parts, mapped to its replacement.
    TextImport::SubstitutionMap MaterialMap;
    TextImport::SubstitutionMap VeneerMap;
    // Set once the editors have been filled on a showing.
    bool EditorsReady = false;

    // Gives the names offered as replacements: known materials and known
    // edge-band kinds. The program's start-up sets it.
    std::function<void(QStringList& materials, QStringList& edgeKinds)> CollectChoices;

    // Offers the two maps (each name mapped to itself) for change; true when
    // the user confirmed, and only then are the maps given back changed.
    bool Substitute(TextImport::SubstitutionMap& materials, TextImport::SubstitutionMap& edgeKinds);

    void FormShow();
    void FormHide();
    void MaterialChangeEditorSetEditText(int row, int column);
    void VeneerMaterialChangeEditorSetEditText(int row, int column);

    // The replacement shown in a row of an editor.
    static QString RowValue(const QTableWidget* editor, int row);

    QLabel* MaterialTitlePanel = nullptr;
    QTableWidget* MaterialChangeEditor = nullptr;
    QSplitter* Splitter1 = nullptr;
    QLabel* VeneerTitlePanel = nullptr;
    QTableWidget* VeneerMaterialChangeEditor = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

extern TChangeMaterialsForm* ChangeMaterialsForm;
