/*
 * Walks a cut tree and writes it as numbered rows, data lines and references. Generate clears the
 * lists, lets the recursive BuildRows fill them one level deeper per call, and joins them into the
 * text that GetProgramText returns, so Generate has to come first. AddCutRow is the one step that
 * adds data lines and references; trim and rest rows go into the row list alone, and the
 * references catch up at the next cut row. A refusal at any depth passes back up as false and
 * leaves the text empty.
 */
#include "Tsawprogramgeneratorscm.h"

#include "SawProgramText.h"

#include <utility>

namespace {

// LevelLetters needs one letter for each level from 1 up to this, because the row writers index it
// with level - 1: level 4 takes index 3, V.
constexpr int32_t MaxLevel = 4;
// Row letters of program levels 1 to 4.
constexpr const char* LevelLetters[] = {"Y", "X", "U", "V"};

// A field of a data line: the edge's text when the side is banded, else F.
std::string edgeField(uint8_t flag, const std::string& text) {
    return flag ? "," + SawProgramText::Clean(text, ",") : std::string(",F");
}

// A group of 2 pieces of 600 x 400 with no banded side gives "2,,,,600,400,18,,,2,", then the name
// and ",F,F,F,F". The sides go out as 1, 4, 2, 3, not in numeric order.
std::string dataLine(const TCutPart& piece, int32_t count) {
    const std::string n = std::to_string(count);
    return n + ",,,," + std::to_string(piece.Width) + "," + std::to_string(piece.Height) + ",18,,," + n +
           "," + SawProgramText::Clean(piece.Name, ",") + edgeField(piece.Flag1, piece.Text1) +
           edgeField(piece.Flag4, piece.Text4) + edgeField(piece.Flag2, piece.Text2) +
           edgeField(piece.Flag3, piece.Text3);
}

} // namespace

TSawProgramGeneratorScm::TSawProgramGeneratorScm(bool considerMargins) : ConsiderMargins(considerMargins) {}

void TSawProgramGeneratorScm::Generate(TCutPartPtr root, int32_t kerf) {
    if (!root) return;
    Kerf = kerf;
    Rows.clear();
    DataLines.clear();
    References.clear();
    ProgramText.clear();
    // Horizontal strips are measured by height, so such a root starts with Y rows; another root
    // starts at level 0 with P rows, measured by width.
    if (!BuildRows(root, root->CutDirection == CutDirectionH ? 1 : 0)) return;

    const int64_t length = int64_t(root->Width) + (ConsiderMargins ? root->OriginX : 0);
    const int64_t width = int64_t(root->Height) + (ConsiderMargins ? root->OriginY : 0);
    const std::string thickness = std::to_string(Thickness) + ".000000\n";
    std::string text = "[Intestazione]\nDescrizione=\nLunghezza=" + std::to_string(length) +
                       "\nLarghezza=" + std::to_string(width) + "\nSpessore=" + thickness +
                       "AltPacco=" + thickness + "[Righe]\nNumeroRighe=" + std::to_string(Rows.size()) + "\n";
    for (size_t i = 0; i < Rows.size(); ++i)
        text += std::to_string(i + 1) + "=" + Rows[i] + "\n";
    text += "[Dati]\nNumeroDati=" + std::to_string(DataLines.size()) + "\n";
    for (size_t j = 0; j < DataLines.size(); ++j)
        text += std::to_string(j + 1) + "=,," + DataLines[j] + "\n";
    text += "[Riferimenti]\n";
    for (size_t k = 0; k < References.size(); ++k) {
        text += std::to_string(k + 1) + "=";
        // Indexes are held from 0 and written from 1, so 0 becomes "(1)".
        if (References[k] >= 0) text += "(" + std::to_string(int64_t(References[k]) + 1) + ")";
        text += "\n";
    }
    ProgramText = std::move(text);
}

std::string TSawProgramGeneratorScm::GetProgramText() {
    return ProgramText;
}

