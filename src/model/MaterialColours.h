#pragma once

#include "Class_formatki.h"

#include <QString>

#include <map>

// Edge-band kind name -> drawing style code 0..15 (line style code / 4, mark
// kind code % 4). Filled by the part drawings as kinds are first drawn and
// kept for the whole run, so a kind looks the same on every layout and in the
// legend of the report.
using TMaterialColours = std::map<QString, int, AnsiLess>;
extern TMaterialColours MaterialColours;
