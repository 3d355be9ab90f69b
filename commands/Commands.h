#pragma once

#include "Game.h"
#include "Ports.h"

#include <string>

namespace varko {

// The four buttons of the info panel, over the game and the platform.
class Commands {
public:
    struct Settings {
        std::string contactEmail;           // the address the about text ends with
        std::string decimalSeparator = "."; // of the player's number settings
    };

    Commands(Game& game, Clock& clock, MessageBox& messageBox, EndProgram& endProgram,
             Settings settings);

    void Command1_Click(); // Exit
    void Command2_Click(); // Finish
    void Command3_Click(); // Start
    void Command4_Click(); // About

    std::string aboutText() const;

private:
    Game& game_;
    Clock& clock_;
    MessageBox& messageBox_;
    EndProgram& endProgram_;
    Settings settings_;
};

} // namespace varko
