/*
 * Dumps the cut tree into a stored text, cleared first so that an earlier run's dump never
 * lingers.
 */
#include "Tsawprogramgeneratortest.h"

#include "model/Tcutmanager.h"

#include <sstream>

void TSawProgramGeneratorTest::Generate(TCutPartPtr root, int32_t /*kerf*/) {
    ProgramText.clear();
    if (!root) return;
    std::ostringstream out;
    TCutPart::Dump(root, out);
    ProgramText = std::move(out).str();
}

std::string TSawProgramGeneratorTest::GetProgramText() {
    return ProgramText;
}
