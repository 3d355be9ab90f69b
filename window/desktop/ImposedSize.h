#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace varko {

// Up to this many pixels short of the field on each axis, the field keeps its own size.
constexpr int kCropInsteadOfScaling = 4;

// Where a field of fixed size stands in the surface the window system gave its window, and at
// what scale: at its own size in the middle of a larger surface; on a surface smaller on either
// axis, shrunk just enough to be whole, and centred on the other axis. Only a few pixels short
// (kCropInsteadOfScaling), it keeps its own size in the middle, its pictures crisp, and its
// outermost pixels fall outside the surface.
struct FieldPlacement {
    QRect rect;
    qreal scale = 1;
};
FieldPlacement placeField(QSize surface, QSize field);

// A rectangle laid out at the field's own size, shown at `scale`: its edges are rounded, not
// its size, so that rectangles side by side stay side by side.
QRect scaledRect(QRect atOwnSize, qreal scale);

// Asks the window system for a window of exactly `size`, and lets a Wayland compositor impose
// any other. X11 window managers honour the fixed size or impose theirs without an error, so
// there it stays fixed, unless it would not fit the screen's work area with its frame: then the
// window opens maximized instead, fitted to the work area, with no fixed size. A Wayland
// compositor configures the size a maximized, fullscreen, tiled or kiosk window must take, and
// Qt 6.4 would clamp it to the window's limits and commit a geometry the compositor rejects as
// a protocol error: there the window has no limits, except for its first frame where the
// compositor left the size to it (a tiling compositor then sees a fixed size and floats the
// window), and shows itself whole at whatever size it is given. On an output too small for the
// window with its frame, it opens maximized, sized by the compositor to the room there is.
void requestFixedSize(QWidget& window, QSize size);

// The same for a window that sizes itself, such as a message box: lifts the maximum it has
// set, where the window system may impose a larger size; its minimum stays. Call it after the
// window fixed its own size.
void letWindowSystemImposeSize(QWidget& window);

} // namespace varko
