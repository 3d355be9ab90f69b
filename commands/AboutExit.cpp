#include "Commands.h"

namespace varko {

std::string Commands::aboutText() const {
    return "This game is written by Orvalle\n"
           "I wrote this one in sem 2 in college\n"
           "Please tell your friends about this if you like it\n"
           "Contact me on : " +
           settings_.contactEmail;
}

void Commands::Command4_Click() {
    messageBox_.show(aboutText(), "About");
}

void Commands::Command1_Click() {
    Command4_Click();
    messageBox_.show("See you again !", "Bye bye");
    endProgram_.end();
}

} // namespace varko
