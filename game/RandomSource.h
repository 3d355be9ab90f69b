#pragma once

#include <cstdint>
#include <random>

namespace varko {

// The program's one uniform generator: every draw r satisfies 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double draw() = 0;
};

// Never seeded from outside, so every run of the program draws the same sequence.
class FixedSeedRandom final : public RandomSource {
public:
    double draw() override;

private:
    static constexpr std::uint32_t kSeed = 20260101;
    std::mt19937 engine_{kSeed};
};

} // namespace varko
