#pragma once

#include <string>

namespace varko {

// A modal message box with an OK button only and no icon; returns once it is dismissed.
// A line feed in the prompt starts a new line.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string& prompt, const std::string& title) = 0;
};

// The game clock: while enabled, the game ticks every 50 ms.
class Clock {
public:
    virtual ~Clock() = default;
    virtual void setEnabled(bool enabled) = 0;
};

// Ends the program at once, with success.
class EndProgram {
public:
    virtual ~EndProgram() = default;
    virtual void end() = 0;
};

} // namespace varko
