#include "Commands.h"

namespace varko {

namespace {

std::string aboutText(const std::string& contactEmail) {
    return "This game is written by Orvalle\n"
           "I wrote this one in sem 2 in college\n"
           "Please tell your friends about this if you like it\n"
           "Contact me on : " +
           contactEmail;
}

} // namespace

// The clock keeps running behind both boxes, as it does behind any modal box.
Effects Commands::Command4_Click() const {
    return {.boxes = {{aboutText(settings_.contactEmail), "About"}}};
}

Effects Commands::Command1_Click() const {
    Effects effects = Command4_Click();
    effects.boxes.push_back({"See you again !", "Bye bye"});
    effects.endProgram = true;
    return effects;
}

} // namespace varko
