/*
 * Collects cuts and boards, shifted into usable-area coordinates, and builds the cut tree from
 * them in three passes. Construct parts both lists at the front cut of a node, makes the piece in
 * front of that cut a child, descends into it with its share and carries on with the remainder.
 * ExtendToTrims then grows the tree over the right and bottom trims, and MarkEdges flags the
 * pieces on the left and top edges. The order is fixed, since the second pass adds children that
 * the third must mark. Counting, comparing and dumping walk the finished tree recursively.
 */
#include "Tcutmanager.h"

#include "Tsawprogramgenerator.h"

#include <algorithm>
#include <ostream>
#include <utility>

namespace {

// Sums are formed wide and wrapped back to 32 bits, so that absurd input
// (an imported file may hold any number) gives absurd sizes, never undefined
// behaviour.
int32_t wrap(int64_t value) {
    // Keeps the low 32 bits: 2147483647 + 1 comes out as -2147483648. The caller has to widen an
    // operand to int64_t first, or the sum would overflow before it gets here.
    return static_cast<int32_t>(value);
}

// Pieces are cut across the direction of the node they come from, so levels alternate between V
// and H. U gives H.
uint8_t crossDirection(uint8_t direction) {
    return direction == CutDirectionH ? CutDirectionV : CutDirectionH;
}

// The new part sits one level below `parent` and takes over its trims and kerf; flags are 0 and
// texts empty. x and y are usable-area positions worked out by the caller, not offsets within the
// parent.
TCutPartPtr makePart(const TCutPart& parent, std::string name, uint8_t kind, int32_t x, int32_t y,
                     int32_t width, int32_t height, uint8_t cutDirection, TCutPtr closingCut) {
    return std::make_shared<TCutPart>(std::move(name), wrap(int64_t(parent.Level) + 1), kind, parent.OriginX,
                                      parent.OriginY, x, y, width, height, 0, 0, 0, 0, parent.Kerf,
                                      cutDirection, std::move(closingCut), std::string(), std::string(),
                                      std::string(), std::string());
}

// A piece made from a board: the board's name, usable-area position, flags
// and texts, with the size the cuts give it.
TCutPartPtr makePieceFromBoard(const TCutPart& parent, const TBoardInput& board, int32_t width,
                               int32_t height, uint8_t cutDirection, TCutPtr closingCut) {
    // The position comes from UsableX and UsableY because X and Y have been shifted by the splits
    // on the way down. The size comes from the cuts: a board given as 298 wide in front of a cut
    // at 300 becomes a piece 300 wide.
    return std::make_shared<TCutPart>(
        board.Name, wrap(int64_t(parent.Level) + 1),
        board.Kind == BoardKindUseful ? PartKindUseful : PartKindWaste, parent.OriginX, parent.OriginY,
        board.UsableX, board.UsableY, width, height, board.Flag1, board.Flag2, board.Flag3, board.Flag4,
        parent.Kerf, cutDirection, std::move(closingCut), board.Text1, board.Text2, board.Text3, board.Text4);
}

uint8_t DirectionOf(const TCutInput& cut) {
    if (cut.X1 == cut.X2) return CutDirectionV;
    if (cut.Y1 == cut.Y2) return CutDirectionH;
    return CutDirectionU;
}

// Splits a cut list at its first cut: the cuts that start before it lie in
// the piece that it closes, the others beyond it (moved to the coordinates
// of the rest of the node, past the kerf).
void SplitCuts(const TCutPart& node, const TCutInputVec& cuts, uint8_t direction, TCutInputVec& before,
               TCutInputVec& after) {
    // Direction U has no axis to split along: both result lists stay empty, and Construct goes on
    // without these cuts.
    if (cuts.empty() || (direction != CutDirectionV && direction != CutDirectionH)) return;
    const bool vertical = direction == CutDirectionV;
    int32_t TCutInput::*start = vertical ? &TCutInput::X1 : &TCutInput::Y1;
    int32_t TCutInput::*end = vertical ? &TCutInput::X2 : &TCutInput::Y2;
    const TCutInput& c = cuts.front();
    // Starts at 1 because the front cut is the dividing one and belongs to neither side. Each
    // result is therefore shorter than the input, which is what brings Construct to an end.
    for (size_t i = 1; i < cuts.size(); ++i) {
        TCutInput k = cuts[i];
        if (k.*start >= c.*start) {
            // Example with kerf 4 and a vertical dividing cut at 300: a cut at x 604 becomes 604 -
            // 300 - 4 = 300, the width of the second piece, and a horizontal cut from 304 to 604
            // becomes 0 to 300. The other axis is left alone, as the rest of the node starts at
            // the same y.
            k.*start = wrap(int64_t(k.*start) - c.*start - node.Kerf);
            k.*end = wrap(int64_t(k.*end) - c.*end - node.Kerf);
            after.push_back(k);
        } else {
            before.push_back(k);
        }
    }
}

// Splits a board list at a cut, the same way; UsableX and UsableY stay.
void SplitBoards(const TCutPart& node, const TCutInput& c, TBoardInputVec&& boards, uint8_t direction,
                 TBoardInputVec& before, TBoardInputVec& after) {
    if (direction != CutDirectionV && direction != CutDirectionH) return;
    const bool vertical = direction == CutDirectionV;
    int32_t TBoardInput::*position = vertical ? &TBoardInput::X : &TBoardInput::Y;
    const int32_t at = vertical ? c.X1 : c.Y1;
    for (TBoardInput& b : boards) {
        // The board's top-left corner alone decides its side. Behind a cut at 300 with kerf 4, a
        // board at 304 restarts at 0; a board that starts before the cut stays in front of it,
        // however far it reaches.
        if (b.*position >= at) {
            b.*position = wrap(int64_t(b.*position) - at - node.Kerf);
            after.push_back(std::move(b));
        } else {
            before.push_back(std::move(b));
        }
    }
}

// Fills `node` from lists measured from the node's own corner. They are taken by value because the
// loop uses them up: each round takes the front cut, closes one piece, recurses into it with what
// lies before the cut and keeps what lies after. A node without cuts gets no children and keeps
// its kind, and its boards go unused.
void Construct(TCutPart& node, TCutInputVec cuts, TBoardInputVec boards) {
    // Only the root and the child of a U node arrive undetermined; other pieces were given their
    // parent's cross direction. With no cuts the choice is V, which lets ExtendToTrims place the
    // right trim at this node.
    if (node.CutDirection == CutDirectionU) {
        if (node.ClosingCut)
            node.CutDirection = crossDirection(node.ClosingCut->Direction);
        else if (!cuts.empty())
            node.CutDirection = DirectionOf(cuts.front());
        else
            node.CutDirection = CutDirectionV;
    }
    const uint8_t direction = node.CutDirection;
    const int32_t span = direction == CutDirectionV   ? node.Width
                         : direction == CutDirectionH ? node.Height
                                                      : 0;
    // Where the next piece starts within `span`, past the kerf of the cuts made so far.
    int32_t offset = 0;

    while (!cuts.empty()) {
        TCutInput c = cuts.front();
        // A slanted cut keeps the node's direction and so divides the node at its X1 or Y1.
        uint8_t d = direction;
        if (c.X1 == c.X2) d = CutDirectionV;
        if (c.Y1 == c.Y2) d = CutDirectionH;

        TCutInputVec beforeCuts;
        TCutInputVec afterCuts;
        if (d == direction) {
            SplitCuts(node, cuts, direction, beforeCuts, afterCuts);
        } else {
            // The cut runs across the node: it lies inside the next piece,
            // whose own closing cut is not in the list. Close that piece at
            // the first board's extent; with no board left, at the node's far
            // side (nothing to measure it by, and the rest is all there is).
            const int32_t kind = wrap(int64_t(c.Kind) - 1);
            // Without a board the piece uses up the node: span 1000 and offset 304 give 696, and
            // with kerf 4 the offset then becomes 1004, so no cut is recorded below.
            int32_t size = wrap(int64_t(span) - offset);
            if (!boards.empty())
                size = direction == CutDirectionH ? boards.front().Height : boards.front().Width;
            if (direction == CutDirectionH)
                c = TCutInput(0, size, node.Width, size, kind);
            else
                c = TCutInput(size, 0, size, node.Height, kind);
            // The cuts all go down into the piece, the current one included. The piece has the
            // cross direction, so the current cut divides it there; nothing is left for this node,
            // and the loop ends after this round.
            beforeCuts = std::move(cuts);
        }
        cuts.clear();

        TBoardInputVec beforeBoards;
        TBoardInputVec afterBoards;
        // Has to come after `c` may have been replaced, so that the boards are parted at the
        // made-up line too.
        SplitBoards(node, c, std::move(boards), direction, beforeBoards, afterBoards);
        boards.clear();

        // A piece with no cuts inside and a board to describe it is finished. One with cuts
        // inside, or without a board, starts as a strip.
        const bool leaf = beforeCuts.empty() && !beforeBoards.empty();

        // These start values describe a child that covers the whole node, as a U node needs it; V
        // and H then narrow one axis and move the start along it.
        int32_t x = node.X;
        int32_t y = node.Y;
        int32_t width = node.Width;
        int32_t height = node.Height;
        int32_t position = 0;
        // The single child of a U node gets its direction from Construct.
        uint8_t pieceDirection = CutDirectionU;
        if (direction == CutDirectionV) {
            x = wrap(int64_t(node.X) + offset);
            // X1 is already the width of this piece, because the remaining cuts were shifted to
            // count from its start.
            width = c.X1;
            pieceDirection = CutDirectionH;
            position = c.X1;
        } else if (direction == CutDirectionH) {
            y = wrap(int64_t(node.Y) + offset);
            height = c.Y1;
            pieceDirection = CutDirectionV;
            position = c.Y1;
        }
        // With kerf 4, two pieces of 300 start at 0 and 304, and the next one at 608.
        offset = wrap(int64_t(offset) + position + node.Kerf);

        TCutPtr cut;
        // A cut is recorded only when something is left beyond its kerf. In a span of 1000 with
        // kerf 4, a cut at 300 leaves 696 and is kept; a cut at 996 brings the offset to 1000, so
        // the piece gets no closing cut.
        if (span > offset) cut = std::make_shared<TCut>(position, direction, 0, c);

        TCutPartPtr piece =
            leaf ? makePieceFromBoard(node, beforeBoards.front(), width, height, pieceDirection, cut)
                 : makePart(node, std::string(), PartKindStrip, x, y, width, height, pieceDirection, cut);
        if (cut) node.Cuts.push_back(cut);
        node.Children.push_back(piece);
        // The lists may be moved now, since the piece above has already read its board. For a
        // finished piece this call finds no cuts and changes nothing.
        Construct(*piece, std::move(beforeCuts), std::move(beforeBoards));

        // With no cuts left for this node, what lies behind the last one becomes the final child,
        // which is not split further. Span 1000 and offset 304 leave 696: a piece described by the
        // first remaining board, or waste if there is none. Without a board, a rest of 0 or less
        // adds no child.
        if (afterCuts.empty() && direction != CutDirectionU) {
            const int32_t rest = wrap(int64_t(span) - offset);
            TCutPartPtr last;
            if (afterBoards.empty()) {
                if (rest > 0) {
                    if (direction == CutDirectionV)
                        last = makePart(node, std::string(), PartKindWaste, wrap(int64_t(node.X) + offset),
                                        node.Y, rest, node.Height, pieceDirection, nullptr);
                    else
                        last = makePart(node, std::string(), PartKindWaste, node.X,
                                        wrap(int64_t(node.Y) + offset), node.Width, rest, pieceDirection,
                                        nullptr);
                }
            } else if (direction == CutDirectionV) {
                last =
                    makePieceFromBoard(node, afterBoards.front(), rest, node.Height, pieceDirection, nullptr);
            } else {
                last =
                    makePieceFromBoard(node, afterBoards.front(), node.Width, rest, pieceDirection, nullptr);
            }
            if (last) node.Children.push_back(std::move(last));
        }

        cuts = std::move(afterCuts);
        boards = std::move(afterBoards);
    }

    // Build creates the root as useful, so it has to turn into a strip once it is divided. An
    // undivided root stays useful, and ExtendAlong relies on that to cut it off the trim.
    if (!node.Children.empty()) node.Kind = PartKindStrip;
}

// A trim pass waste piece: the kerf may take the whole trim, and a trim below
// the kerf must not give a piece of negative size.
int32_t trimWaste(int32_t trim, int32_t kerf) {
    // With kerf 4, a trim of 10 leaves 6 and a trim of 3 leaves 0.
    return std::max<int32_t>(0, wrap(int64_t(trim) - kerf));
}

// The waste that a trim leaves behind the piece `before` (the node's last
// piece, or the node itself when it is split), across the whole node.
TCutPartPtr trimWastePiece(const TCutPart& node, const TCutPart& before, bool vertical, int32_t size) {
    const uint8_t direction = crossDirection(node.CutDirection);
    // The waste starts one kerf past the old far side of `before`, so this must run before the
    // node itself grows.
    if (vertical)
        return makePart(node, node.Name, PartKindWaste, wrap(int64_t(before.X) + before.Width + node.Kerf),
                        node.Y, size, node.Height, direction, nullptr);
    return makePart(node, node.Name, PartKindWaste, node.X,
                    wrap(int64_t(before.Y) + before.Height + node.Kerf), node.Width, size, direction,
                    nullptr);
}

// Takes up extra room behind the node's last piece along its own direction.
void ExtendAlong(TCutPart& node, int32_t extra) {
    // Expects a node with direction V or H, which ExtendToTrims checks before the call.
    const bool vertical = node.CutDirection == CutDirectionV;
    // The far edges before the node grows: the line of a new cut lies where the usable area ended.
    const int32_t farX = wrap(int64_t(node.X) + node.Width);
    const int32_t farY = wrap(int64_t(node.Y) + node.Height);
    const TCutInput line = vertical ? TCutInput(farX, node.Y, farX, farY, node.Level)
                                    : TCutInput(node.X, farY, farX, farY, node.Level);
    const uint8_t pieceDirection = crossDirection(node.CutDirection);
    const int32_t wasteSize = trimWaste(extra, node.Kerf);

    // A childless node that is not useful needs no cut and only grows at the end.
    if (!node.Children.empty()) {
        TCutPart& last = *node.Children.back();
        // Waste at the end simply takes in the trim. No cut is made, so no kerf is lost: 50 of
        // waste and a trim of 10 make 60.
        if (last.Kind == PartKindWaste) {
            if (vertical)
                last.Width = wrap(int64_t(last.Width) + extra);
            else
                last.Height = wrap(int64_t(last.Height) + extra);
        } else {
            // The new cut lies at the end of the last piece. A trim of 10 with kerf 4 gives waste
            // of 6; a trim no wider than the kerf still adds the cut, with a waste piece of size
            // 0.
            node.Cuts.push_back(
                std::make_shared<TCut>(vertical ? last.Width : last.Height, node.CutDirection, 0, line));
            node.Children.push_back(trimWastePiece(node, last, vertical, wasteSize));
        }
    } else if (node.Kind == PartKindUseful) {
        // A useful piece that reaches the trim becomes a strip: itself, cut
        // off the trim, and the trim's waste.
        auto cut = std::make_shared<TCut>(vertical ? node.Width : node.Height, node.CutDirection, 0, line);
        node.Cuts.push_back(cut);
        // The copy takes over size, kind, flags and texts while the node still describes the
        // piece, so the node may turn into a strip only afterwards.
        node.Children.push_back(std::make_shared<TCutPart>(
            node.Name, wrap(int64_t(node.Level) + 1), node.Kind, node.OriginX, node.OriginY, node.X, node.Y,
            node.Width, node.Height, node.Flag1, node.Flag2, node.Flag3, node.Flag4, node.Kerf,
            pieceDirection, cut, node.Text1, node.Text2, node.Text3, node.Text4));
        node.Children.push_back(trimWastePiece(node, node, vertical, wasteSize));
        node.Kind = PartKindStrip;
    }

    // Grows last, because the cut line, the copy and the waste position above all rest on the size
    // without the trim. The full trim is added, kerf included: 300 + 10 = 310, made up of 300,
    // kerf 4 and waste 6.
    if (vertical)
        node.Width = wrap(int64_t(node.Width) + extra);
    else
        node.Height = wrap(int64_t(node.Height) + extra);
}

// The right trim goes to the first V node on every path from the root, the
// bottom trim to the first H node; every node above them grows with them.
void ExtendToTrims(TCutPart& node, int32_t dx, int32_t dy) {
    // Handled before the children are visited, so that a waste piece added here also gets the
    // other trim. Setting dx to 0 keeps the nodes below from taking the same trim again.
    if (dx > 0 && node.CutDirection == CutDirectionV) {
        ExtendAlong(node, dx);
        dx = 0;
    }
    if (dy > 0 && node.CutDirection == CutDirectionH) {
        ExtendAlong(node, dy);
        dy = 0;
    }
    for (const TCutPartPtr& child : node.Children)
        ExtendToTrims(*child, dx, dy);
    // A trim still left here was handed to the children, so this node grows with them. A V root of
    // 1000 x 500 with trims of 10 and 20 became 1010 wide in ExtendAlong and becomes 520 high
    // here.
    node.Width = wrap(int64_t(node.Width) + dx);
    node.Height = wrap(int64_t(node.Height) + dy);
}

// `left` and `top` tell whether this node lies on the edge. Along the cut direction only the first
// child keeps the edge, across it they all do: in a V node with both marks, child 0 gets left and
// top, the others top alone. Children of a U node get neither.
void MarkEdges(TCutPart& node, uint8_t left, uint8_t top) {
    node.OnLeftEdge = left;
    node.OnTopEdge = top;
    for (size_t i = 0; i < node.Children.size(); ++i) {
        uint8_t childLeft = 0;
        uint8_t childTop = 0;
        if (node.CutDirection == CutDirectionV) {
            childLeft = left == 1 && i == 0;
            childTop = top == 1;
        } else if (node.CutDirection == CutDirectionH) {
            childLeft = left == 1;
            childTop = top == 1 && i == 0;
        }
        MarkEdges(*node.Children[i], childLeft, childTop);
    }
}

const char* directionSuffix(uint8_t direction) {
    switch (direction) {
    case CutDirectionV:
        return " V";
    case CutDirectionH:
        return " H";
    default:
        return " U";
    }
}

} // namespace

