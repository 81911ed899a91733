#pragma once

#include <QMargins>

class QWidget;

// Windows open inside the part of the screen that panels and docks leave
// free, title bar and buttons included, however small the screen.
namespace ScreenFit {

// Gives a top-level window its designed size, shrunk to the available area
// of the screen it opens on (its owner's, else the primary screen) less room
// for the window frame.
void Resize(QWidget* window, int width, int height);

// The frame the window manager draws around a window, as wide as any frame
// it has drawn around a window of the program so far and at least as wide as
// a common title bar and border: before a window is first shown its own
// frame is not known.
QMargins FrameMargins(const QWidget* window);

// Sizes and places a top-level window about to be shown so that its frame
// lies inside the available area of its screen: where the program put it,
// else centred on its owner (or the active window), moved as little as it
// takes.
void Place(QWidget* window);

// From now on every top-level window of the application is placed as it is
// shown, whatever opens it; message boxes and list windows as much as the
// program's own windows. Menus, tips and maximised windows are left alone.
void PlaceEveryWindow();

} // namespace ScreenFit
