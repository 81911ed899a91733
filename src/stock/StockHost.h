#pragma once

#include <QString>
#include <QStringList>

class ListaArkuszy;
class ListaFormatek;
class QWidget;

// What the stock windows need of the main window: the project's sheet and
// part lists with the refresh of their views, the options they read, and
// the sheet and part dialogs. The main window installs one; without it the
// stock windows show the stock alone.
class TStockHost {
public:
    virtual ~TStockHost() = default;

    virtual ListaArkuszy& ProjectSheetList() = 0;
    virtual void RefreshProjectSheets() = 0;
    virtual ListaFormatek& ProjectPartList() = 0;
    virtual void RefreshProjectParts() = 0;

    // Automatyczniepobierajarkuszezmagazynu1: the stock supplies the sheets.
    virtual bool SheetsFromStock() const = 0;
    // DomyslnieGrupujFormatki1: identical parts are merged.
    virtual bool GroupParts() const = 0;
    // The order description, the default for renaming moved parts.
    virtual QString OrderDescription() const = 0;

    // Runs the sheet dialog over list (editIndex -1 adds a sheet), its
    // take-from-stock button and active check box hidden, its material
    // choices extended by materials. True when the dialog stored a sheet;
    // list then holds the dialog's list.
    virtual bool EditSheet(QWidget* owner, ListaArkuszy& list, int editIndex,
                           const QStringList& materials) = 0;

    // Runs the part dialog over the parts stock (editIndex -1 adds a part,
    // preset with the last added part when the main window remembers parts).
    // True when it stored a part; next is set when the user asked for a
    // further part.
    virtual bool EditStockPart(QWidget* owner, ListaFormatek& stock, int editIndex, bool& next) = 0;
    // The values of the last part added to the parts stock preset the next
    // one while its window is shown; a new showing starts afresh.
    virtual void ForgetLastStockPart() = 0;
};
