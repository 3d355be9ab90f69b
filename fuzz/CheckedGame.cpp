/*
 * Drives a game and its button commands without a window and checks the rules after every event.
 * Each event method makes its call, compares the new state with before_, the state left by the
 * previous event, and notes a broken rule through expect. It then ends in settle, which adds the
 * general checks, aborts on a violation and otherwise makes the new state the next baseline.
 * Comparisons with before_ therefore have to come ahead of settle. Effects are only tracked as two
 * flags, clock on and program ended; boxes are inspected, not shown.
 */
#include "CheckedGame.h"

#include "Conversions.h"
#include "Invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace varko::fuzz {

namespace {

// Both must match the sentence Command2_Click builds, character for character, since
// checkFinishBox cuts the number out between them.
const std::string kRatingPrefix = "Your skill is :";
const std::string kRatingSuffix = " %";

int visibleCount(const std::vector<ImageElement>& array) {
    return static_cast<int>(
        std::count_if(array.begin(), array.end(), [](const ImageElement& e) { return e.Visible; }));
}

[[noreturn]] void abortWith(std::string_view event, const Violations& violations,
                            const GameState& state) {
    // A string_view need not end in a null, so its length goes along as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "invariant broken after %.*s:\n", static_cast<int>(event.size()),
                 event.data());
    for (const std::string& violation : violations) {
        std::fprintf(stderr, "  %s\n", violation.c_str());
    }
    std::fprintf(stderr, "BulletCount %d, S1Width %g, GaugeWidth %d, Shots %lld, Score %lld\n",
                 state.BulletCount, static_cast<double>(state.S1Width), state.GaugeWidth,
                 static_cast<long long>(state.Shots), static_cast<long long>(state.Score));
    for (const auto* array : {&state.Target, &state.bullet, &state.Boom}) {
        for (const ImageElement& element : *array) {
            std::fprintf(stderr, "  %s\n", describe(element).c_str());
        }
    }
    std::abort();
}

} // namespace

CheckedGame::CheckedGame(RandomSource& random)
    : game_(random, beep_), commands_(game_, {.contactEmail = "x@y.z"}) {
    game_.Form_Load(kWindowWidth);
    // The baseline is the loaded state itself, so the first settle sees no step, only the state
    // checks.
    before_ = game_.state();
    settle("the load");
}

// Keeps the first broken rule of an event and drops later ones. Nothing aborts until settle, so
// the report can also list what the state checks found.
void CheckedGame::expect(bool holds, std::string_view rule) {
    if (!holds && failedRule_.empty()) {
        failedRule_ = rule;
    }
}

void CheckedGame::settle(std::string_view event) {
    ++events_;
    const GameState& state = game_.state();
    Violations violations = checkState(state);
    for (std::string& step : checkStep(before_, state)) {
        violations.push_back(std::move(step));
    }
    // Both counts run over the whole game, so a missing or extra beep shows at the event that
    // caused it.
    expect(beep_.count == state.Score, "every hit beeps once, and nothing else beeps");
    if (!failedRule_.empty()) {
        violations.emplace_back(failedRule_);
    }
    if (!violations.empty()) {
        abortWith(event, violations, state);
    }
    before_ = state; // reuses the vectors' storage: no allocation per event
}

void CheckedGame::carryOut(const Effects& effects) {
    clockOn_ = effects.clockRuns(clockOn_);
    // Stays set once an exit has ended the program, so start, finish or about called after exit
    // breaks its own rule.
    ended_ = ended_ || effects.endProgram;
}

void CheckedGame::press(std::int16_t button, std::int16_t shift, float x, float y) {
    game_.Form_MouseDown(button, shift, x, y);
    const GameState& state = game_.state();
    // The shot is expected whatever the button, shift or position. With three in flight the count
    // must become four; with four the whole state must stay equal.
    if (before_.BulletCount < kMaxInFlight) {
        expect(state.Shots == before_.Shots + 1 && state.BulletCount == before_.BulletCount + 1,
               "a press with a bullet left fires it");
        int fired = 0;
        for (std::size_t i = 0; i < state.bullet.size(); ++i) {
            const ImageElement& bullet = state.bullet[i];
            if (bullet.Visible && !before_.bullet[i].Visible) {
                ++fired;
                expect(bullet.Tag == -1 && bullet.Width == 32,
                       "a fired bullet starts at age -1, 32 pixels wide");
            }
        }
        expect(fired == 1, "a press fires exactly one bullet");
    } else {
        expect(state == before_, "a press with four in flight changes nothing");
    }
    settle("a press");
}

