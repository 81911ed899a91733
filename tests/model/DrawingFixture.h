#pragma once

#include "MaterialColours.h"
#include "PartTexts.h"
#include "RecordingCanvas.h"

#include <gtest/gtest.h>

// Drawing tests start with no edge-band kinds seen and with the captions of
// the dimension lines that the language file gives.
class DrawingTest : public ::testing::Test {
protected:
    static QString captions(int number) {
        switch (number) {
        case 453:
            return QStringLiteral("Szerokość");
        case 454:
            return QStringLiteral("Długość");
        default:
            return {};
        }
    }
    void SetUp() override {
        MaterialColours.clear();
        PartTexts::setLookup(&captions);
    }
    void TearDown() override {
        MaterialColours.clear();
        PartTexts::setLookup(nullptr);
    }
    RecordingCanvas canvas;
};
