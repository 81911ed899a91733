#pragma once

// The checking front door of the engine: values are checked as they are
// added, and across fields when the instance is built. Every error names the
// offending value.

#include "EngineTypes.h"

#include <stdexcept>

namespace engine {

class InvalidInstance : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The largest length the engine accepts; areas and sums stay far from overflow.
constexpr Length kMaxLength = 10'000'000;

class InstanceBuilder {
public:
    InstanceBuilder& setKerf(Length kerf);
    InstanceBuilder& setLayout(LayoutKind kind, int stages = 3, bool trimCut = true);
    InstanceBuilder& addStock(Length width, Length height, int userId);
    InstanceBuilder& addPart(Length width, Length height, bool rotationAllowed, int userId);

    // Throws InvalidInstance when a value is out of range.
    Instance build() const;

private:
    Instance instance_;
};

} // namespace engine
