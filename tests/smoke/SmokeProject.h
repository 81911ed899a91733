#pragma once

#include "Mainform.h"
#include "Optimization2dx_module.h"
#include "Tarnik.h"

#include <QString>

#include <memory>

// The program started for a smoke run, with a quick engine for its cutting
// runs; End puts the start-up's engine back and ends the program.
class SmokeProgram {
public:
    SmokeProgram() {
        StartTarnik();
        startup_ = ModuleOpt2DX;
        module_ = std::make_unique<TModuleOpt2DX>(CreateOptimizationEngine(5));
        ModuleOpt2DX = module_.get();
    }
    ~SmokeProgram() { End(); }
    SmokeProgram(const SmokeProgram&) = delete;
    SmokeProgram& operator=(const SmokeProgram&) = delete;

    void End() {
        if (!module_) return;
        ModuleOpt2DX = startup_;
        module_.reset();
        FinishTarnik();
    }

private:
    TModuleOpt2DX* startup_ = nullptr;
    std::unique_ptr<TModuleOpt2DX> module_;
};

// A part of the main window's project, of the given board.
inline void SmokeAddPart(const QString& name, int width, int length, int quantity, const QString& material) {
    formatka& part =
        Form1->PartList.Parts[size_t(Form1->PartList.AddPartSimple(name, width, length, quantity))];
    part.Material = material;
}

// A project of some kitchen parts; one row of quantity 0 carries a state
// image, one sheet has a long name.
inline void SmokeKitchenProject(const QString& projectFile) {
    Form1->ProjectFileName = projectFile;
    const QString white = QStringLiteral("Płyta wiórowa biała 18 mm");
    SmokeAddPart(QStringLiteral("Bok szafki dolnej"), 560, 720, 8, white);
    SmokeAddPart(QStringLiteral("Wieniec"), 564, 510, 8, white);
    SmokeAddPart(QStringLiteral("Półka"), 562, 480, 6, white);
    SmokeAddPart(QStringLiteral("Plecy"), 596, 716, 0, white);
    Form1->SheetList.Add(QStringLiteral("Chipboard 2800 x 2070 biały"), 2800, 2070, 3, 0, white, true, false);
    Form1->SheetList.SetMarginsAll(10, 10, 10, 10);
    Form1->FillPartListView();
    Form1->FillSheetListView();
}
