#include "ScreenFit.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace ScreenFit {

namespace {

QScreen* screenOf(const QWidget* window) {
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen* screen = owner->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame is drawn by the window manager and not yet known before the
// window is shown: a title bar and thin borders are kept free.
QSize frameRoom(const QWidget* window) {
    const int titleBar = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    return {8, titleBar + 8};
}

// The area a window's contents may take on its screen.
QRect contentArea(const QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return {};
    const QRect available = screen->availableGeometry();
    const QSize room = frameRoom(window);
    return available.adjusted(room.width() / 2, room.height() - room.width() / 2, -room.width() / 2,
                              -room.width() / 2);
}

} // namespace

void Resize(QWidget* window, int width, int height) {
    const QRect area = contentArea(window);
    if (area.isEmpty()) {
        window->resize(width, height);
        return;
    }
    window->resize(std::min(width, area.width()), std::min(height, area.height()));
}

} // namespace ScreenFit