TCutInput::TCutInput(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind)
    : X1(x1), Y1(y1), X2(x2), Y2(y2), Kind(kind) {}

// x and y fill both position pairs: SplitBoards shifts X and Y, while the usable-area pair keeps
// the value that the finished piece needs.
TBoardInput::TBoardInput(std::string name, int32_t x, int32_t y, int32_t width, int32_t height, uint8_t kind,
                         uint8_t flag1, uint8_t flag2, uint8_t flag3, uint8_t flag4, std::string text1,
                         std::string text2, std::string text3, std::string text4)
    : Name(std::move(name)), X(x), Y(y), UsableX(x), UsableY(y), Width(width), Height(height), Kind(kind),
      Flag1(flag1), Flag2(flag2), Flag3(flag3), Flag4(flag4), Text1(std::move(text1)),
      Text2(std::move(text2)), Text3(std::move(text3)), Text4(std::move(text4)) {}

TCut::TCut(int32_t position, uint8_t direction, uint8_t flag, const TCutInput& source)
    : Position(position), Direction(direction), Flag(flag), Source(source) {}

bool TCut::Equals(const TCut& a, const TCut& b) {
    return a.Position == b.Position && a.Direction == b.Direction && a.Flag == b.Flag;
}

// Cuts, Children and the edge marks are not parameters. They start empty or 0, and Construct,
// ExtendAlong and MarkEdges fill them in later.
TCutPart::TCutPart(std::string name, int32_t level, uint8_t kind, int32_t originX, int32_t originY, int32_t x,
                   int32_t y, int32_t width, int32_t height, uint8_t flag1, uint8_t flag2, uint8_t flag3,
                   uint8_t flag4, int32_t kerf, uint8_t cutDirection, TCutPtr closingCut, std::string text1,
                   std::string text2, std::string text3, std::string text4)
    : Name(std::move(name)), OriginX(originX), OriginY(originY), X(x), Y(y), Width(width), Height(height),
      Level(level), Kind(kind), Flag1(flag1), Flag2(flag2), Flag3(flag3), Flag4(flag4),
      Text1(std::move(text1)), Text2(std::move(text2)), Text3(std::move(text3)), Text4(std::move(text4)),
      Kerf(kerf), CutDirection(cutDirection), ClosingCut(std::move(closingCut)) {}

