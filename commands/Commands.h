#pragma once

#include "Effects.h"
#include "Game.h"

#include <string>

namespace varko {

// The four buttons of the info panel. Each decides over the game and returns what the window
// must carry out; none of them calls back into the window.
class Commands {
public:
    struct Settings {
        std::string contactEmail;           // the address the about text ends with
        std::string decimalSeparator = "."; // of the player's number settings
    };

    Commands(Game& game, Settings settings);

    [[nodiscard]] Effects Command1_Click() const; // Exit
    [[nodiscard]] Effects Command2_Click();       // Finish
    [[nodiscard]] Effects Command3_Click() const; // Start
    [[nodiscard]] Effects Command4_Click() const; // About

private:
    Game& game_;
    Settings settings_;
};

} // namespace varko
