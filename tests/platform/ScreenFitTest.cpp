#include "ScreenFit.h"

#include <QDialog>
#include <QScreen>
#include <gtest/gtest.h>

TEST(ScreenFit, AWindowTakesItsSizeWhereItFitsAndIsShrunkWithRoomForItsFrameWhereNot) {
    QWidget owner;
    QDialog window(&owner);
    const QRect available = window.screen()->availableGeometry();
    ScreenFit::Resize(&window, 300, 200);
    EXPECT_EQ(window.size(), QSize(300, 200));
    ScreenFit::Resize(&window, available.width() + 100, available.height() + 100);
    EXPECT_LE(window.width(), available.width());
    // The title bar stays on screen too.
    EXPECT_LT(window.height(), available.height() - 16);
}
