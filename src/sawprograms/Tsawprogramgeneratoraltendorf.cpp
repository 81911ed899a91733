/*
 * Turns a cut tree into the text of an ACUT, BLOCK and LINE program. Generate may first wrap the
 * tree in nodes for the left and top trims, then EmitBlock walks it and collects the three kinds
 * of records in separate lists, which are finally joined behind the header. Record numbers are
 * taken from the current list sizes, so the order in which records are appended is part of the
 * format. TopWidth must be set before the walk, since X measures from it.
 */
#include "Tsawprogramgeneratoraltendorf.h"

#include "SawProgramText.h"

#include <utility>

namespace {

// Written literally, the placeholders included: the saw's control fills
// them in.
constexpr const char* Header = "VER (%0)\n"
                               "ID (\"%2\";%3)\n"
                               "CANVAS (15;35;540;420)\n"
                               "LABEL (5;0;3;0h;FFFFFFh;PRG;9)\n"
                               "LABEL (200;0;3;0h;FFFFFFh;SHT;25)\n"
                               "LABEL (560;60;4;0h;FFFFFFh;0s;1)\n"
                               "LABEL (640;70;4;0h;FFFFFFh;0;7;1)\n"
                               "LABEL (560;140;4;0h;FFFFFFh;1s;1)\n"
                               "LABEL (640;150;4;0h;FFFFFFh;1;7;1)\n"
                               "LABEL (560;200;4;0h;FFFFFFh;2s;1)\n"
                               "LABEL (640;210;4;0h;FFFFFFh;2;7;1)\n"
                               "LABEL (560;260;4;0h;FFFFFFh;3s;1)\n"
                               "LABEL (640;270;4;0h;FFFFFFh;3;7;1)\n"
                               "LABEL (640;110;3;0h;FFFFFFh;STRW;8)\n"
                               "LABEL (560;25;4;0h;FFFF11h;NAC;4)\n"
                               "LABEL (5;430;4;555FFFh;FFFFFFh;T2;20)\n";

std::string num(int64_t value) {
    return std::to_string(value);
}

TCutPartPtr newNode(std::string name, int32_t level, uint8_t kind, int32_t originX, int32_t originY,
                    int32_t width, int32_t height, int32_t kerf, uint8_t direction, TCutPtr closingCut) {
    return std::make_shared<TCutPart>(std::move(name), level, kind, originX, originY, 0, 0, width, height, 0,
                                      0, 0, 0, kerf, direction, std::move(closingCut), std::string(),
                                      std::string(), std::string(), std::string());
}

// Copies the pointers and not the nodes: the extended tree shares its lower pieces with the
// caller's tree, so they must not be changed through it.
void appendChildrenAndCuts(TCutPart& to, const TCutPart& from) {
    to.Children.insert(to.Children.end(), from.Children.begin(), from.Children.end());
    to.Cuts.insert(to.Cuts.end(), from.Cuts.begin(), from.Cuts.end());
}

// Callers add in 64 bits and narrow here, so a sum beyond the 32-bit range wraps round instead of
// being a signed overflow, which is undefined: 2147483647 + 1 becomes -2147483648.
int32_t wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

} // namespace

TSawProgramGeneratorAltendorf::TSawProgramGeneratorAltendorf(bool considerMargins, int32_t maxRipFence)
    : MaxRipFence(maxRipFence), ConsiderMargins(considerMargins) {}

void TSawProgramGeneratorAltendorf::Generate(TCutPartPtr root, int32_t kerf) {
    // Returns before the clearing below, so a null root leaves an earlier program in place.
    if (!root) return;
    ProgramText.clear();
    BlockRecords.clear();
    AcutRecords.clear();
    LineRecords.clear();

    const TCutPartPtr top = ConsiderMargins ? ExtendedTree(root, kerf) : root;
    // Taken from the extended tree, so the mirrored positions count the trims as part of the
    // sheet.
    TopWidth = top->Width;
    TopHeight = top->Height;
    // The text was cleared above, so a refused tree gives an empty program even if some records
    // were already collected.
    if (!EmitBlock(top, kerf)) return;

    std::string text = Header;
    for (const std::string& record : AcutRecords)
        text += record + "\n";
    text += "\n";
    for (const std::string& record : BlockRecords)
        text += record + "\n";
    text += "\n";
    for (const std::string& record : LineRecords)
        text += record + "\n";
    ProgramText = std::move(text);
}