int32_t TCutPart::CountCuts(const TCutPartPtr& node) {
    if (!node) return 0;
    // Adds up Cuts alone. A child's ClosingCut is a record that its parent already holds, so
    // counting it as well would count cuts twice.
    int64_t count = int64_t(node->Cuts.size());
    for (const TCutPartPtr& child : node->Children)
        count += CountCuts(child);
    return wrap(count);
}

bool TCutPart::SameLayout(const TCutPartPtr& a, const TCutPartPtr& b) {
    // The outer size has to be checked here because SameCuts ignores it: one cut at 300 looks the
    // same to it in a node 1000 wide and in one 800 wide.
    return a && b && a->Width == b->Width && a->Height == b->Height && SameCuts(a, b);
}

bool TCutPart::SameCuts(const TCutPartPtr& a, const TCutPartPtr& b) {
    // Two empty pointers count as the same, one empty pointer as a difference.
    if (!a || !b) return !a && !b;
    if (a->Cuts.size() != b->Cuts.size()) return false;
    for (size_t i = 0; i < a->Cuts.size(); ++i) {
        const TCutPtr& ca = a->Cuts[i];
        const TCutPtr& cb = b->Cuts[i];
        // When at least one pointer is empty, (ca || cb) is true exactly if the other is set,
        // which is a difference; two empty entries pass.
        if (!ca || !cb ? (ca || cb) : !TCut::Equals(*ca, *cb)) return false;
    }
    if (a->Children.size() != b->Children.size()) return false;
    for (size_t i = 0; i < a->Children.size(); ++i) {
        if (!SameCuts(a->Children[i], b->Children[i])) return false;
    }
    return true;
}

