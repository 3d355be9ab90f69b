#pragma once

class QWidget;

namespace varko {

// Keeps the window's own pointer off the title bar Qt draws itself on Wayland. That title bar
// shows whatever cursor the window last had, so a pointer leaving the game's area for it would
// carry the custom pointer along: on leaving, the window's cursor becomes the arrow until the
// pointer is back over a widget, which sets its own again.
void keepPointerOffDecorations(QWidget& window);

} // namespace varko
