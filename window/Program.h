#pragma once

#include "Accessibility.h"
#include "Commands.h"
#include "Form1.h"
#include "Game.h"
#include "RandomSource.h"
#include "SystemBeep.h"
#include "WindowEdge.h"

#include <optional>
#include <utility>

namespace varko {

// The settings of the player's desktop: the built-in contact address and the decimal separator
// of the current locale.
Commands::Settings desktopSettings();

// The parts of the program a test or a measurement may replace; each left empty is the
// program's own.
struct ProgramParts {
    RandomSource* random = nullptr;
    Beep* beep = nullptr;
    WindowEdge edge{};
    std::optional<Commands::Settings> settings{};
};

// The whole program put together in one place: the rules over the random source and the beep,
// the game window over the rules, the boxes and the end at the window's edge. main.cpp, the
// tests and the measurements all build it here. The input-latency measurement names a
// subclass of Form1: only an override of its event() sees when the window has finished
// painting a frame, and building the program here keeps it the program that ships.
template <typename Form = Form1> class BasicProgram {
public:
    explicit BasicProgram(ProgramParts parts = {})
        : game_(parts.random != nullptr ? *parts.random : random_,
                parts.beep != nullptr ? *parts.beep : beep_),
          form_(game_, parts.settings ? std::move(*parts.settings) : desktopSettings(),
                std::move(parts.edge)) {}

    Game& game() { return game_; }
    Form& window() { return form_; }

private:
    AccessibleInterfaces accessible_; // first: before the window exists
    FixedSeedRandom random_;
    SystemBeep beep_;
    Game game_;
    Form form_;
};

using Program = BasicProgram<>;

} // namespace varko
