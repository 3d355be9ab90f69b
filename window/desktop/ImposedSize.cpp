#include "ImposedSize.h"

#include "WaylandPlatform.h"

#include <QWidget>

namespace varko {

namespace {

int originOnAxis(int surface, int field) {
    return surface > field ? (surface - field) / 2 : 0;
}

} // namespace

QPoint fieldOrigin(QSize surface, QSize field) {
    return {originOnAxis(surface.width(), field.width()),
            originOnAxis(surface.height(), field.height())};
}

void requestFixedSize(QWidget& window, QSize size) {
    window.setFixedSize(size);
    letWindowSystemImposeSize(window);
}

void letWindowSystemImposeSize(QWidget& window) {
    if (!onWayland()) { // only there the compositor decides
        return;
    }
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace varko
