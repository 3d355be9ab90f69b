#include "Commands.h"
#include "Conversions.h"

#include <utility>

namespace varko {

Commands::Commands(Game& game, Settings settings) : game_(game), settings_(std::move(settings)) {}

Effects Commands::Command3_Click() const {
    return {.clock = Effects::Clock::On};
}

Effects Commands::Command2_Click() {
    GameState& state = game_.state();
    for (std::size_t i = 0; i < state.Target.size(); ++i) {
        game_.TargetOff(static_cast<std::int16_t>(i));
    }
    // Through BulletOff, so that a cleared bullet gives its ammunition back: the count and
    // the gauge never stand for bullets that are no longer there.
    for (std::size_t i = 0; i < state.bullet.size(); ++i) {
        if (state.bullet[i].Visible) {
            game_.BulletOff(static_cast<std::int16_t>(i));
        }
    }

    const std::string title = "Good luck";
    const std::string prompt =
        state.Shots == 0
            ? "No shots fired yet"
            : "Your skill is :" +
                  formatRating(state.Score, state.Shots, settings_.decimalSeparator) + " %";
    return {.clock = Effects::Clock::Off, .boxes = {{prompt, title}}};
}

} // namespace varko
