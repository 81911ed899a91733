/*
 * Gathers the kerf, layout, stock and parts of one instance and throws InvalidInstance on a bad
 * value before storing it, so a refused call leaves the builder as it was. Setters overwrite and
 * adders append, in whatever order, each returning the builder for chaining. The number of pieces
 * is checked only in build.
 */
#include "InstanceBuilder.h"

#include <string>

namespace engine {

namespace {

// Accepts 1 up to and including kMaxLength; what is the message prefix that tells which piece is
// meant.
void checkLength(const std::string& what, const char* name, Length value) {
    if (value <= 0)
        throw InvalidInstance(what + ": " + name + " " + std::to_string(value) + " is not positive");
    if (value > kMaxLength)
        throw InvalidInstance(what + ": " + name + " " + std::to_string(value) + " exceeds " +
                              std::to_string(kMaxLength));
}

} // namespace

InstanceBuilder& InstanceBuilder::setKerf(Length kerf) {
    // Zero passes here, unlike in checkLength.
    if (kerf < 0 || kerf > kMaxLength)
        throw InvalidInstance("kerf " + std::to_string(kerf) + " is out of range 0.." +
                              std::to_string(kMaxLength));
    instance_.kerf = kerf;
    return *this;
}

InstanceBuilder& InstanceBuilder::setLayout(LayoutKind kind, int stages, bool trimCut) {
    // For Mixed, stages goes unchecked but is still stored, so such an instance may carry a number
    // other than 2 or 3.
    if (kind != LayoutKind::Mixed && stages != 2 && stages != 3)
        throw InvalidInstance("strip layout stages " + std::to_string(stages) + " is neither 2 nor 3");
    instance_.kind = kind;
    instance_.stages = stages;
    instance_.trimCut = trimCut;
    return *this;
}

InstanceBuilder& InstanceBuilder::addStock(Length width, Length height, int userId) {
    // The size before the append is the index the piece is about to get, counted from zero: a bad
    // third piece is reported as stock piece 2.
    const std::string what =
        "stock piece " + std::to_string(instance_.stock.size()) + " (user id " + std::to_string(userId) + ")";
    checkLength(what, "width", width);
    checkLength(what, "height", height);
    instance_.stock.push_back({width, height, userId});
    return *this;
}

InstanceBuilder& InstanceBuilder::addPart(Length width, Length height, bool rotationAllowed, int userId) {
    const std::string what =
        "part " + std::to_string(instance_.parts.size()) + " (user id " + std::to_string(userId) + ")";
    checkLength(what, "width", width);
    checkLength(what, "height", height);
    instance_.parts.push_back({width, height, rotationAllowed, userId});
    return *this;
}

// Returns a copy, so the builder can be added to and built again. Empty stock or parts pass.
Instance InstanceBuilder::build() const {
    // Sums of areas must stay within 64 bits: at most 10^14 per piece.
    constexpr std::size_t maxPieces = 100'000;
    if (instance_.parts.size() > maxPieces)
        throw InvalidInstance("number of parts " + std::to_string(instance_.parts.size()) + " exceeds " +
                              std::to_string(maxPieces));
    if (instance_.stock.size() > maxPieces)
        throw InvalidInstance("number of stock pieces " + std::to_string(instance_.stock.size()) +
                              " exceeds " + std::to_string(maxPieces));
    return instance_;
}

} // namespace engine
