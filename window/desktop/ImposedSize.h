#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace varko {

// Where a field of fixed size stands in the surface the window system gave its window, and at
// what scale: at its own size in the middle of a larger surface; on a surface smaller on either
// axis, shrunk just enough to be whole, and centred on the other axis.
struct FieldPlacement {
    QRect rect;
    qreal scale = 1;
};
FieldPlacement placeField(QSize surface, QSize field);

// A rectangle laid out at the field's own size, shown at `scale`: its edges are rounded, not
// its size, so that rectangles side by side stay side by side.
QRect scaledRect(QRect atOwnSize, qreal scale);

// Asks the window system for a window of exactly `size`, and lets it impose a larger size
// anyway. Wayland compositors configure maximized and fullscreen windows with a size the client
// must take; Qt 6.4 would clamp it to a fixed window's maximum and commit a geometry the
// compositor rejects as a protocol error. There the maximum is lifted once the first frame is
// out (a tiling compositor has then seen a fixed size and floats the window), and the window
// shows its field at the size it asked for inside the larger surface. The minimum stays, so
// that no drag makes the window smaller than what it holds; a tiling compositor is told it
// instead, so that a smaller tile reaches the window, which shows itself shrunk. X11 window
// managers honour the fixed size or impose theirs without an error, so there it stays fixed.
void requestFixedSize(QWidget& window, QSize size);

// The same for a window that sizes itself, such as a message box: lifts the maximum it has
// set, where the window system may impose a larger size. Call it after the window fixed its
// own size.
void letWindowSystemImposeSize(QWidget& window);

} // namespace varko