TCutPartPtr TCutPart::Clone(const TCutPartPtr& node) {
    if (!node) return nullptr;
    auto copy = std::make_shared<TCutPart>(
        node->Name, node->Level, node->Kind, node->OriginX, node->OriginY, node->X, node->Y, node->Width,
        node->Height, node->Flag1, node->Flag2, node->Flag3, node->Flag4, node->Kerf, node->CutDirection,
        node->ClosingCut, node->Text1, node->Text2, node->Text3, node->Text4);
    // The constructor does not take the edge marks, so they are copied by hand.
    copy->OnLeftEdge = node->OnLeftEdge;
    copy->OnTopEdge = node->OnTopEdge;
    return copy;
}

void TCutPart::Dump(const TCutPartPtr& node, std::ostream& out) {
    if (!node) return;
    const TCutPart& n = *node;
    if (n.Kind == PartKindUseful)
        out << "useful: " << n.Name << '\n';
    else if (n.Kind == PartKindWaste)
        out << "waste\n";
    else
        out << "strip\n";
    out << "level: " << n.Level << '\n';
    out << "x: " << n.X << '\n';
    out << "y: " << n.Y << '\n';
    out << "width: " << n.Width << '\n';
    out << "height: " << n.Height << '\n';
    out << "cut direction: "
        << (n.CutDirection == CutDirectionV   ? "V"
            : n.CutDirection == CutDirectionH ? "H"
                                              : "U")
        << '\n';
    out << "cut value: ";
    if (n.ClosingCut)
        out << n.ClosingCut->Position;
    else
        out << '-';
    out << '\n';
    out << "cuts:\n";
    for (const TCutPtr& cut : n.Cuts) {
        if (cut) out << "  " << cut->Position << directionSuffix(cut->Direction) << '\n';
    }
    out << "=========================\n";
    // Children follow as blocks of their own without indentation; the level line is what tells
    // their depth.
    for (const TCutPartPtr& child : n.Children)
        Dump(child, out);
}

