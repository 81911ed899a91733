#pragma once

#include "HtmlListDocument.h"

#include <QString>

#include <cstdint>

class ListaArkuszy;
class ListaFormatek;
class QWidget;
struct TAccountingTotals;

// The order and the project as the printed report shows them.
struct TOrderFacts {
    QString OrderDescription;
    QString CustomerName;
    QString CustomerStreet;
    QString CustomerPostalCode;
    QString CustomerTown;
    QString CustomerPhone;
    QString CustomerTaxId;
    // The pieces of the project's part list.
    int32_t ProjectPieces = 0;
    // The smallest offcut the run keeps, in mm.
    int32_t MinOffcutWidth = 0;
    int32_t MinOffcutLength = 0;
};

// What the layout preview needs of the window that ran the optimisation: the
// run's result sheets, the used-sheet areas of the statistics, the zoom last
// chosen, the printer question, the progress bar and the window's enabled
// state. The main window implements it; tests give a small one of their own.
class TPreviewHost {
public:
    virtual ~TPreviewHost() = default;

    // The run's result sheets; null when there is no result.
    virtual ListaArkuszy* ResultSheets() = 0;
    // Destroys the result sheets; ResultSheets() is null afterwards.
    virtual void ReleaseResultSheets() = 0;

    virtual void ClearUsedSheetAreas() = 0;
    // One accepted sheet: its material and consumed area in m2.
    virtual void AddUsedSheetArea(const QString& material, float area) = 0;

    // 0..4 for 50, 75, 100, 125 and 200 percent.
    virtual int32_t PreviewZoomIndex() const = 0;
    virtual void SetPreviewZoomIndex(int32_t index) = 0;

    virtual bool PrinterAvailable() const = 0;
    virtual void HideProgressBar() = 0;
    virtual void EnableMainWindow() = 0;

    // The order description of the project (it names the saw programs).
    virtual QString OrderDescription() const { return QString(); }
    // What the report prints of the order and the project; a host without
    // an order gives empty texts.
    virtual TOrderFacts OrderFacts() const { return {}; }
    // The program-wide choice of part sizes in centimetres.
    virtual bool SizesInCentimetres() const { return false; }
    virtual void SetSizesInCentimetres(bool) {}

    // The project's part list, against which unplaced parts are counted;
    // null when the host has no project.
    virtual const ListaFormatek* ProjectParts() const { return nullptr; }
    // The footer line of the list documents: date, program and version.
    virtual HtmlList::TFooter ListFooter() const { return {}; }
    // Recomputes the run totals the host keeps from the result sheets; false
    // (reported) when they could not be computed. The totals are then read
    // through AccountingTotals.
    virtual bool ExportAccountingTotals(QWidget*) { return false; }
    virtual const TAccountingTotals* AccountingTotals() const { return nullptr; }
};
