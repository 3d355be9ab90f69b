#pragma once

#include "Commands.h"
#include "Form1.h"
#include "Game.h"
#include "RandomSource.h"
#include "WindowEdge.h"

#include <memory>
#include <optional>

namespace varko {

// The settings of the player's desktop: the built-in contact address and the decimal separator
// of the current locale.
Commands::Settings desktopSettings();

// The parts of the program a test or a measurement may replace; each left empty is the
// program's own (the platform's beep, boxes and end).
struct ProgramParts {
    RandomSource* random = nullptr;
    Beep* beep = nullptr;
    WindowEdge edge{};
    std::optional<Commands::Settings> settings{};
};

// The whole program put together in one place: the rules over the random source and the beep,
// the game window over the rules, the boxes and the end at the window's edge. main.cpp, the
// tests and the measurements all build it here.
class Program {
public:
    explicit Program(ProgramParts parts = {});

    Game& game() { return game_; }
    Form1& window() { return form_; }

private:
    FixedSeedRandom random_;
    std::unique_ptr<Beep> beep_; // the platform's, unless the parts bring one
    Game game_;
    Form1 form_;
};

} // namespace varko
