#pragma once

// The interface through which a cut plan hands its tree to a saw-program
// writer. It lives beside the cut plan that calls it; the writers themselves
// live in sawprograms/, which links the model.

#include <cstdint>
#include <memory>
#include <string>

class TCutPart;
using TCutPartPtr = std::shared_ptr<TCutPart>;

class TSawProgramGenerator {
public:
    TSawProgramGenerator() = default;
    TSawProgramGenerator(const TSawProgramGenerator&) = default;
    TSawProgramGenerator& operator=(const TSawProgramGenerator&) = default;
    virtual ~TSawProgramGenerator() = default;

    // Turns the tree below root into the writer's program text. root may be
    // empty (a plan that was never built, or whose build failed): a writer
    // must then leave its text empty and touch nothing else. An empty text is
    // the only failure signal; writers never throw and never show messages.
    virtual void Generate(TCutPartPtr root, int32_t kerf) = 0;

    // A copy of the text that the last Generate made; empty when it made none.
    virtual std::string GetProgramText() = 0;
};
