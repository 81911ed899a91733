/*
 * Gives adapter tests a module built over a recording engine, plus short helpers to fill its sheet
 * and part lists. SetUp() hands the engine to the module and keeps a plain pointer to it, through
 * which a test can reach the engine behind the module.
 */
#pragma once

#include "Optimization2dx_module.h"
#include "RecordingEngine.h"
#include "TestEnvironment.h"

#include <QProgressBar>

#include <memory>

// A module over the recording engine, with a progress bar it may use.
class AdapterTest : public TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        auto engine = std::make_unique<TRecordingEngine>();
        // Taken before the move, which leaves the local pointer empty. It does not own the engine,
        // so it must not be used once Module is reset.
        Engine = engine.get();
        Module = std::make_unique<TModuleOpt2DX>(std::move(engine));
        Bar = std::make_unique<QProgressBar>();
        Engine->Bar = Bar.get();
    }
    void TearDown() override {
        // The module goes before the bar, because the engine given to it holds a plain pointer to
        // the bar.
        Module.reset();
        Bar.reset();
        TestEnvironment::TearDown();
    }

    void InitModule(uint8_t mode, bool withBar = true) { Module->Init(mode, withBar ? Bar.get() : nullptr); }

    static int AddSheet(ListaArkuszy& list, const QString& name, int width, int length, int quantity,
                        int grain = 0, const QString& material = QStringLiteral("MDF"), bool active = true) {
        return list.Add(name, width, length, quantity, grain, material, active, false);
    }
    static int AddPart(ListaFormatek& list, const QString& name, int width, int length, int quantity,
                       int grain = 0, const QString& material = QStringLiteral("MDF"), bool active = true) {
        const int at = list.AddPart(name, width, length, quantity, grain, false, false, false, false,
                                    material, QString(), 0, 0);
        // This AddPart() call passes no active flag, so it is set afterwards through the returned
        // index.
        list.Parts[at].Active = active ? 1 : 0;
        return at;
    }

    TRecordingEngine* Engine = nullptr;
    std::unique_ptr<TModuleOpt2DX> Module;
    std::unique_ptr<QProgressBar> Bar;
};
