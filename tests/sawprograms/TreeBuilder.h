#pragma once

// Cut trees written out node by node, as a drawing gives them: every node
// with its size, kind, cut direction and the closing cut that ends it.

#include "Tcutmanager.h"

#include <string>

namespace trees {

struct TNode {
    std::string name;
    uint8_t kind = PartKindStrip;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t direction = CutDirectionU;
    // The closing cut's position; 0 for none.
    int32_t closing = 0;
};

// A node of the given tree level, origin (ox, oy) and kerf 4. A closing cut
// runs across the parent's direction, which is the cross of the node's own.
inline TCutPartPtr make(const TNode& n, int32_t level, int32_t ox, int32_t oy) {
    TCutPtr cut;
    if (n.closing > 0) {
        const uint8_t across = n.direction == CutDirectionH ? CutDirectionV : CutDirectionH;
        cut = std::make_shared<TCut>(n.closing, across, 0, TCutInput());
    }
    return std::make_shared<TCutPart>(n.name, level, n.kind, ox, oy, n.x, n.y, n.width, n.height, 0, 0, 0, 0,
                                      4, n.direction, cut, "", "", "", "");
}

// Appends child to parent, with the child's closing cut in the parent's cuts.
inline TCutPartPtr add(const TCutPartPtr& parent, const TCutPartPtr& child) {
    parent->Children.push_back(child);
    if (child->ClosingCut) parent->Cuts.push_back(child->ClosingCut);
    return child;
}

inline TCutPartPtr useful(const std::string& name, int32_t x, int32_t y, int32_t width, int32_t height,
                          uint8_t direction, int32_t closing, int32_t level, int32_t ox = 0, int32_t oy = 0) {
    return make({name, PartKindUseful, x, y, width, height, direction, closing}, level, ox, oy);
}

inline TCutPartPtr waste(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t direction,
                         int32_t closing, int32_t level, int32_t ox = 0, int32_t oy = 0) {
    return make({"", PartKindWaste, x, y, width, height, direction, closing}, level, ox, oy);
}

inline TCutPartPtr strip(int32_t x, int32_t y, int32_t width, int32_t height, uint8_t direction,
                         int32_t closing, int32_t level, int32_t ox = 0, int32_t oy = 0) {
    return make({"", PartKindStrip, x, y, width, height, direction, closing}, level, ox, oy);
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

} // namespace trees
