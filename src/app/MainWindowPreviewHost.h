/*
 * Gives the preview access to main window state through the TPreviewHost interface, so that it
 * need not know TForm1. The overrides keep no copies: what is read is the form's value at that
 * moment, and what is set is the form's at once.
 */
#pragma once

#include "Mainform.h"
#include "PreviewHost.h"

#include <QProgressBar>

// The main window as the preview sees it.
class TMainWindowPreviewHost : public TPreviewHost {
public:
    explicit TMainWindowPreviewHost(TForm1& form) : form_(form) {}

    // Null while the form holds no result. The form stays the owner, so a pointer taken here must
    // not be used after ReleaseResultSheets.
    ListaArkuszy* ResultSheets() override { return form_.ResultSheets.get(); }
    void ReleaseResultSheets() override { form_.ResultSheets.reset(); }
    void ClearUsedSheetAreas() override { form_.UsedSheetAreas.clear(); }
    void AddUsedSheetArea(const QString& material, float area) override {
        form_.UsedSheetAreas.push_back({material, 0, area});
    }
    int32_t PreviewZoomIndex() const override { return form_.PreviewZoomIndex; }
    void SetPreviewZoomIndex(int32_t index) override { form_.PreviewZoomIndex = index; }
    bool PrinterAvailable() const override { return TForm1::PrinterAvailable(); }
    void HideProgressBar() override { form_.PasekPostepu->setVisible(false); }
    void EnableMainWindow() override { form_.setEnabled(true); }
    QString OrderDescription() const override { return form_.OrderDescription; }
    // Filled by position, so the order here has to follow the fields of TOrderFacts.
    TOrderFacts OrderFacts() const override {
        return {form_.OrderDescription,   form_.CustomerName,           form_.CustomerStreet,
                form_.CustomerPostalCode, form_.CustomerTown,           form_.CustomerPhone,
                form_.CustomerTaxId,      form_.PartList.TotalPieces(), form_.MinOffcutWidth,
                form_.MinOffcutLength};
    }
    bool SizesInCentimetres() const override { return form_.SizesInCentimetres; }
    void SetSizesInCentimetres(bool on) override { form_.SizesInCentimetres = on; }
    const ListaFormatek* ProjectParts() const override { return &form_.PartList; }
    HtmlList::TFooter ListFooter() const override { return ProjectListFooter(); }
    bool ExportAccountingTotals(QWidget*) override { return form_.ExportAccountingTotals(); }
    const TAccountingTotals* AccountingTotals() const override { return &form_.AccountingTotals; }

private:
    // Held by reference: the form has to outlive this host.
    TForm1& form_;
};
