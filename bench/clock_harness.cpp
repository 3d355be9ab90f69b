// The game clock as the real window runs it: presses Start, stamps 201 timeouts of "TimerShot"
// with the steady clock and prints, as one JSON line, the rate over those 200 intervals, the
// worst interval's distance from 50 ms and the worst lateness against the schedule that Start
// set (tick k due 50 (k + 1) ms after it). Run it under a real X server; the caller keeps
// bullets in flight by clicking the play area.
//
// With --bare it times the toolkit's floor instead: a plain window titled "Floor" and a 50 ms
// precise timer of its own, nothing else, measured the same way.
#include "Program.h"
#include "ShowExposed.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kIntervals = 200;
constexpr double kPeriodMs = 50;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Starts the clock through `start` and times it; `inFlight` and `shots` tell the bullets in
// flight and the shots fired so far.
int timeClock(QTimer& timer, const std::function<void()>& start,
              const std::function<int()>& inFlight, const std::function<long long()>& shots) {
    std::vector<Clock::time_point> ticks;
    ticks.reserve(kIntervals + 1);
    int maxInFlight = 0;
    QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
        ticks.push_back(Clock::now());
        maxInFlight = std::max(maxInFlight, inFlight());
        if (ticks.size() == kIntervals + 1) {
            QApplication::quit();
        }
    });
    QTimer::singleShot(20000, qApp, [] {
        std::fputs("clock_harness: the clock did not tick 201 times in 20 s\n", stderr);
        QApplication::exit(1);
    });

    const Clock::time_point started = Clock::now();
    start();
    if (const int status = QApplication::exec(); status != 0) {
        return status;
    }

    double worstInterval = 0;
    double worstLate = -kPeriodMs;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const double due = kPeriodMs * static_cast<double>(k + 1);
        worstLate = std::max(worstLate, milliseconds(ticks[k] - started) - due);
        if (k > 0) {
            const double interval = milliseconds(ticks[k] - ticks[k - 1]);
            worstInterval = std::max(worstInterval, std::abs(interval - kPeriodMs));
        }
    }
    const double seconds = milliseconds(ticks.back() - ticks.front()) / 1000;
    std::printf(
        "{\"intervals\": %d, \"per_second\": %.4f, \"worst_interval_deviation_ms\": %.3f, "
        "\"worst_late_ms\": %.3f, \"shots\": %lld, \"max_in_flight\": %d, \"qt\": \"%s\"}\n",
        kIntervals, kIntervals / seconds, worstInterval, worstLate, shots(), maxInFlight,
        qVersion());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("Floor"));
        window.resize(448, 402);
        if (!showExposed(window)) {
            std::fputs("clock_harness: the window was never exposed\n", stderr);
            return 1;
        }
        QTimer timer;
        timer.setInterval(50);
        timer.setTimerType(Qt::PreciseTimer);
        return timeClock(
            timer, [&] { timer.start(); }, [] { return 0; }, [] { return 0LL; });
    }

    varko::Program program;
    varko::Form1& form = program.window();
    auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerShot"));
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Command3"));
    if (timer == nullptr || start == nullptr || !showExposed(form)) {
        std::fputs("clock_harness: no exposed window with TimerShot and Command3\n", stderr);
        return 1;
    }
    const varko::GameState& state = program.game().state();
    return timeClock(
        *timer, [&] { start->click(); }, [&] { return int(state.BulletCount); },
        [&] { return static_cast<long long>(state.Shots); });
}
