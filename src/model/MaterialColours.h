#pragma once

#include <QString>

#include <map>

// Orders texts as the single-byte file texts order: by the code page bytes.
struct AnsiStringLess {
    bool operator()(const QString& a, const QString& b) const;
};

// Edge-band kind name -> drawing style code 0..15 (line style code / 4, mark
// kind code % 4). Filled by the part drawings as kinds are first drawn and
// kept for the whole run, so a kind looks the same on every layout and in the
// legend of the report.
using TMaterialColours = std::map<QString, int, AnsiStringLess>;
extern TMaterialColours MaterialColours;
