#pragma once

#include "Game.h"
#include "RecordingBeep.h"
#include "ScriptedRandom.h"

#include <vector>

// A game right after its load, with every later draw scripted by the test.
struct LoadedGame {
    ScriptedRandom random{std::vector<double>(7, 0.0)};
    RecordingBeep beep;
    varko::Game game{random, beep};

    LoadedGame() { game.Form_Load(448); }

    varko::GameState& state() { return game.state(); }

    // Target j on the field, moving in `direction`, its box's top-left at (left, 32 j).
    varko::ImageElement& placeTarget(int j, float left, int direction = 0,
                                     varko::PictureId picture = varko::PictureId::Bullseye) {
        varko::ImageElement& target = state().Target.at(std::size_t(j));
        target.setPicture(picture);
        target.Tag = std::int16_t(direction);
        target.Move(left, float(32 * j));
        target.Visible = true;
        return target;
    }

    // Bullet i fired, then put at age `age` with its square box of side `size` at (left, top).
    varko::ImageElement& placeBullet(int i, float left, float top, float size, int age) {
        game.BulletOn(std::int16_t(i), 0, 0);
        varko::ImageElement& bullet = state().bullet.at(std::size_t(i));
        bullet.Move(left, top, size, size);
        bullet.Tag = std::int16_t(age);
        return bullet;
    }

    // Scripts the next spawns: each enters from the right with the creature, two draws each.
    void scriptLeftwardSpawns(int count) {
        for (int n = 0; n < count; ++n) {
            random.append({0.75, 0.25});
        }
    }
};