// The usable size is worked out from the parameters, not the members, because UsableWidth and
// UsableHeight are declared, and so initialised, before the trims. A sheet 2800 wide with trims of
// 10 on both sides has 2780 usable.
TCutManager::TCutManager(int32_t sheetWidth, int32_t sheetHeight, int32_t trimLeft, int32_t trimRight,
                         int32_t trimTop, int32_t trimBottom, int32_t kerf)
    : UsableWidth(wrap(int64_t(sheetWidth) - trimLeft - trimRight)),
      UsableHeight(wrap(int64_t(sheetHeight) - trimTop - trimBottom)), TrimLeft(trimLeft),
      TrimRight(trimRight), TrimTop(trimTop), TrimBottom(trimBottom), Kerf(kerf) {}

// With a left trim of 10, sheet x 310 is stored as 300. The order of the calls matters, since
// Construct takes the front of the list as the next cut.
void TCutManager::AddCut(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t kind) {
    CutInputs.emplace_back(wrap(int64_t(x1) - TrimLeft), wrap(int64_t(y1) - TrimTop),
                           wrap(int64_t(x2) - TrimLeft), wrap(int64_t(y2) - TrimTop), kind);
}

void TCutManager::AddUseful(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height,
                            uint8_t flag1, uint8_t flag2, uint8_t flag3, uint8_t flag4,
                            const std::string& text1, const std::string& text2, const std::string& text3,
                            const std::string& text4) {
    // Only the corner is shifted; width and height are lengths, which the trims do not change.
    BoardInputs.emplace_back(name, wrap(int64_t(x) - TrimLeft), wrap(int64_t(y) - TrimTop), width, height,
                             BoardKindUseful, flag1, flag2, flag3, flag4, text1, text2, text3, text4);
}

