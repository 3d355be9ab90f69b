#include "Commands.h"
#include "Conversions.h"

#include <utility>

namespace varko {

Commands::Commands(Game& game, Clock& clock, MessageBox& messageBox, EndProgram& endProgram,
                   Settings settings)
    : game_(game), clock_(clock), messageBox_(messageBox), endProgram_(endProgram),
      settings_(std::move(settings)) {}

void Commands::Command3_Click() {
    clock_.setEnabled(true);
}

void Commands::Command2_Click() {
    clock_.setEnabled(false);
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
    if (state.Shots == 0) {
        messageBox_.show("No shots fired yet", title);
        return;
    }
    messageBox_.show("Your skill is :" +
                         formatRating(state.Score, state.Shots, settings_.decimalSeparator) + " %",
                     title);
}

} // namespace varko
