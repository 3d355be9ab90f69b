/*
 * Maps one input byte to one draw below 1, so the fuzzer can steer the game's chance.
 */
#include "InputRandom.h"

#include <cmath>

namespace varko::fuzz {

double InputRandom::draw() {
    std::uint8_t byte = 0;
    if (!input_.takeBack(byte)) {
        return fallback_.draw();
    }
    if (byte == 0xFF) {
        return std::nextafter(1.0, 0.0);
    }
    return byte / 256.0;
}

} // namespace varko::fuzz
