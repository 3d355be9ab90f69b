/*
 * Prepares a newly built state for play: it fills in the movement values, then grows the arrays
 * from their single starting element to five bullets with matching explosions and eight targets.
 * The added elements stay hidden until a press or a tick shows them. It has to run only once,
 * because a second call would append further elements.
 */
#include "Conversions.h"
#include "Game.h"

namespace varko {

namespace {

// A new element of a control array: a hidden copy of element 0.
ImageElement& createElement(std::vector<ImageElement>& array) {
    ImageElement copy = array.front();
    copy.Visible = false;
    return array.emplace_back(copy);
}

} // namespace

void Game::Form_Load(float innerWidth) {
    state_.ShrinkStep[0] = 0;
    for (const int age : {3, 5, 7, 9, 11, 13, 15}) {
        // Each 1 takes a pixel off both sides, so the seven steps bring a bullet from 32 to 18
        // pixels by age 15.
        state_.ShrinkStep[age] = 1;
    }
    state_.BulletRise = 8;
    state_.TargetSpeed = 32 / 4;
    state_.TargetSize = 32;
    state_.FieldWidth = toInt16(innerWidth);

    for (int i = 1; i < kBullets; ++i) {
        ImageElement& bullet = createElement(state_.bullet);
        bullet.Stretch = true;
        bullet.setPicture(state_.bullet.front().Picture);
        createElement(state_.Boom).setPicture(state_.Boom.front().Picture);
    }
    for (int i = 1; i < kTargets; ++i) {
        ImageElement& target = createElement(state_.Target);
        // A draw stays below 1, so k runs from 0 to 3.
        const auto k = static_cast<int>(4 * random_.draw());
        target.setPicture(state_.Pic.at(static_cast<std::size_t>(k)).Picture);
    }
    state_.GaugeWidth = toInt16(state_.S1Width);
}

} // namespace varko
