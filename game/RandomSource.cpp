#include "RandomSource.h"

namespace varko {

double FixedSeedRandom::draw() {
    // 32 random bits scaled by 2^-32: exact in a double and never reaching 1.
    return static_cast<double>(engine_()) * 0x1p-32;
}

} // namespace varko
