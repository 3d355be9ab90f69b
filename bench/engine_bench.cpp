// The rules' hot calls, one call per iteration, each in the condition of a busy game.
//
// A tick and a press change the state they work on, so after each call the state is put back
// by copy assignment from a snapshot: the vectors keep their storage, so this costs a few
// hundred bytes of copying and no allocation, and BM_Restore times it on its own. The hit test
// with no hit changes nothing and needs no restore; the loop checks that it really did not.
#include "Game.h"
#include "RandomSource.h"
#include "RecordingBeep.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <initializer_list>
#include <vector>

namespace {

using varko::Game;
using varko::GameState;
using varko::ImageElement;
using varko::PictureId;

constexpr float kFireX = 400; // a column right of every target, so no bullet ever hits
constexpr float kFireY = 320;

int visible(const std::vector<ImageElement>& elements) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(),
                                          [](const ImageElement& e) { return e.Visible; }));
}

// A loaded game with bullets in flight at the given ages (oldest first), flown there by the
// game's own ticks through an empty field, and then a target in every lane, all in the left
// half of the field and far enough from its edges that one tick never takes one out.
struct BusyGame {
    varko::FixedSeedRandom random;
    RecordingBeep beep;
    Game game{random, beep};
    GameState snapshot;

    explicit BusyGame(std::initializer_list<int> agesOldestFirst) {
        game.Form_Load(448);
        const std::vector<int> ages(agesOldestFirst);
        for (std::size_t n = 0; n < ages.size(); ++n) {
            game.Form_MouseDown(1, 0, kFireX, kFireY);
            // A bullet's age is -1 when fired and one more after every tick.
            const int ticks = n + 1 < ages.size() ? ages[n] - ages[n + 1] : ages[n] + 1;
            for (int t = 0; t < ticks; ++t) {
                game.TimerShot_Timer();
                emptyField();
            }
        }
        static constexpr PictureId pictures[] = {PictureId::Creature256, PictureId::Creature16,
                                                 PictureId::Bullseye,    PictureId::Clock,
                                                 PictureId::Spider,      PictureId::Earth,
                                                 PictureId::Cloud,       PictureId::Bullseye};
        for (int j = 0; j < varko::kTargets; ++j) {
            ImageElement& target = game.state().Target[static_cast<std::size_t>(j)];
            target.setPicture(pictures[j]);
            target.Tag = static_cast<std::int16_t>(j % 2);
            target.Move(static_cast<float>(48 + 16 * j),
                        static_cast<float>(varko::kLaneHeight * j));
            target.Visible = true;
        }
        snapshot = game.state();
    }

    void emptyField() {
        for (int j = 0; j < varko::kTargets; ++j) {
            game.TargetOff(static_cast<std::int16_t>(j));
        }
    }

    void restore() { game.state() = snapshot; }

    bool holds(int bullets) const {
        const GameState& s = game.state();
        return visible(s.Target) == varko::kTargets && visible(s.bullet) == bullets &&
               s.BulletCount == bullets && beep.count == 0;
    }
};

void BM_Tick(benchmark::State& st) {
    BusyGame busy({14, 10, 6, 2});
    busy.game.TimerShot_Timer();
    if (!busy.holds(4)) {
        st.SkipWithError("a tick did not keep 8 targets and 4 bullets in flight");
        return;
    }
    busy.restore();
    for (auto _ : st) {
        busy.game.TimerShot_Timer();
        busy.restore();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tick);

void BM_Colision(benchmark::State& st) {
    BusyGame busy({15, 13, 11, 8});
    for (auto _ : st) {
        busy.game.Colision();
        benchmark::ClobberMemory();
    }
    if (!(busy.game.state() == busy.snapshot) || !busy.holds(4)) {
        st.SkipWithError("the hit test changed the state: the condition did not hold");
    }
}
BENCHMARK(BM_Colision);

void BM_MouseDown(benchmark::State& st) {
    BusyGame busy({10, 6, 2});
    // A fractional position, as a press at a fractional display scale gives.
    busy.game.Form_MouseDown(1, 0, 224.5f, 300.25f);
    if (!busy.holds(4)) {
        st.SkipWithError("the press did not fire the fourth bullet");
        return;
    }
    busy.restore();
    for (auto _ : st) {
        busy.game.Form_MouseDown(1, 0, 224.5f, 300.25f);
        busy.restore();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MouseDown);

void BM_Restore(benchmark::State& st) {
    BusyGame busy({14, 10, 6, 2});
    for (auto _ : st) {
        busy.restore();
        benchmark::DoNotOptimize(busy.game.state());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Restore);

} // namespace

BENCHMARK_MAIN();
