#pragma once

// The cut plan of one sheet layout: the flat list of guillotine cuts and
// pieces that a layout gives, and the tree of strips, useful pieces and waste
// that the saw-program writers walk.
//
// Coordinates. The add operations take sheet coordinates (origin at the
// sheet's top-left corner); everything stored is in usable-area coordinates
// (shifted by the left and the top trim). x runs along the sheet's width from
// side l to side p, y along its length from side g (top) to side d (bottom).
// All lengths are whole millimetres.
//
// Texts are byte strings. Saw programs and the tree dump copy names and texts
// byte for byte into files, so creators pass the bytes that the file must
// hold (code page 1250, Codepage::encode).
//
// What Build expects of its input (the optimisation engine's layouts and the
// cut-plan import both produce it this way):
//  - Every cut runs straight across the whole rectangle it divides: vertical
//    cuts (x1 == x2) and horizontal cuts (y1 == y2). A first cut that is
//    neither leaves the whole plan undivided (one strip, direction U).
//  - Cuts come in the order the saw makes them: within a rectangle, the cut
//    that closes a piece comes before the cuts inside that piece, and the
//    closing cuts of one rectangle come from its start towards its far side.
//    Each cut is given from the end nearer the origin (x1 <= x2, y1 <= y2):
//    a rectangle split by vertical cuts sorts the remaining cuts by x1
//    (by y1 for horizontal ones); those that start before the closing cut
//    go into the piece it closes, the others beyond it.
//  - Every useful piece and every waste piece in front of a cut is given as
//    one board (AddUseful, AddWaste); a board is matched to the piece that
//    contains its top-left corner, and the first board of a piece names it.
//    The waste behind the last cut of a rectangle is found without a board.
//  - When the next cut of a rectangle runs across it (a cut inside a piece
//    whose closing cut is not in the list), that piece is closed at the width
//    (or height) of the first remaining board, so that board must be the
//    piece's own; with no board left the piece takes the rest of the
//    rectangle.
// Nothing is checked: negative sizes, overlapping boards and cuts outside
// the usable area are taken as they come and never make Build fail.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TSawProgramGenerator;

// Cut directions.
enum : uint8_t {
    CutDirectionU = 0, // not determined
    CutDirectionV = 1, // vertical cut lines; the pieces follow each other along x
    CutDirectionH = 2, // horizontal cut lines; the pieces follow each other along y
};

// Node kinds.
enum : uint8_t {
    PartKindStrip = 0,
    PartKindUseful = 1,
    PartKindWaste = 2,
};

// Board kinds.
enum : uint8_t {
    BoardKindUseful = 0,
    BoardKindWaste = 1,
};

// One cut as handed to the manager.
class TCutInput {
public:
    TCutInput() = default;
    TCutInput(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind);

    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
    // The source's tag of the cut (the engine gives the cut's level); a cut
    // that the construction makes up takes the causing cut's tag minus 1, a
    // cut added at a trim the level of its node.
    int32_t Kind = 0;
};
using TCutInputVec = std::vector<TCutInput>;

// One piece of the layout (a placed part, or waste) as handed to the manager.
class TBoardInput {
public:
    TBoardInput() = default;
    TBoardInput(std::string name, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t kind,
                uint8_t flag1, uint8_t flag2, uint8_t flag3, uint8_t flag4, std::string text1,
                std::string text2, std::string text3, std::string text4);

    std::string Name;
    // Position relative to the part of the sheet being split; shifted while
    // the tree is built.
    int32_t X = 0;
    int32_t Y = 0;
    // The usable-area position as added; never shifted.
    int32_t UsableX = 0;
    int32_t UsableY = 0;
    int32_t Width = 0;  // along x
    int32_t Height = 0; // along y
    uint8_t Kind = BoardKindUseful;
    uint8_t Flag1 = 0;
    uint8_t Flag2 = 0;
    uint8_t Flag3 = 0;
    uint8_t Flag4 = 0;
    std::string Text1;
    std::string Text2;
    std::string Text3;
    std::string Text4;
};
using TBoardInputVec = std::vector<TBoardInput>;

// One cut made across a node of the tree. The node it runs across holds it in
// Cuts, the piece that it ends holds the same record as ClosingCut.
class TCut {
public:
    TCut(int32_t position, uint8_t direction, uint8_t flag, const TCutInput& source);

    // Same position, direction and flag; the source line is not compared.
    static bool Equals(const TCut& a, const TCut& b);