std::string TSawProgramGeneratorAltendorf::GetProgramText() {
    return ProgramText;
}

// The root's origin is the width of the left and top trims, kerf included. The trim parallel to
// the root's cuts becomes the first child of a copy of the root; the other runs across them and
// needs a new node around it. For a horizontal root of 1000 x 500 at (10, 15) with kerf 5, the
// copy is 515 high with a 10 high trim piece, and the outer node is 1010 wide with a 5 wide one.
TCutPartPtr TSawProgramGeneratorAltendorf::ExtendedTree(const TCutPartPtr& root, int32_t kerf) const {
    const int32_t mx = root->OriginX;
    const int32_t my = root->OriginY;
    if (root->CutDirection == CutDirectionH) {
        TCutPartPtr main = root;
        if (my > 0) {
            // Works on a copy so that the caller's plan keeps its size and origin.
            main = TCutPart::Clone(root);
            main->OriginY = 0;
            main->Height = wrap(int64_t(main->Height) + my);
            const int32_t size = wrap(int64_t(my) - kerf);
            auto cut = std::make_shared<TCut>(size, CutDirectionH, 1,
                                              TCutInput(mx, size, wrap(int64_t(main->Width) + mx), size, 0));
            main->Children.push_back(newNode(std::string(), 0, PartKindUseful, mx, 0, main->Width, size, kerf,
                                             CutDirectionV, cut));
            main->Cuts.push_back(cut);
            // Appended after the trim, which makes the trim the first cut of the block.
            appendChildrenAndCuts(*main, *root);
        }
        if (mx <= 0) return main;
        const int32_t size = wrap(int64_t(mx) - kerf);
        auto cut = std::make_shared<TCut>(size, CutDirectionV, 1, TCutInput(size, 0, size, main->Height, -1));
        TCutPartPtr top = newNode(std::string(), -1, PartKindStrip, 0, 0, wrap(int64_t(mx) + main->Width),
                                  main->Height, kerf, CutDirectionV, nullptr);
        top->Children.push_back(
            newNode(std::string(), 0, PartKindUseful, 0, 0, size, main->Height, kerf, CutDirectionV, cut));
        top->Children.push_back(main);
        top->Cuts.push_back(cut);
        return top;
    }
    // The same with the axes exchanged: the left trim joins the copy and the top trim gets the
    // outer node.
    if (root->CutDirection == CutDirectionV) {
        TCutPartPtr main = root;
        if (mx > 0) {
            main = TCutPart::Clone(root);
            main->Name = "main";
            main->OriginX = 0;
            main->Width = wrap(int64_t(main->Width) + mx);
            const int32_t size = wrap(int64_t(mx) - kerf);
            auto cut = std::make_shared<TCut>(size, CutDirectionV, 1,
                                              TCutInput(size, my, size, wrap(int64_t(main->Height) + my), 0));
            main->Children.push_back(
                newNode("trim_l", 0, PartKindUseful, 0, my, size, main->Height, kerf, CutDirectionH, cut));
            main->Cuts.push_back(cut);
            appendChildrenAndCuts(*main, *root);
        }
        if (my <= 0) return main;
        const int32_t size = wrap(int64_t(my) - kerf);
        auto cut = std::make_shared<TCut>(size, CutDirectionH, 1, TCutInput(0, size, main->Width, size, -1));
        TCutPartPtr top = newNode("root", -1, PartKindStrip, 0, 0, main->Width,
                                  wrap(int64_t(main->Height) + my), kerf, CutDirectionH, nullptr);
        top->Children.push_back(
            newNode("trim_t", 0, PartKindUseful, 0, 0, main->Width, size, kerf, CutDirectionH, cut));
        top->Children.push_back(main);
        top->Cuts.push_back(cut);
        return top;
    }
    // Without a cut direction there is no side to add a trim to; EmitBlock then decides whether
    // the tree can be written.
    return root;
}

