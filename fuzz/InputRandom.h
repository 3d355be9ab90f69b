#pragma once

#include "InputBytes.h"
#include "RandomSource.h"

namespace varko::fuzz {

// Draws taken from the given bytes, last byte first, while they last, then from the program's
// own generator. Byte b gives b / 256, except 0xFF, which gives the largest double below 1: the
// one end of the range that rounding in the rules could push over a bound.
class InputRandom final : public RandomSource {
public:
    explicit InputRandom(InputBytes& input) : input_(input) {}
    double draw() override;

private:
    InputBytes& input_;
    FixedSeedRandom fallback_;
};

} // namespace varko::fuzz
