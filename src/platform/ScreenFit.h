#pragma once

class QWidget;

// Windows open inside the part of the screen that panels and docks leave
// free, title bar and buttons included, however small the screen.
namespace ScreenFit {

// Gives a top-level window its designed size, shrunk to the available area
// of the screen it opens on (its owner's, else the primary screen) less room
// for the window frame.
void Resize(QWidget* window, int width, int height);

} // namespace ScreenFit
