#pragma once

#include "model/Tsawprogramgenerator.h"

#include <string>

// The tree-dump writer: its "program" is the readable dump of the cut tree,
// which the Altendorf export keeps as a log beside each program.
class TSawProgramGeneratorTest : public TSawProgramGenerator {
public:
    TSawProgramGeneratorTest() = default;

    // The kerf is not used. An empty root leaves the text empty.
    void Generate(TCutPartPtr root, int32_t kerf) override;
    std::string GetProgramText() override;

private:
    std::string ProgramText;
};
