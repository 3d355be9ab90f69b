#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

// Shows a window and returns once it can be painted, or false after about 5 s.
inline bool showExposed(QWidget& widget) {
    widget.show();
    QElapsedTimer waited;
    waited.start();
    while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    return true;
}
