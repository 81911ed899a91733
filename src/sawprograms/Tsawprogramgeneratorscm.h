#pragma once

#include "model/Tcutmanager.h"
#include "model/Tsawprogramgenerator.h"

#include <cstdint>
#include <string>
#include <vector>

// The ".prg" program of SCM/Gabbiani beam saws: an ini-style text of rows
// (one per group of equal cuts, per rest of a level and per trim cut), data
// lines (one per row that cuts useful pieces) and references from rows to
// their data lines.
//
// Program levels run from 0 to 4 (P, Y, X, U, V rows); the root starts at 1
// when its cuts are horizontal. A tree that needs a fifth level gives no
// program.
class TSawProgramGeneratorScm : public TSawProgramGenerator {
public:
    explicit TSawProgramGeneratorScm(bool considerMargins);

    // The kerf only tells whether the last piece of a level fills it.
    void Generate(TCutPartPtr root, int32_t kerf) override;
    std::string GetProgramText() override;

    // The writer's own steps.
    virtual bool BuildRows(TCutPartPtr node, int32_t level);
    virtual bool AddRepeatRow(int32_t level);
    virtual bool AddCutRow(TCutPartPtr piece, int32_t level, int32_t value, int32_t count);
    // a at level 1, b at level 2, 0 otherwise.
    virtual int32_t PickByLevel12(TCutPartPtr node, int32_t a, int32_t b, int32_t level);
    // a at level 0, b at level 1, 0 otherwise.
    virtual int32_t PickByLevel01(TCutPartPtr node, int32_t a, int32_t b, int32_t level);
    // The node's width at levels 0, 2 and 4, its height at 1 and 3, else 0.
    virtual int32_t CrossSizeByLevel(TCutPartPtr node, int32_t level);

private:
    std::string ProgramText;
    std::vector<std::string> Rows;
    std::vector<std::string> DataLines;
    // Per row up to the last cut row: the index of its data line, or -1.
    std::vector<int32_t> References;
    bool ConsiderMargins = false;
    int32_t Thickness = 18;
    int32_t Kerf = 0;
};
