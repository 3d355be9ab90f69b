#pragma once

#include "Program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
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

// The whole program as main.cpp builds it. A harness may name a subclass of Form1 that records
// what happens to the window.
template <typename Form = varko::Form1> struct GameWindow {
    varko::BasicProgram<Form> program;
    varko::Game& game = program.game();
    Form& form = program.window();

    bool showExposed() { return ::showExposed(form); }
};
