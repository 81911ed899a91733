#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// The main window's view settings are stored as one binary value of
// little-endian words: for each of four lists a column count and that many
// widths, then the window's left, top, width and height.
struct TStoredPlacement {
    // Each is missing when the block ends before it.
    std::optional<int32_t> Left;
    std::optional<int32_t> Top;
    std::optional<int32_t> Width;
    std::optional<int32_t> Height;
};

// The rectangle the block holds. The widths are stepped over; a count that
// is negative or runs past the block means the value is damaged: nullopt.
std::optional<TStoredPlacement> ReadStoredPlacement(const QByteArray& block);
