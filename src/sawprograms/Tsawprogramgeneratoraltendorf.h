#pragma once

#include "model/Tcutmanager.h"
#include "model/Tsawprogramgenerator.h"

#include <cstdint>
#include <string>
#include <vector>

// The ".saw" program of Altendorf panel saws: every strip of the tree is a
// block (a BLOCK record with its rectangle), every cut inside it a LINE
// record, every group of equal consecutive cuts an ACUT record with the fence
// setting and the side the piece lies on. x is mirrored: it is measured from
// the right-hand edge of the top block.
class TSawProgramGeneratorAltendorf : public TSawProgramGenerator {
public:
    // One group of equal consecutive cuts inside one block.
    struct TACut {
        TCutPartPtr piece; // cut off by the group's first cut
        int32_t count = 1;
        char side = 'P';
        int32_t value = 0; // the fence setting: the piece's extent across the cut
        int32_t rest = 0;  // the block's remainder after the last cut, less the kerf, plus 100
        std::string text;
        int32_t useful = 0;
        int32_t cutLength = 0;
        int32_t remainingWidth = 0;
        int32_t remainingHeight = 0;
    };

    // A cut whose value is above maxRipFence does not keep the side "P".
    TSawProgramGeneratorAltendorf(bool considerMargins, int32_t maxRipFence);

    void Generate(TCutPartPtr root, int32_t kerf) override;
    std::string GetProgramText() override;

private:
    // The records of one block and, recursively, of the strips inside it.
    bool EmitBlock(const TCutPartPtr& node, int32_t kerf);
    std::string WriteAcutLine(const TACut& group) const;
    // The tree with the trims as its first cuts.
    TCutPartPtr ExtendedTree(const TCutPartPtr& root, int32_t kerf) const;
    char Side(const TCutPart& node, size_t child, int32_t value, int32_t cutLength, int32_t along) const;
    // The program's x of a value measured on node, and its y.
    int64_t X(const TCutPart& node, int64_t v) const;
    int64_t Y(const TCutPart& node, int64_t v) const;

    std::string ProgramText;
    std::vector<std::string> BlockRecords;
    std::vector<std::string> AcutRecords;
    std::vector<std::string> LineRecords;
    int32_t TopWidth = 0;
    int32_t TopHeight = 0;
    int32_t AcutConstA = 19;
    int32_t AcutConstB = 49;
    int32_t MaxRipFence = 0;
    bool ConsiderMargins = false;
};
