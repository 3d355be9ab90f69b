#include "Conversions.h"
#include "Game.h"

namespace varko {

namespace {

constexpr float kBulletSize = 32; // a fired bullet's box, before the flight shrinks it

} // namespace

void Game::Form_MouseDown(std::int16_t /*button*/, std::int16_t /*shift*/, float x, float y) {
    if (state_.BulletCount >= kMaxInFlight) {
        return;
    }
    for (std::size_t i = 0; i < state_.bullet.size(); ++i) {
        if (!state_.bullet[i].Visible) {
            BulletOn(static_cast<std::int16_t>(i), toInt16(x), toInt16(y));
            return;
        }
    }
}

void Game::BulletOn(std::int16_t i, std::int16_t x, std::int16_t y) {
    ImageElement& bullet = state_.bullet[elementIndex(i)];
    bullet.Tag = -1;
    // Computed in int, not 16 bits, so a press at the very edge of the range cannot wrap.
    bullet.Move(static_cast<float>(x - 16), static_cast<float>(y - 32), kBulletSize, kBulletSize);
    bullet.Visible = true;
    ++state_.BulletCount;
    updateGauge();
    ++state_.Shots;
}

void Game::BulletOff(std::int16_t i) {
    state_.bullet[elementIndex(i)].Visible = false;
    --state_.BulletCount;
    updateGauge();
}

void Game::updateGauge() {
    // Quarters of the full width, not rounded: 101 gives 75.75, 50.5 and 25.25.
    const int product = state_.GaugeWidth * (kMaxInFlight - state_.BulletCount);
    state_.S1Width = static_cast<float>(static_cast<double>(product) / kMaxInFlight);
}

} // namespace varko
