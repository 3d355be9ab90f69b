#pragma once

#include <array>
#include <cstddef>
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

struct PictureInfo {
    PictureId id;
    const char* name; // also the artwork's file name, without ".png"
    PictureSize size;
};

// The one table of pictures, in the order of their ids. The artwork's resource list and its
// files are checked against it by the tests.
inline constexpr std::array kPictures{
    PictureInfo{PictureId::None, "none", {0, 0}},
    PictureInfo{PictureId::Creature256, "creature256", {34, 40}},
    PictureInfo{PictureId::Creature16, "creature16", {34, 40}},
    PictureInfo{PictureId::Bullseye, "bullseye", {32, 32}},
    PictureInfo{PictureId::Clock, "clock", {32, 32}},
    PictureInfo{PictureId::Spider, "spider", {60, 60}},
    PictureInfo{PictureId::Earth, "earth", {32, 32}},
    PictureInfo{PictureId::Cloud, "cloud", {32, 32}},
    PictureInfo{PictureId::Explosion, "explosion", {32, 32}},
    PictureInfo{PictureId::Ball, "ball", {32, 32}},
};

constexpr const PictureInfo& pictureInfo(PictureId id) {
    return kPictures[static_cast<std::size_t>(id)];
}

constexpr PictureSize pictureSize(PictureId id) {
    return pictureInfo(id).size;
}

constexpr const char* pictureName(PictureId id) {
    return pictureInfo(id).name;
}

// A row out of place would give a picture another's size: the table must follow the ids.
static_assert([] {
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        if (static_cast<std::size_t>(kPictures[i].id) != i) {
            return false;
        }
    }
    return true;
}());

} // namespace varko
