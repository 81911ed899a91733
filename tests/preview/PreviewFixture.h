/*
 * Gives the preview tests a main window made of plain fields and the means to fill it with
 * results. TTestPreviewHost answers the preview's questions from its members and records what the
 * preview tells it, so a test sets them first and reads them afterwards. PreviewTest owns the
 * host, lays sheets into it with AddResult and opens the preview over it with MakePreview. The
 * preview lives in the global Form4 and points to the host, so it has to go first.
 */
#pragma once

#include "AccountingExport.h"
#include "Class_lista_arkuszy.h"
#include "Messages.h"
#include "TestEnvironment.h"
#include "Wizualizacja.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include <initializer_list>
#include <memory>
#include <vector>

// The part of the main window the preview talks to, with what it was told.
class TTestPreviewHost : public TPreviewHost {
public:
    ListaArkuszy* ResultSheets() override { return Sheets.get(); }
    // After this ResultSheets returns null. The counter lets a test tell one release from several.
    void ReleaseResultSheets() override {
        Sheets.reset();
        ++Releases;
    }
    void ClearUsedSheetAreas() override { Areas.clear(); }
    void AddUsedSheetArea(const QString& material, float area) override { Areas.push_back({material, area}); }
    int32_t PreviewZoomIndex() const override { return Zoom; }
    void SetPreviewZoomIndex(int32_t index) override { Zoom = index; }
    bool PrinterAvailable() const override { return false; }
    void HideProgressBar() override { ProgressHidden = true; }
    void EnableMainWindow() override { Enabled = true; }
    QString OrderDescription() const override { return Description; }
    TOrderFacts OrderFacts() const override { return Facts; }
    const ListaFormatek* ProjectParts() const override { return &Project; }
    // The leading colons reach the free function, which the member of the same name hides here.
    // Once the sheets are released the answer is false, without touching the null pointer.
    bool ExportAccountingTotals(QWidget* parent) override {
        return Sheets && ::ExportAccountingTotals(*Sheets, Totals, parent);
    }
    const TAccountingTotals* AccountingTotals() const override { return &Totals; }

    struct Area {
        QString Material;
        float Value;
    };
    std::unique_ptr<ListaArkuszy> Sheets = std::make_unique<ListaArkuszy>();
    std::vector<Area> Areas;
    // Also receives what the preview sets, so a test can preset the zoom and later read the last
    // choice.
    int32_t Zoom = 2;
    int Releases = 0;
    bool ProgressHidden = false;
    bool Enabled = false;
    QString Description;
    TOrderFacts Facts;
    ListaFormatek Project;
    TAccountingTotals Totals;
};

// A part laid on a result sheet: name, cutting width and length, corner.
struct TLaid {
    QString Name;
    int32_t Width;
    int32_t Length;
    int32_t X;
    int32_t Y;
};

class PreviewTest : public TestEnvironment {
protected:
    void TearDown() override {
        // The host is a member and is destroyed after TearDown, so the preview is deleted while
        // its pointer is still good. Resetting Form4 keeps the next test from meeting a dead
        // window, and a test without a preview deletes null, which does nothing.
        delete Form4;
        Form4 = nullptr;
        TestEnvironment::TearDown();
    }

    // A used result sheet of 2800 x 2070 with margins 10 and its layout; the
    // offcuts are laid as given too.
    static arkusz& AddResult(ListaArkuszy& list, const QString& name, const QString& material,
                             std::initializer_list<TLaid> parts, std::initializer_list<TLaid> offcuts = {},
                             int32_t width = 2800, int32_t length = 2070) {
        // The reference points into the list's Sheets, so use it before adding the next sheet.
        arkusz& sheet = list.Sheets[size_t(list.Add(name, width, length, 1, 0, material, true, false))];
        sheet.SetMargins(10, 10, 10, 10);
        sheet.Used = 1;
        sheet.PlacedParts = std::make_shared<ListaFormatek>();
        sheet.Offcuts = std::make_shared<ListaFormatek>();
        for (const TLaid& p : parts) {
            // Each part has two banded edges, both PCV, which the banded lengths in the tests
            // build on.
            const int at = sheet.PlacedParts->AddPart(p.Name, p.Width, p.Length, 1, 0, true, false, true,
                                                      false, material, QStringLiteral("PCV|PCV||"), 0, 0);
            sheet.PlacedParts->Parts[size_t(at)].LayAt(p.X, p.Y);
        }
        for (const TLaid& o : offcuts) {
            const int at = sheet.Offcuts->AddPart(o.Name, o.Width, o.Length, 1, 0, false, false, false, false,
                                                  material, QString(), 0, 0);
            sheet.Offcuts->Parts[size_t(at)].LayAt(o.X, o.Y);
        }
        return sheet;
    }

    // Makes the preview into Form4 over the host.
    TForm4* MakePreview() {
        // Call this once per test: a second call would overwrite the pointer, and TearDown would
        // free just the later window.
        Form4 = new TForm4(&Host);
        return Form4;
    }

    static QStringList Captions(const QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    TTestPreviewHost Host;
};