// Mirrors the horizontal axis, so positions count from the right edge of the sheet: with TopWidth
// 1010 and origin 10, v = 300 gives 700. Origins count only when the trims are part of the tree.
int64_t TSawProgramGeneratorAltendorf::X(const TCutPart& node, int64_t v) const {
    return int64_t(TopWidth) - ((ConsiderMargins ? node.OriginX : 0) + v);
}

int64_t TSawProgramGeneratorAltendorf::Y(const TCutPart& node, int64_t v) const {
    return (ConsiderMargins ? node.OriginY : 0) + v;
}

// Starts from 'P' and changes to 'L' for the last child, for one followed by waste, or when the
// value exceeds the rip fence limit. The narrow test comes last and overrides them all: a cut
// length of 2800 over 500 is 5.6 and gives 'P', while 2500 over 500 is exactly 5 and changes
// nothing.
char TSawProgramGeneratorAltendorf::Side(const TCutPart& node, size_t child, int32_t value, int32_t cutLength,
                                         int32_t along) const {
    char side = 'P';
    if (child + 1 == node.Children.size() || node.Children[child + 1]->Kind == PartKindWaste) side = 'L';
    if (side == 'P' && value > MaxRipFence) side = 'L';
    // A long narrow piece always lies against the rip fence. Single
    // precision, as the saw's own programs compute it; a zero extent
    // compares as the quotient's sign would.
    const float length = float(cutLength);
    const float extent = float(along);
    const bool narrow = extent != 0.0f ? length / extent > 5.0f : length > 0.0f;
    if (narrow) side = 'P';
    return side;
}

