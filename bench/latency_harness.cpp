// From a press on the play area to the frame that shows its bullet, in the real window with the
// clock running, under a real X server: the caller sends the presses. For each press that fired,
// the time from its arrival at the window to the end of the first update of the window that
// painted the new shot, and whether the next tick had begun by then. Prints one JSON line once
// 20 presses are measured.
#include "Platform.h"
#include "Program.h"
#include "ShowExposed.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kPresses = 20;

double milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The game window, stamping presses that fired, the paints and the window updates they end in.
class TimedForm final : public varko::Form1 {
public:
    TimedForm(varko::Game& game, varko::Commands::Settings settings, varko::WindowEdge edge)
        : Form1(game, std::move(settings), std::move(edge)), game_(game) {}

    struct Press {
        Clock::time_point at;
        std::int64_t shot; // the shot number it fired
    };
    struct Frame {
        Clock::time_point end;
        std::int64_t shots; // the shots fired when it was painted
    };
    std::vector<Press> presses;
    std::vector<Frame> frames;
    int refused = 0;

protected:
    bool event(QEvent* e) override {
        const Clock::time_point arrived = Clock::now();
        // Of two presses in quick succession the second arrives as a double click, which fires
        // like any other press.
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) {
            const bool handled = Form1::event(e);
            if (e->type() == QEvent::UpdateRequest && paintedShots_ >= 0) {
                frames.push_back({Clock::now(), paintedShots_});
                paintedShots_ = -1;
            }
            return handled;
        }
        const std::int64_t before = game_.state().Shots;
        const bool handled = Form1::event(e);
        if (game_.state().Shots > before) {
            presses.push_back({arrived, game_.state().Shots});
        } else {
            ++refused;
        }
        return handled;
    }

    void paintEvent(QPaintEvent* e) override {
        Form1::paintEvent(e);
        paintedShots_ = game_.state().Shots;
    }

private:
    varko::Game& game_;
    std::int64_t paintedShots_ = -1;
};

// Stamps each tick as it arrives, before the game handles it.
class TickStamps final : public QObject {
public:
    std::vector<Clock::time_point> at;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            at.push_back(Clock::now());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The program's own parts, as varko::Program puts them together, around the timed window.
    varko::FixedSeedRandom random;
    const std::unique_ptr<varko::Beep> beep = varko::platform::systemBeep();
    varko::Game game(random, *beep);
    TimedForm form(game, varko::desktopSettings(), {});
    auto* timer = form.findChild<QTimer*>(QStringLiteral("TimerShot"));
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Command3"));
    if (timer == nullptr || start == nullptr || !showExposed(form)) {
        std::fputs("latency_harness: no exposed window with TimerShot and Command3\n", stderr);
        return 1;
    }
    TickStamps ticks;
    timer->installEventFilter(&ticks);
    start->click();

    // Done once the last measured press has a tick after it to compare with.
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &app, [&] {
        const auto& presses = form.presses;
        if (presses.size() >= kPresses && !ticks.at.empty() &&
            ticks.at.back() > presses[kPresses - 1].at) {
            QApplication::quit();
        }
    });
    check.start(100);
    QTimer::singleShot(15000, &app, [&] {
        std::fprintf(stderr, "latency_harness: %zu of %zu presses fired in 15 s (%d refused)\n",
                     form.presses.size(), kPresses, form.refused);
        QApplication::exit(1);
    });
    if (const int status = QApplication::exec(); status != 0) {
        return status;
    }

    std::vector<double> latencies;
    int waited = 0;
    int unseen = 0;
    double closest = 1e9; // the shortest time from a press to the tick after it
    for (std::size_t n = 0; n < kPresses; ++n) {
        const TimedForm::Press& press = form.presses[n];
        const auto frame =
            std::find_if(form.frames.begin(), form.frames.end(), [&](const TimedForm::Frame& f) {
                return f.end > press.at && f.shots >= press.shot;
            });
        const auto tick = std::upper_bound(ticks.at.begin(), ticks.at.end(), press.at);
        if (frame == form.frames.end() || tick == ticks.at.end()) {
            ++unseen;
            continue;
        }
        latencies.push_back(milliseconds(frame->end - press.at));
        closest = std::min(closest, milliseconds(*tick - press.at));
        if (frame->end > *tick) {
            ++waited;
        }
    }
    if (latencies.empty()) {
        std::fputs("latency_harness: no press was followed by a frame\n", stderr);
        return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("{\"presses\": %zu, \"median_ms\": %.3f, \"worst_ms\": %.3f, "
                "\"waited_for_tick\": %d, \"unseen\": %d, \"closest_to_tick_ms\": %.3f, "
                "\"refused\": %d}\n",
                latencies.size(), latencies[latencies.size() / 2], latencies.back(), waited, unseen,
                closest, form.refused);
    return 0;
}
