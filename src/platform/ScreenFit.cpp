#include "ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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

// Windows that the window manager frames: not menus, tips or splash screens.
bool isFramed(const QWidget* window) {
    if (!window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

// The frame is drawn by the window manager and known only once a window has
// been shown: a title bar of two lines of text and a border of a common
// window manager are kept free until then.
QMargins assumedFrame(const QWidget* window) {
    constexpr int border = 8;
    const int titleBar = std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                                  2 * window->fontMetrics().height());
    return {border, titleBar + border, border, border};
}

QMargins frameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

QMargins widest(const QMargins& a, const QMargins& b) {
    return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::max(a.right(), b.right()),
            std::max(a.bottom(), b.bottom())};
}

// Where a window's client area may lie on its screen, its frame around it.
QRect clientArea(const QWidget* window) {
    const QScreen* screen = screenOf(window);
    if (!screen) return {};
    return screen->availableGeometry().marginsRemoved(FrameMargins(window));
}

// The point a window is centred on: its owner, else the active window, else
// the middle of the area.
QPoint centreFor(const QWidget* window, const QRect& area) {
    const QWidget* owner =
        window->parentWidget() ? window->parentWidget()->window() : QApplication::activeWindow();
    if (owner && owner != window && owner->isVisible()) return owner->geometry().center();
    return area.center();
}

// Set on a window whose position this fitting chose, until it is on the
// screen: the position is then no longer the program's choice.
constexpr char placedProperty[] = "ScreenFitPlaced";

// Places every framed window as it is shown, after its own code has sized it
// and before the window system maps it.
class Placer : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::ShowToParent) || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (type == QEvent::ShowToParent) {
            if (window->property(placedProperty).toBool()) {
                // The next showing is centred again, as a dialog is.
                window->setAttribute(Qt::WA_Moved, false);
                window->setProperty(placedProperty, QVariant());
            }
            return false;
        }
        if (event->spontaneous() || !isFramed(window) || window->testAttribute(Qt::WA_DontShowOnScreen) ||
            (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
            return false;
        const bool chosenByProgram = window->testAttribute(Qt::WA_Moved);
        Place(window);
        // The move marks the window as placed, which keeps a dialog from
        // centring itself over the placement, frame unaccounted.
        if (!chosenByProgram) window->setProperty(placedProperty, true);
        return false;
    }
};

} // namespace

QMargins FrameMargins(const QWidget* window) {
    QMargins margins = widest(assumedFrame(window), frameOf(window));
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && isFramed(other))
            margins = widest(margins, frameOf(other));
    return margins;
}

void Resize(QWidget* window, int width, int height) {
    const QRect area = clientArea(window);
    if (area.isEmpty()) {
        window->resize(width, height);
        return;
    }
    window->resize(std::min(width, area.width()), std::min(height, area.height()));
}

void Place(QWidget* window) {
    const QRect area = clientArea(window);
    if (area.isEmpty()) return;
    QRect client = window->geometry();
    client.setSize(client.size().boundedTo(area.size()).expandedTo(window->minimumSize()));
    if (!window->testAttribute(Qt::WA_Moved)) client.moveCenter(centreFor(window, area));
    // The far edges first: a window larger than the screen keeps its title
    // bar and its left edge on it.
    if (client.right() > area.right()) client.moveRight(area.right());
    if (client.bottom() > area.bottom()) client.moveBottom(area.bottom());
    if (client.left() < area.left()) client.moveLeft(area.left());
    if (client.top() < area.top()) client.moveTop(area.top());
    // The client area is placed, the frame around it; a window that keeps its
    // size is still sized to its contents at its next showing.
    const bool resized = window->testAttribute(Qt::WA_Resized) || client.size() != window->size();
    window->setGeometry(client);
    window->setAttribute(Qt::WA_Resized, resized);
}

void PlaceEveryWindow() {
    // One for the application object, which owns it.
    static QPointer<Placer> placer;
    if (placer || !QCoreApplication::instance()) return;
    placer = new Placer;
    placer->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(placer);
}

} // namespace ScreenFit
