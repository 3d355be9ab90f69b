#pragma once

#include "Program.h"
#include "RecordingBeep.h"
#include "RecordingEdge.h"
#include "ScriptedRandom.h"

#include <QtTest>

// The program as main.cpp builds it, with scripted draws, a counting beep and recorded boxes and
// end, its window shown and exposed after the load.
struct LoadedWindow {
    ScriptedRandom random{{0.1, 0.3, 0.5, 0.7, 0.9, 0.2, 0.4}};
    RecordingBeep beep;
    RecordingEdge log;
    varko::Program program{
        {.random = &random,
         .beep = &beep,
         .edge = log.edge(),
         .settings = varko::Commands::Settings{.contactEmail = "player@example.org"}}};
    varko::Game& game = program.game();
    varko::Form1& form = program.window();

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
