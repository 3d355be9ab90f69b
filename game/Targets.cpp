#include "Game.h"

namespace varko {

namespace {

constexpr int kSpawnOffset = 32; // a target enters with its left edge this far outside the field

} // namespace

void Game::TargetOn(std::int16_t i) {
    ImageElement& target = state_.Target[elementIndex(i)];
    const auto d = static_cast<int>(2 * random_.draw()); // 0 enters left, 1 enters right
    const auto k = static_cast<int>(2 * random_.draw()); // 1: any of the five round pictures
    target.Tag = static_cast<std::int16_t>(d);
    if (k == 1) {
        const auto p = static_cast<int>(5 * random_.draw() + 2);
        target.setPicture(state_.Pic[static_cast<std::size_t>(p)].Picture);
    } else {
        // The creature, in the shade that belongs to the direction.
        target.setPicture(state_.Pic[static_cast<std::size_t>(1 - d)].Picture);
    }
    const int left = d * state_.FieldWidth + (2 * d - 1) * kSpawnOffset;
    target.Move(static_cast<float>(left), static_cast<float>(kLaneHeight * i));
    target.Visible = true;
}

void Game::TargetMove(std::int16_t i) {
    ImageElement& target = state_.Target[elementIndex(i)];
    const int d = target.Tag;
    target.Move(target.Left + static_cast<float>((1 - 2 * d) * state_.TargetSpeed), target.Top);
    if (target.Left < -state_.TargetSize || target.Left > state_.FieldWidth + state_.TargetSize) {
        TargetOff(i);
    }
}

void Game::TargetOff(std::int16_t i) {
    state_.Target[elementIndex(i)].Visible = false;
}

} // namespace varko
