#pragma once

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <cmath>

// What the window tests read of the window's pixels and how they press it.

// The play area's grey, and what a transparent part of a picture shows over it.
inline const QColor kGrey(128, 128, 128);

// A mouse press at widget point `at`, delivered as the window system would.
inline void press(QWidget* widget, QPointF at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                      modifiers);
    QApplication::sendEvent(widget, &event);
}

// The window as it stands on the screen: only what it has painted since, never a fresh paint.
inline QImage onScreen(QWidget& form) {
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a widget paints now, in device pixels, read at its own coordinates at any device pixel
// ratio (`scale` maps logical pixels onto the image).
struct Painted {
    QImage image;
    qreal scale;

    explicit Painted(QWidget& widget)
        : image(widget.grab().toImage().convertToFormat(QImage::Format_RGB32)),
          scale(widget.devicePixelRatioF()) {}

    // The device pixel at the middle of logical pixel (x, y).
    QColor at(qreal x, qreal y) const {
        return image.pixelColor(int(std::floor((x + 0.5) * scale)),
                                int(std::floor((y + 0.5) * scale)));
    }
    QColor at(QPoint point) const { return at(point.x(), point.y()); }
};
