#pragma once

#include <string>
#include <vector>

namespace varko {

// What a button asks the window to do once it has decided, carried out in this order: the
// clock, then the boxes one after the other, then the end of the program.
struct Effects {
    enum class Clock { Unchanged, On, Off };

    // A modal box with an OK button only and no icon; a line feed in the prompt starts a new line.
    struct Box {
        std::string prompt;
        std::string title;
        bool operator==(const Box&) const = default;
    };

    Clock clock = Clock::Unchanged;
    std::vector<Box> boxes{};
    bool endProgram = false; // at once and with success, after the last box is dismissed

    // Whether the clock runs once these effects are carried out.
    bool clockRuns(bool runningBefore) const {
        return clock == Clock::Unchanged ? runningBefore : clock == Clock::On;
    }

    bool operator==(const Effects&) const = default;
};

} // namespace varko
