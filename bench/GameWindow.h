#pragma once

#include "EventLoopEnd.h"
#include "Form1.h"
#include "Game.h"
#include "MessageBoxDialog.h"
#include "RandomSource.h"
#include "SystemBeep.h"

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

// The game window put together from the program's own parts, the way main.cpp does it. A
// harness may pass a subclass of Form1 that records what happens to it.
template <typename Form = varko::Form1> struct GameWindow {
    varko::FixedSeedRandom random;
    varko::SystemBeep beep;
    varko::MessageBoxDialog messageBox;
    varko::EventLoopEnd endProgram;
    varko::Game game{random, beep};
    Form form{game, messageBox, endProgram, {.contactEmail = "bench@example.org"}};

    bool showExposed() { return ::showExposed(form); }
};
