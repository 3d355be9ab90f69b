#pragma once

#include "Commands.h"
#include "Game.h"
#include "RecordingBeep.h"

#include <cstdint>
#include <string_view>

namespace varko::fuzz {

// The game and its four buttons, loaded as the window loads it, with the buttons' effects on
// the clock and the end carried out as the window does. Every event goes through here and is
// checked afterwards against the invariants and against what that event may do; a broken rule
// prints the event and the state, then aborts.
class CheckedGame {
public:
    static constexpr float kWindowWidth = 448; // the client width the window loads with

    explicit CheckedGame(RandomSource& random);

    void press(std::int16_t button, std::int16_t shift, float x, float y);
    // A tick arrives only while the clock runs, as in the program; returns whether it did.
    bool tick();
    void start();
    void finish();
    void about();
    void exit();

    // Exit ended the program: nothing may happen afterwards.
    bool ended() const { return ended_; }
    bool clockOn() const { return clockOn_; }
    const GameState& state() const { return game_.state(); }
    long long events() const { return events_; }

private:
    // Checks the state and what the event did since `before_`, then takes a new `before_`.
    void settle(std::string_view event);
    void expect(bool holds, std::string_view rule);
    void checkFinishBox(const Effects& effects);
    // What the window does with a button's effects, as far as later events can tell.
    void carryOut(const Effects& effects);

    RecordingBeep beep_;
    Game game_;
    Commands commands_;
    bool clockOn_ = false;
    bool ended_ = false;

    GameState before_;
    long long events_ = 0;
    std::string_view failedRule_;
};

} // namespace varko::fuzz
