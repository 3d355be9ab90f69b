// One synchronous repaint of the whole play area with every working element on show: eight
// targets of every picture, five bullets at every stage of shrinking and five explosions. Run
// it offscreen; QT_SCALE_FACTOR picks the display scale, reported as the counter "dpr".
#include "Program.h"
#include "ShowExposed.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

using varko::ImageElement;
using varko::PictureId;

// Counts the paint events the window receives, so a repaint that did nothing shows.
class PaintCounter final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

void fillPlayArea(varko::GameState& state) {
    static constexpr PictureId pictures[] = {
        PictureId::Creature256, PictureId::Creature16, PictureId::Bullseye, PictureId::Clock,
        PictureId::Spider,      PictureId::Earth,      PictureId::Cloud,    PictureId::Bullseye};
    for (int j = 0; j < varko::kTargets; ++j) {
        ImageElement& target = state.Target[static_cast<std::size_t>(j)];
        target.setPicture(pictures[j]);
        target.Move(static_cast<float>(20 + 50 * j), static_cast<float>(varko::kLaneHeight * j));
        target.Visible = true;
    }
    for (int i = 0; i < varko::kBullets; ++i) {
        ImageElement& bullet = state.bullet[static_cast<std::size_t>(i)];
        const float size = static_cast<float>(32 - 4 * i); // stretched: scaled on every paint
        bullet.Move(static_cast<float>(60 + 80 * i) + 0.5f, static_cast<float>(290 - 40 * i), size,
                    size);
        bullet.Visible = true;
        ImageElement& boom = state.Boom[static_cast<std::size_t>(i)];
        boom.Move(static_cast<float>(40 + 80 * i), static_cast<float>(64 * i));
        boom.Visible = true;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    varko::Program program;
    varko::Form1& form = program.window();
    if (!showExposed(form)) {
        std::fputs("paint_bench: the window was never exposed\n", stderr);
        return 1;
    }
    fillPlayArea(program.game().state());
    PaintCounter paints;
    form.installEventFilter(&paints);

    benchmark::RegisterBenchmark("BM_RepaintPlayArea", [&](benchmark::State& st) {
        const int before = paints.count;
        for (auto _ : st) {
            form.repaint(varko::Form1::kPlayArea);
        }
        if (paints.count - before != static_cast<int>(st.iterations())) {
            st.SkipWithError("a repaint did not paint the window");
        }
        st.counters["dpr"] = form.devicePixelRatioF();
    })->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
