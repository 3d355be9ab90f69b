#pragma once

class QWidget;

namespace varko {

// Windows only: under Wine the frame of `window` opens where the window was moved to. Windows
// 10 draws an invisible border left and right of a window, and Qt puts a framed window that
// far left of the place it is given, so that the frame one sees lands there. Wine draws no
// such border, and the window opened that far left of its place: there it is put back, before
// it is on the screen.
void keepFrameInPlace(QWidget& window);

} // namespace varko
