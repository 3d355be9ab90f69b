#pragma once

#include "Ports.h"

#include <QTimer>

namespace varko {

// The game clock as a timer of the window.
class TimerClock final : public Clock {
public:
    explicit TimerClock(QTimer& timer) : timer_(timer) {}

    void setEnabled(bool enabled) override {
        if (!enabled) {
            timer_.stop();
        } else if (!timer_.isActive()) { // a second Start keeps the running rhythm
            timer_.start();
        }
    }

private:
    QTimer& timer_;
};

} // namespace varko
