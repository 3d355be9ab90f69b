#include "Game.h"

namespace varko {

namespace {

constexpr int kLastAge = 15; // a bullet whose age passes this is removed without moving

} // namespace

// Four phases in a fixed order: the hit test sees every bullet where the previous tick left it,
// and a lane emptied by a hit is refilled within the same tick.
void Game::TimerShot_Timer() {
    clearExplosions();
    Colision();
    flyBullets();
    moveTargets();
}

void Game::clearExplosions() {
    for (ImageElement& boom : state_.Boom) {
        boom.Visible = false;
    }
}

void Game::flyBullets() {
    for (std::size_t i = 0; i < state_.bullet.size(); ++i) {
        ImageElement& bullet = state_.bullet[i];
        if (!bullet.Visible) {
            continue;
        }
        ++bullet.Tag;
        if (bullet.Tag > kLastAge) {
            BulletOff(static_cast<std::int16_t>(i));
            continue;
        }
        const float s = state_.ShrinkStep[static_cast<std::size_t>(bullet.Tag)];
        // Both sides come from the width: the bullet stays square and centred as it shrinks.
        const float size = bullet.Width - 2 * s;
        bullet.Move(bullet.Left + s, bullet.Top - state_.BulletRise, size, size);
    }
}

void Game::moveTargets() {
    for (std::int16_t i = 0; i < static_cast<std::int16_t>(state_.Target.size()); ++i) {
        if (state_.Target[static_cast<std::size_t>(i)].Visible) {
            TargetMove(i);
        } else {
            TargetOn(i);
        }
    }
}

} // namespace varko
