#include "ScreenFit.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace {

// The window's frame as the window manager draws it.
QRect frameOf(const QWidget& window) {
    return window.geometry().marginsAdded(ScreenFit::FrameMargins(&window));
}

std::string describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

} // namespace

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

// Before any window is shown a title bar of two lines of text is assumed;
// once the window system has framed a window, its frame counts when wider.
TEST(ScreenFit, TheFrameIsAtLeastATitleBarAndAtLeastWhatTheWindowSystemDrew) {
    QWidget window;
    const QMargins assumed = ScreenFit::FrameMargins(&window);
    EXPECT_GE(assumed.top(), 2 * window.fontMetrics().height());
    EXPECT_GT(assumed.left(), 0);
    EXPECT_GT(assumed.bottom(), 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QMargins drawn(window.geometry().left() - window.frameGeometry().left(),
                         window.geometry().top() - window.frameGeometry().top(),
                         window.frameGeometry().right() - window.geometry().right(),
                         window.frameGeometry().bottom() - window.geometry().bottom());
    const QMargins known = ScreenFit::FrameMargins(&window);
    EXPECT_GE(known.top(), drawn.top());
    EXPECT_GE(known.left(), drawn.left());
    EXPECT_GE(known.right(), drawn.right());
    EXPECT_GE(known.bottom(), drawn.bottom());
}

// However a window is sized and wherever the program puts it, it opens with
// its whole frame on the screen: a dialog as tall as the screen, which its
// centring would put under the top edge, is shrunk and comes down; one the
// program put partly off the screen comes back just enough; one that fits
// stays where it was put.
TEST(ScreenFit, EveryShownWindowOpensWithItsFrameOnTheScreen) {
    ScreenFit::PlaceEveryWindow();
    QWidget owner;
    owner.resize(500, 400);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect available = owner.screen()->availableGeometry();
    struct Case {
        const char* name;
        QSize size;
        std::optional<QPoint> at;
        bool staysWherePut;
    };
    const Case cases[] = {
        {"tall dialog", QSize(400, available.height()), std::nullopt, false},
        {"wide and tall", available.size() + QSize(200, 200), std::nullopt, false},
        {"put at the top", QSize(300, 200), available.topLeft(), false},
        {"put past the corner", QSize(300, 200), available.bottomRight() - QPoint(100, 50), false},
        {"put where it fits", QSize(300, 200), available.center(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog window(&owner);
        if (c.at)
            window.setGeometry(QRect(*c.at, c.size));
        else
            window.resize(c.size);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(available.contains(frameOf(window)))
            << describe(frameOf(window)) << " on " << describe(available);
        if (c.staysWherePut) {
            EXPECT_EQ(window.geometry().topLeft(), *c.at);
        }
    }
}

// A dialog shown again is centred on its owner again, as a dialog is, not
// left where the fitting put it the first time.
TEST(ScreenFit, ADialogShownAgainIsCentredAgain) {
    ScreenFit::PlaceEveryWindow();
    QWidget owner;
    owner.setGeometry(QRect(QPoint(60, 80), QSize(300, 240)));
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    QDialog window(&owner);
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry().center(), owner.geometry().center());
    window.hide();
    owner.move(owner.pos() + QPoint(50, 40));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry().center(), owner.geometry().center());
}