    // Measured from the start of the piece that the cut ends: that piece's
    // width for a V cut, its height for an H cut.
    int32_t Position = 0;
    uint8_t Direction = CutDirectionU;
    // 0 for every cut of a built tree; writers mark cuts of their own.
    uint8_t Flag = 0;
    TCutInput Source;
};
using TCutPtr = std::shared_ptr<TCut>;
using TCutPtrVec = std::vector<TCutPtr>;

class TCutPart;
using TCutPartPtr = std::shared_ptr<TCutPart>;
using TCutPartPtrVec = std::vector<TCutPartPtr>;

// One node of the cut tree: a strip that is cut further, a useful piece or
// waste. The static operations accept empty pointers (see each).
class TCutPart {
public:
    TCutPart(std::string name, int32_t level, uint8_t kind, int32_t originX, int32_t originY, int32_t x,
             int32_t y, int32_t width, int32_t height, uint8_t flag1, uint8_t flag2, uint8_t flag3,
             uint8_t flag4, int32_t kerf, uint8_t cutDirection, TCutPtr closingCut, std::string text1,
             std::string text2, std::string text3, std::string text4);

    // The cuts of node's tree, each counted once; 0 for an empty pointer.
    static int32_t CountCuts(const TCutPartPtr& node);
    // Equal width and height and SameCuts. False when either is empty.
    static bool SameLayout(const TCutPartPtr& a, const TCutPartPtr& b);
    // The same cuts one by one (TCut::Equals) at every level of the two
    // subtrees, whatever the pieces' sizes, positions and names.
    static bool SameCuts(const TCutPartPtr& a, const TCutPartPtr& b);
    // A copy of the node alone: no cuts, no children, the same closing cut
    // (shared). Empty for an empty pointer.
    static TCutPartPtr Clone(const TCutPartPtr& node);
    // Appends the text of the subtree below node, depth first; nothing for
    // an empty pointer.
    static void Dump(const TCutPartPtr& node, std::ostream& out);

    std::string Name;
    uint8_t OnLeftEdge = 0;
    uint8_t OnTopEdge = 0;
    // The left and top trims: the same in every node of a tree.
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    TCutPtrVec Cuts;         // in the order they are made
    TCutPartPtrVec Children; // along the cut direction
    int32_t Level = 0;
    uint8_t Kind = PartKindStrip;
    uint8_t Flag1 = 0;
    uint8_t Flag2 = 0;
    uint8_t Flag3 = 0;
    uint8_t Flag4 = 0;
    std::string Text1;
    std::string Text2;
    std::string Text3;
    std::string Text4;
    int32_t Kerf = 0;
    uint8_t CutDirection = CutDirectionU;
    // The parent's cut that ends this piece on its far side; empty for the
    // root and for the last piece of a node.
    TCutPtr ClosingCut;
};

class TCutManager;
using TCutManagerPtr = std::shared_ptr<TCutManager>;

// The cut plan of one sheet: construct, add cuts and boards, Build once, then
// read the tree, count cuts or generate programs any number of times.
class TCutManager {
public:
    // sheetWidth is the extent along x (the sheet's width), sheetHeight along
    // y (its length).
    TCutManager(int32_t sheetWidth, int32_t sheetHeight, int32_t trimLeft, int32_t trimRight, int32_t trimTop,
                int32_t trimBottom, int32_t kerf);

    // Sheet coordinates; stored in usable-area coordinates.
    void AddCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind);
    void AddUseful(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height,
                   uint8_t flag1, uint8_t flag2, uint8_t flag3, uint8_t flag4, const std::string& text1,
                   const std::string& text2, const std::string& text3, const std::string& text4);
    void AddWaste(int32_t x, int32_t y, int32_t width, int32_t height);

    // Builds the tree from CutInputs and BoardInputs (see the input contract
    // at the top of this file), takes up the right and bottom trims and marks
    // the pieces on the left and top edges. A second call replaces the tree.
    // The root is set only once the tree is complete: should building throw
    // (out of memory), the root is left empty, never half built.
    void Build();

    // Hands the root (possibly empty) and the kerf to the writer; read its
    // program text afterwards.
    void GenerateProgram(TSawProgramGenerator& generator) const;

    // 0 when there is no tree.
    int32_t CutCount() const;

    int32_t UsableWidth = 0;
    int32_t UsableHeight = 0;
    int32_t TrimLeft = 0;
    int32_t TrimRight = 0;
    int32_t TrimTop = 0;
    int32_t TrimBottom = 0;
    TCutInputVec CutInputs;
    TBoardInputVec BoardInputs;
    TCutPartPtr Root;
    int32_t Kerf = 0;
};