bool TSawProgramGeneratorScm::BuildRows(TCutPartPtr node, int32_t level) {
    if (node->Kind != PartKindWaste && ConsiderMargins) {
        if (level == 1 && node->OnTopEdge) Rows.push_back("RY," + std::to_string(node->OriginY) + ",1");
        if (level == 2 && node->OnLeftEdge) Rows.push_back("RX," + std::to_string(node->OriginX) + ",1");
    }
    const TCutPartPtrVec& children = node->Children;
    // How far the pieces so far reach along the node, kerfs included.
    int64_t reached = 0;
    size_t i = 0;
    while (i < children.size()) {
        // Children of the root are never grouped: each first-level strip is
        // its own row.
        int32_t count = 1;
        // The loop leaves i on the group's last piece, which the test for the end of the level
        // relies on: three equal pieces from index 2 give a count of 3 and i = 4.
        while (node->Level > 0 && i + 1 < children.size() &&
               SawProgramText::SameGroup(children[i], children[i + 1])) {
            ++count;
            ++i;
        }
        const TCutPartPtr& piece = children[i];
        const int32_t value =
            piece->ClosingCut ? piece->ClosingCut->Position : CrossSizeByLevel(piece, level);
        // With a kerf of 4, two pieces of 497 reach 998 and stop short in a node 1000 across; two
        // of 498 reach 1000 and fill it. The kerf behind the group is added only after that test.
        reached += int64_t(count) * value + int64_t(count - 1) * Kerf;
        const bool last = i + 1 == children.size();
        // A rest row hands the saw whatever is left of the level. A last
        // piece that stops short of the far side (by no more than the kerf,
        // so the tree has no cut behind it) must be cut to its size, or it
        // would come out wider by what is left.
        const bool stopsShort =
            last && piece->Kind != PartKindWaste && reached < CrossSizeByLevel(node, level);
        reached += Kerf;
        if (stopsShort) {
            if (!AddCutRow(piece, level, value, count)) return false;
            if (!BuildRows(piece, level + 1)) return false;
            const int32_t trim = PickByLevel12(piece, node->OriginY, node->OriginX, level + 1);
            if (piece->Children.empty() && trim > 0 && !AddRepeatRow(level + 1)) return false;
        } else if (!last) {
            if (!AddCutRow(piece, level, value, count)) return false;
            if (!BuildRows(piece, level + 1)) return false;
            if (piece->Children.empty()) {
                // PickByLevel12 gives a trim for levels 1 and 2 only. Deeper down it is 0, and a
                // piece without cuts of its own gets a rest row only when the next piece is cut
                // further.
                const int32_t trim = PickByLevel12(piece, node->OriginY, node->OriginX, level + 1);
                if (trim > 0 || (trim == 0 && !children[i + 1]->Children.empty()))
                    if (!AddRepeatRow(level + 1)) return false;
            }
        } else if (piece->Kind == PartKindWaste) {
            // The waste at the end of a level is what the saw leaves over.
        } else if (count > 1) {
            // Three equal pieces of 300 that fill level 2 become "X,300,2" and "X*": the third is
            // what two cuts leave over.
            if (!AddCutRow(piece, level, value, count - 1)) return false;
            if (!AddRepeatRow(level)) return false;
            if (!BuildRows(piece, level + 1)) return false;
        } else {
            if (!AddRepeatRow(level)) return false;
            if (!BuildRows(piece, level + 1)) return false;
            if (piece->Children.empty() && !AddRepeatRow(level + 1)) return false;
        }
        ++i;
    }
    return true;
}

bool TSawProgramGeneratorScm::AddRepeatRow(int32_t level) {
    if (level > MaxLevel) return false;
    // Level 0 has no rest row to write, and that counts as success.
    if (level >= 1) Rows.push_back(std::string(LevelLetters[level - 1]) + "*");
    return true;
}

bool TSawProgramGeneratorScm::AddCutRow(TCutPartPtr piece, int32_t level, int32_t value, int32_t count) {
    if (level > MaxLevel) return false;
    if (level <= 0)
        Rows.push_back("P," + std::to_string(value) + ",1");
    else
        Rows.push_back(std::string(LevelLetters[level - 1]) + "," + std::to_string(value) + "," +
                       std::to_string(count));
    // Rows added since the last cut row have no reference yet. With 2 references and this cut as
    // row 5, two -1 entries go in first, so that entry 5 belongs to row 5.
    while (References.size() + 1 < Rows.size())
        References.push_back(-1);
    if (piece->Kind == PartKindUseful) {
        References.push_back(int32_t(DataLines.size()));
        DataLines.push_back(dataLine(*piece, count));
    } else {
        References.push_back(-1);
    }
    return true;
}

int32_t TSawProgramGeneratorScm::PickByLevel12(TCutPartPtr /*node*/, int32_t a, int32_t b, int32_t level) {
    return level == 1 ? a : level == 2 ? b : 0;
}

int32_t TSawProgramGeneratorScm::PickByLevel01(TCutPartPtr /*node*/, int32_t a, int32_t b, int32_t level) {
    return level == 0 ? a : level == 1 ? b : 0;
}

int32_t TSawProgramGeneratorScm::CrossSizeByLevel(TCutPartPtr node, int32_t level) {
    switch (level) {
    case 0:
    case 2:
    case 4:
        return node->Width;
    case 1:
    case 3:
        return node->Height;
    default:
        return 0;
    }
}