// Writes one node's block, its lines and its grouped cuts, then descends into its strips. Returns
// false as soon as a node below cannot be written, which gives up the whole program.
bool TSawProgramGeneratorAltendorf::EmitBlock(const TCutPartPtr& nodePtr, int32_t kerf) {
    const TCutPart& n = *nodePtr;
    // A strip whose cuts have no direction has no remaining size to measure
    // its cuts by: no program rather than a wrong one.
    if (!n.Children.empty() && n.CutDirection != CutDirectionV && n.CutDirection != CutDirectionH)
        return false;

    const size_t b = BlockRecords.size();
    // Because X mirrors, the node's right edge has the smaller coordinate and is written first.
    BlockRecords.push_back("BLOCK (" + num(int64_t(b)) + ";" + num(X(n, int64_t(n.X) + n.Width)) + ";" +
                           num(Y(n, n.Y)) + ";" + num(X(n, n.X)) + ";" + num(Y(n, int64_t(n.Y) + n.Height)) +
                           ";\"" + num(n.Width) + "\";;;\"" + num(n.Height) + "\";1;" + num(kerf) + ")");

    int32_t remainingWidth = n.Width;
    int32_t remainingHeight = n.Height;
    const bool vertical = n.CutDirection == CutDirectionV;
    std::vector<TACut> groups;
    for (size_t i = 0; i < n.Children.size(); ++i) {
        const TCutPartPtr& p = n.Children[i];
        // Waste gets no record and takes nothing off the remaining size, yet Side still sees it as
        // the neighbour of the piece before it.
        if (p->Kind == PartKindWaste) continue;
        const bool useful = p->Kind == PartKindUseful;
        const std::string text = useful ? SawProgramText::Clean(p->Name, ";") : std::string();
        // A closing cut's position takes precedence; a piece without one is measured by its own
        // extent in the direction the cuts advance.
        const int32_t value = p->ClosingCut ? p->ClosingCut->Position : vertical ? p->Width : p->Height;
        const int32_t cutLength = vertical ? remainingHeight : remainingWidth;
        const int32_t along = vertical ? remainingWidth : remainingHeight;
        // What is left after the piece and one kerf: 1000 - 300 - 5 = 695. It becomes the
        // remaining size for the next child.
        const int32_t rest = wrap(int64_t(along) - value - kerf);
        const char side = Side(n, i, value, cutLength, along);

        TACut* last = groups.empty() ? nullptr : &groups.back();
        // Only the newest group can grow, so equal pieces with another between them stay apart.
        // Strips never join, because SameUsefulPiece wants two useful pieces. Three equal 300 x
        // 500 pieces in a width of 1000 with kerf 5 and a fence limit of 1600 give two groups: two
        // pieces on 'P', and the third, as last child, on 'L'.
        if (last && last->side == side && last->value == value && last->useful == int32_t(useful) &&
            SawProgramText::SameUsefulPiece(*last->piece, *p)) {
            ++last->count;
            // The rest follows the group's last piece, whereas cut length and remaining sizes stay
            // those before its first. In that example the first group ends with 390 + 100 = 490.
            last->rest = wrap(int64_t(rest) + 100);
        } else {
            groups.push_back(TACut{p, 1, side, value, wrap(int64_t(rest) + 100), text, int32_t(useful),
                                   cutLength, remainingWidth, remainingHeight});
        }
        (vertical ? remainingWidth : remainingHeight) = rest;

        // The number its group's ACUT record will get: with 4 records written and 2 groups open,
        // 6. It must be taken after the grouping above and agree with the numbering in
        // WriteAcutLine.
        const size_t k = AcutRecords.size() + groups.size();
        const TCutPart& q = *p;
        int64_t x1, y1, x2, y2;
        if (vertical) {
            x1 = x2 = X(q, int64_t(q.X) + q.Width);
            y1 = Y(q, q.Y);
            y2 = y1 + q.Height;
        } else {
            x1 = X(q, int64_t(q.X) + q.Width);
            x2 = x1 + q.Width;
            y1 = y2 = Y(q, int64_t(q.Y) + q.Height);
        }
        LineRecords.push_back("LINE (" + num(int64_t(b)) + ";" + num(int64_t(k)) + ";" + num(x1) + ";" +
                              num(y1) + ";" + num(x2) + ";" + num(y2) + ";1;1;1;1;1;1)");
    }
    // Waits for the end of the loop, when counts and rests are final, and must precede the
    // descent: WriteAcutLine takes the newest block as the owner, and the strips below add blocks
    // of their own.
    for (const TACut& group : groups)
        AcutRecords.push_back(WriteAcutLine(group));
    // Strips are visited from last to first, which fixes the order of the block numbers below this
    // node.
    for (size_t i = n.Children.size(); i-- > 0;) {
        if (n.Children[i]->Kind == PartKindStrip && !EmitBlock(n.Children[i], kerf)) return false;
    }
    return true;
}

// Reads the block number and the record's own number from the list sizes, so the result has to be
// appended before the next call. A group of two 300 x 500 pieces is labelled "2x 300 * 500".
std::string TSawProgramGeneratorAltendorf::WriteAcutLine(const TACut& g) const {
    const std::string a = num(AcutConstA);
    const std::string n = num(g.count);
    const std::string w = num(g.piece->Width);
    const std::string h = num(g.piece->Height);
    const std::string side(1, g.side);
    // Stands beside the rest at the end of the record, while the group's own side stands beside
    // its value.
    const std::string opposite(1, g.side == 'P' ? 'L' : 'P');
    return "ACUT (" + num(int64_t(BlockRecords.size()) - 1) + ";" + num(int64_t(AcutRecords.size()) + 1) +
           ";" + n + "x " + w + " * " + h + ";" + g.text + ";* " + num(g.cutLength) + ";" +
           num(g.remainingWidth) + " * " + num(g.remainingHeight) + " * " + a + ";" + num(g.useful) + ";" +
           w + ";" + h + ";" + n + ";" + n + "x;" + side + ";" + num(g.value) + ";S;A;H;" + num(AcutConstB) +
           ";U;A;" + opposite + ";" + num(g.rest) + ";U;G;S;0;U;A;M;" + a + ";U;A)";
}
