#pragma once

#include "Form1.h"
#include "Game.h"
#include "RecordingBeep.h"
#include "RecordingPorts.h"
#include "ScriptedRandom.h"

#include <QtTest>

// A game window after its load, shown and exposed, with scripted draws and recording fakes of
// the beep, the message box and the end of the program.
struct LoadedWindow {
    ScriptedRandom random{{0.1, 0.3, 0.5, 0.7, 0.9, 0.2, 0.4}};
    RecordingBeep beep;
    varko::Game game{random, beep};
    PortLog log;
    RecordingMessageBox messageBox{log};
    RecordingEnd endProgram{log};
    varko::Form1 form{game, messageBox, endProgram, {.contactEmail = "player@example.org"}};

    LoadedWindow() {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowExposed(&form)) {
            qFatal("the game window was never exposed");
        }
    }

    template <typename T> T* control(const char* name) {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control named %s", name);
        }
        return widget;
    }
};
