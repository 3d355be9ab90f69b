#pragma once

#include <QSize>

class QWidget;

namespace varko {

// Leaves the smallest size of a Wayland window to the compositor alone. Qt 6.4 clamps every
// size a compositor configures to the window's minimum, so a tiling compositor's smaller tile
// would show the window cut off; a window that can show itself at any size lifts Qt's minimum
// and tells the compositor `minimum` (its content, without Qt's title bar) itself. Only for a
// compositor that keeps that minimum when a floating window is dragged (sway does; weston 10
// does not, and there Qt's own minimum must stay). Returns false, and changes nothing, where
// the window has no xdg toplevel yet to tell it to.
bool leaveMinimumToCompositor(QWidget& window, QSize minimum);

} // namespace varko
