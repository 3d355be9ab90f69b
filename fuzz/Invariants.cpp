/*
 * Judges a game state on its own and against the state before one event. checkState passes one
 * Report through four checks, which add a line per broken rule and carry on, so a single call
 * lists all that is wrong. checkStep looks only at how far Shots and Score moved. Neither changes
 * a state or stops the program; acting on a non-empty list is up to the caller.
 */
#include "Invariants.h"

#include <cmath>
#include <sstream>

namespace varko::fuzz {

namespace {

constexpr int kBulletFired = -1; // age of a bullet that has not flown yet
constexpr int kBulletLast = 15;  // oldest age a visible bullet can have
constexpr float kBulletLargest = 32;
// Seven steps from 32 down to 18 make two pixels a step.
constexpr float kBulletSmallest = 18; // after the seven shrinking steps of a full flight

// Collects violations with their values, built only when a rule breaks.
class Report {
public:
    template <typename... Parts> void fail(const Parts&... parts) {
        std::ostringstream text;
        (text << ... << parts);
        found_.push_back(text.str());
    }
    // Moves the list out, so it is called once, after the last check has reported.
    Violations take() { return std::move(found_); }

private:
    Violations found_;
};

void checkBullets(const GameState& state, Report& report) {
    if (state.BulletCount < 0 || state.BulletCount > kMaxInFlight) {
        report.fail("BulletCount ", state.BulletCount, " is outside 0..", kMaxInFlight);
    }
    int visible = 0;
    for (std::size_t i = 0; i < state.bullet.size(); ++i) {
        const ImageElement& bullet = state.bullet[i];
        if (!bullet.Visible) {
            continue;
        }
        ++visible;
        if (bullet.Tag < kBulletFired || bullet.Tag > kBulletLast) {
            report.fail("bullet ", i, " has age ", bullet.Tag);
        }
        if (bullet.Width != bullet.Height) {
            report.fail("bullet ", i, " is ", bullet.Width, " x ", bullet.Height);
        }
        // Written as a negated range so that a NaN width, which fails both comparisons, is
        // reported rather than let through.
        if (!(bullet.Width >= kBulletSmallest && bullet.Width <= kBulletLargest)) {
            report.fail("bullet ", i, " is ", bullet.Width, " wide");
        }
    }
    // Counted over all slots, so this catches a slot freed without its count as well as a count
    // dropped without its slot.
    if (visible != state.BulletCount) {
        report.fail("BulletCount ", state.BulletCount, " but ", visible, " bullets visible");
    }
}

void checkTargets(const GameState& state, Report& report) {
    // With a field of 448 and a target size of 32, a left edge from -32 to 480 is allowed, both
    // ends included.
    const float leftmost = static_cast<float>(-state.TargetSize);
    const float rightmost = static_cast<float>(state.FieldWidth + state.TargetSize);
    for (std::size_t j = 0; j < state.Target.size(); ++j) {
        const ImageElement& target = state.Target[j];
        if (!target.Visible) {
            continue;
        }
        if (target.Top != static_cast<float>(kLaneHeight * static_cast<int>(j))) {
            report.fail("target ", j, " flies at top ", target.Top);
        }
        if (target.Tag != 0 && target.Tag != 1) {
            report.fail("target ", j, " has direction ", target.Tag);
        }
        if (!(target.Left >= leftmost && target.Left <= rightmost)) {
            report.fail("target ", j, " is at left ", target.Left, ", off the field");
        }
    }
}

void checkPanel(const GameState& state, Report& report) {
    // Both sides are whole quarters, exact in a double: no tolerance needed.
    const double quarters = static_cast<double>(state.S1Width) * kMaxInFlight;
    // Multiplied out instead of divided by four: with GaugeWidth 105 and three in flight, a gauge
    // of 26.25 gives 105 on both sides.
    if (quarters != static_cast<double>(state.GaugeWidth) * (kMaxInFlight - state.BulletCount)) {
        report.fail("gauge is ", state.S1Width, " wide for GaugeWidth ", state.GaugeWidth, " and ",
                    state.BulletCount, " in flight");
    }
    if (state.Score < 0 || state.Score > state.Shots) {
        report.fail("Score ", state.Score, " against ", state.Shots, " shots");
    }
}

// A press at NaN or infinity must never leave a non-number in a box.
void checkFinite(const GameState& state, Report& report) {
    // Hidden elements are checked here too, unlike in the bullet and target checks, which skip
    // them.
    for (const auto* array : {&state.Target, &state.bullet, &state.Boom}) {
        for (const ImageElement& e : *array) {
            if (!std::isfinite(e.Left) || !std::isfinite(e.Top) || !std::isfinite(e.Width) ||
                !std::isfinite(e.Height)) {
                report.fail("a box holds a non-number: ", describe(e));
            }
        }
    }
}

} // namespace

Violations checkState(const GameState& state) {
    Report report;
    checkBullets(state, report);
    checkTargets(state, report);
    checkPanel(state, report);
    checkFinite(state, report);
    return report.take();
}

Violations checkStep(const GameState& before, const GameState& after) {
    Report report;
    if (after.Shots < before.Shots || after.Shots > before.Shots + 1) {
        report.fail("Shots went from ", before.Shots, " to ", after.Shots);
    }
    // The limit is the count before the event: with three in flight, Score may rise from 1 to at
    // most 4. A bullet fired by the event itself earns no extra hit.
    if (after.Score < before.Score || after.Score > before.Score + before.BulletCount) {
        report.fail("Score went from ", before.Score, " to ", after.Score, " with ",
                    before.BulletCount, " bullets in flight");
    }
    return report.take();
}

} // namespace varko::fuzz
