#pragma once

#include <cstdint>

namespace varko {

// Every picture the game can give an image element. The rules need each picture's pixel size,
// because an element that does not stretch takes the size of the picture it is given.
enum class PictureId : std::uint8_t {
    None,
    Creature256, // Pic 0
    Creature16,  // Pic 1
    Bullseye,    // Pic 2 and Target 0
    Clock,       // Pic 3
    Spider,      // Pic 4
    Earth,       // Pic 5
    Cloud,       // Pic 6
    Explosion,   // Boom 0
    Ball,        // bullet 0
};

struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};

constexpr PictureSize pictureSize(PictureId id) {
    switch (id) {
    case PictureId::None:
        return {0, 0};
    case PictureId::Creature256:
    case PictureId::Creature16:
        return {34, 40};
    case PictureId::Spider:
        return {60, 60};
    case PictureId::Bullseye:
    case PictureId::Clock:
    case PictureId::Earth:
    case PictureId::Cloud:
    case PictureId::Explosion:
    case PictureId::Ball:
        return {32, 32};
    }
    return {0, 0};
}

const char* pictureName(PictureId id);

} // namespace varko
