#pragma once

#include "Beep.h"
#include "GameState.h"
#include "RandomSource.h"

#include <cstdint>

namespace varko {

// The rules of play over one GameState. The window calls in with loads, presses and ticks and
// draws the state afterwards; nothing here knows about the toolkit. One class, its procedures
// defined one concept to a file: the load in FormLoad.cpp, bullets in Bullets.cpp, targets in
// Targets.cpp, the hit test in Colision.cpp, the tick in Tick.cpp.
class Game {
public:
    Game(RandomSource& random, Beep& beep);

    GameState& state() { return state_; }
    const GameState& state() const { return state_; }

    // Once, before the window is first shown. innerWidth: the client area's width in pixels.
    void Form_Load(float innerWidth);

    // A press on the play area; button and shift are part of the event but never decide anything.
    void Form_MouseDown(std::int16_t button, std::int16_t shift, float x, float y);
    void BulletOn(std::int16_t i, std::int16_t x, std::int16_t y);
    void BulletOff(std::int16_t i);

    void TargetOn(std::int16_t i);
    void TargetMove(std::int16_t i);
    void TargetOff(std::int16_t i);

    void Colision();
    void TimerShot_Timer();

private:
    void updateGauge();
    void clearExplosions();
    void flyBullets();
    void moveTargets();

    GameState state_;
    RandomSource& random_;
    Beep& beep_;
};

} // namespace varko