bool CheckedGame::tick() {
    // With the clock off no tick can arrive: the game is left alone and no event is counted.
    if (!clockOn_) {
        return false;
    }
    game_.TimerShot_Timer();
    const GameState& state = game_.state();
    // Explosions of the tick before must be gone by now: a score going from 5 to 7 leaves exactly
    // two visible, and a tick without hits none.
    expect(visibleCount(state.Boom) == state.Score - before_.Score,
           "a tick shows one explosion per hit it scored");
    settle("a tick");
    return true;
}

void CheckedGame::start() {
    const Effects effects = commands_.Command3_Click();
    carryOut(effects);
    expect(clockOn_ && effects.boxes.empty() && !ended_, "Start runs the clock and nothing else");
    expect(game_.state() == before_, "Start changes nothing in the game");
    settle("Start");
}

void CheckedGame::finish() {
    const Effects effects = commands_.Command2_Click();
    carryOut(effects);
    const GameState& state = game_.state();
    expect(!clockOn_ && !ended_, "Finish stops the clock");
    expect(visibleCount(state.Target) == 0 && visibleCount(state.bullet) == 0,
           "Finish hides every target and bullet");
    expect(state.BulletCount == 0 && state.S1Width == static_cast<float>(state.GaugeWidth),
           "Finish gives all ammunition back");
    expect(state.Shots == before_.Shots && state.Score == before_.Score,
           "Finish keeps the counters");
    // Has to run before settle, which is what acts on a rule broken in here.
    checkFinishBox(effects);
    settle("Finish");
}

void CheckedGame::checkFinishBox(const Effects& effects) {
    const bool oneBox = effects.boxes.size() == 1 && effects.boxes[0].title == "Good luck";
    expect(oneBox, "Finish shows one box titled Good luck");
    if (!oneBox) {
        return;
    }
    const GameState& state = game_.state();
    const std::string& prompt = effects.boxes[0].prompt;
    if (state.Shots == 0) {
        expect(prompt == "No shots fired yet", "Finish without a shot says so");
        return;
    }
    // Strictly longer, so at least one character is left for the number and the length computed
    // below cannot wrap around.
    const bool framed = prompt.size() > kRatingPrefix.size() + kRatingSuffix.size() &&
                        prompt.starts_with(kRatingPrefix) && prompt.ends_with(kRatingSuffix);
    expect(framed, "Finish shows the rating in its sentence");
    if (!framed) {
        return;
    }
    const std::string number = prompt.substr(
        kRatingPrefix.size(), prompt.size() - kRatingPrefix.size() - kRatingSuffix.size());
    // The settings keep the default "." separator, which strtod reads as long as the C locale's
    // decimal point is the same.
    char* end = nullptr;
    const double rating = std::strtod(number.c_str(), &end);
    const double exact =
        100.0 * static_cast<double>(state.Score) / static_cast<double>(state.Shots);
    // The number must be consumed to its last character. Rounding to the hundredth is off by at
    // most 0.005, and 1e-9 absorbs floating-point error: 1 hit in 3 shots passes as 33.33 but not
    // as 33.3.
    expect(end == number.c_str() + number.size() && rating >= 0 && rating <= 100 &&
               std::abs(rating - exact) <= 0.005 + 1e-9,
           "the rating is hits x 100 / shots to the hundredth");
}

void CheckedGame::about() {
    // Taken before carryOut, which may rewrite the flag.
    const bool clockBefore = clockOn_;
    const Effects effects = commands_.Command4_Click();
    carryOut(effects);
    expect(effects.boxes.size() == 1 && effects.boxes[0].title == "About" && !ended_ &&
               clockOn_ == clockBefore,
           "About shows one box titled About, the clock as it was");
    expect(game_.state() == before_, "About changes nothing in the game");
    settle("About");
}

void CheckedGame::exit() {
    const Effects effects = commands_.Command1_Click();
    carryOut(effects);
    expect(effects.boxes.size() == 2 && effects.boxes[0].title == "About" &&
               effects.boxes[1].title == "Bye bye" && ended_,
           "Exit shows About, then Bye bye, then ends");
    expect(game_.state() == before_, "Exit changes nothing in the game");
    settle("Exit");
}

} // namespace varko::fuzz
