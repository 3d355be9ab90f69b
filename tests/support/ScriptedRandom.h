#pragma once

#include "RandomSource.h"

#include <cstddef>
#include <vector>

// Hands out the given draws in order and counts them; once the script runs out it keeps
// answering 0 and remembers that it was overdrawn, so a test can tell an extra draw.
class ScriptedRandom final : public varko::RandomSource {
public:
    ScriptedRandom() = default;
    explicit ScriptedRandom(std::vector<double> script) : script_(std::move(script)) {}

    void append(std::vector<double> more) {
        script_.insert(script_.end(), more.begin(), more.end());
    }

    double draw() override {
        ++taken_;
        if (next_ >= script_.size()) {
            overdrawn_ = true;
            return 0;
        }
        return script_[next_++];
    }

    std::size_t taken() const { return taken_; }
    bool overdrawn() const { return overdrawn_; }

private:
    std::vector<double> script_;
    std::size_t next_ = 0;
    std::size_t taken_ = 0;
    bool overdrawn_ = false;
};
