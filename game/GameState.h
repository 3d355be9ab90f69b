#pragma once

#include "ImageElement.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace varko {

constexpr int kTargets = 8;            // one per lane
constexpr int kBullets = 5;            // elements in the pool
constexpr int kMaxInFlight = 4;        // bullets that may be counted in flight
constexpr int kLaneHeight = 32;        // lane i's target flies at top 32 x i
constexpr int kLibrarySize = 7;        // pictures of the Pic library
constexpr float kGaugeFullWidth = 105; // S1 as laid out

// Everything the rules touch, as the window creates it: window-level values zero, each working
// array holding only its element 0, every image hidden, counters at zero, gauge full.
struct GameState {
    GameState();

    std::int16_t BulletCount = 0;
    std::int16_t GaugeWidth = 0;
    std::int16_t FieldWidth = 0;
    std::int16_t BulletRise = 0;
    std::int16_t TargetSpeed = 0;
    std::int16_t TargetSize = 0;
    std::array<std::int16_t, 16> ShrinkStep{}; // per-age shrink of a flying bullet

    std::vector<ImageElement> Target;
    std::vector<ImageElement> bullet;
    std::vector<ImageElement> Boom;
    std::array<ImageElement, kLibrarySize> Pic;

    float S1Width = kGaugeFullWidth; // the ammunition gauge
    std::int64_t Shots = 0;          // shown by lbShot
    std::int64_t Score = 0;          // shown by lbScore

    bool operator==(const GameState&) const = default;
};

// The position of element i in its control array; the procedures number elements in 16 bits.
constexpr std::size_t elementIndex(std::int16_t i) {
    return static_cast<std::size_t>(i);
}

// The visible image element whose box holds (x, y), if any: such a press belongs to the image.
const ImageElement* visibleImageAt(const GameState& state, float x, float y);

} // namespace varko