void TCutManager::AddWaste(int32_t x, int32_t y, int32_t width, int32_t height) {
    // This name travels with the board into the tree, whereas waste that Construct finds behind a
    // last cut has an empty name.
    BoardInputs.emplace_back("waste", wrap(int64_t(x) - TrimLeft), wrap(int64_t(y) - TrimTop), width, height,
                             BoardKindWaste, 0, 0, 0, 0, std::string(), std::string(), std::string(),
                             std::string());
}

void TCutManager::Build() {
    Root.reset();
    auto root = std::make_shared<TCutPart>(
        std::string(), 0, PartKindUseful, TrimLeft, TrimTop, 0, 0, UsableWidth, UsableHeight, 0, 0, 0, 0,
        Kerf, CutDirectionU, nullptr, std::string(), std::string(), std::string(), std::string());
    // Construct uses up its lists, so it gets copies; the stored input stays whole for another
    // Build.
    Construct(*root, CutInputs, BoardInputs);
    // The root ends up at the usable size plus the right and bottom trims, for example 2780 + 10 =
    // 2790. The left and top trims stay outside it, as OriginX and OriginY.
    ExtendToTrims(*root, TrimRight, TrimBottom);
    // Has to follow the trims: an undivided root gets its children only there, and they need marks
    // too.
    MarkEdges(*root, 1, 1);
    Root = std::move(root);
}

void TCutManager::GenerateProgram(TSawProgramGenerator& generator) const {
    generator.Generate(Root, Kerf);
}

int32_t TCutManager::CutCount() const {
    return TCutPart::CountCuts(Root);
}
