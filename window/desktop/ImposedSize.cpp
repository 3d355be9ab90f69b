#include "ImposedSize.h"

#include "WaylandPlatform.h"
#ifdef VARKO_WAYLAND_MINIMUM
#include "CompositorMinimum.h"
#endif

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace varko {

namespace {

int originOnAxis(int surface, int field) {
    return surface > field ? (surface - field) / 2 : 0;
}

int scaled(int length, qreal scale) {
    return qRound(length * scale);
}

// A tiling compositor (sway) floats a window at its own size when its minimum and maximum agree
// as it first maps it: the maximum is lifted only once the first frame has gone out with them.
class MaximumLiftedAfterFirstFrame : public QObject {
public:
    explicit MaximumLiftedAfterFirstFrame(QWidget& window) : QObject(&window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            // The frame is committed right after its paint event.
            QTimer::singleShot(0, this, [this] {
                letWindowSystemImposeSize(window_);
#ifdef VARKO_WAYLAND_MINIMUM
                // The window shows itself whole at any size: there a tile smaller than the
                // minimum is shown shrunk, not cut, and drags of a floating window still stop
                // at the minimum. Elsewhere Qt's own minimum is what stops a drag.
                if (onTilingCompositor()) {
                    leaveMinimumToCompositor(window_, window_.minimumSize());
                }
#endif
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

FieldPlacement placeField(QSize surface, QSize field) {
    const qreal scale = std::min(
        {1.0, qreal(surface.width()) / field.width(), qreal(surface.height()) / field.height()});
    const QSize shown = scale < 1 ? scaledRect(QRect(QPoint(), field), scale).size() : field;
    const QPoint origin(originOnAxis(surface.width(), shown.width()),
                        originOnAxis(surface.height(), shown.height()));
    return {QRect(origin, shown), scale};
}

QRect scaledRect(QRect atOwnSize, qreal scale) {
    const QPoint topLeft(scaled(atOwnSize.x(), scale), scaled(atOwnSize.y(), scale));
    const QPoint end(scaled(atOwnSize.x() + atOwnSize.width(), scale),
                     scaled(atOwnSize.y() + atOwnSize.height(), scale));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

void requestFixedSize(QWidget& window, QSize size) {
    window.setFixedSize(size);
    if (onWayland()) {
        window.installEventFilter(new MaximumLiftedAfterFirstFrame(window));
    }
}

void letWindowSystemImposeSize(QWidget& window) {
    if (!onWayland()) { // only there the compositor decides
        return;
    }
    // The minimum stays: no drag of a corner may hide part of what the window holds.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace varko
