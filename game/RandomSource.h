#pragma once

#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace varko {

// The program's one uniform generator: every draw r satisfies 0 <= r < 1.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double draw() = 0;
};

// Draws from a generator of 32 random bits, scaled by 2^-32: exact in a double, and below 1
// even when every bit is set.
template <typename Engine> class BitsRandom : public RandomSource {
    static_assert(Engine::min() == 0 && Engine::max() == std::numeric_limits<std::uint32_t>::max(),
                  "the generator must give 32 random bits");

public:
    explicit BitsRandom(Engine engine) : engine_(std::move(engine)) {}

    double draw() override { return static_cast<double>(engine_()) * 0x1p-32; }

private:
    Engine engine_;
};

// Never seeded from outside, so every run of the program draws the same sequence.
class FixedSeedRandom final : public BitsRandom<std::mt19937> {
public:
    FixedSeedRandom() : BitsRandom(std::mt19937{kSeed}) {}

private:
    static constexpr std::uint32_t kSeed = 20260101;
};

} // namespace varko
