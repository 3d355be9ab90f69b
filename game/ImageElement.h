#pragma once

#include "Picture.h"

#include <cstdint>
#include <string>

namespace varko {

// One image control: a box on the window that shows a picture while it is visible.
struct ImageElement {
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool Visible = false;
    PictureId Picture = PictureId::None;
    bool Stretch = false;
    // The element's own game number: a target's direction (0 right, 1 left), a bullet's age.
    std::int16_t Tag = 0;

    void Move(float left, float top);
    void Move(float left, float top, float width, float height);

    // With Stretch off the box takes the picture's own size; with Stretch on it keeps its size
    // and the picture is scaled into it.
    void setPicture(PictureId picture);

    // Half-open box: the pixel column Left + Width belongs to whatever lies to the right.
    bool contains(float x, float y) const;

    bool operator==(const ImageElement&) const = default;
};

// The half-open box test every box of the game uses: the column left + width and the row
// top + height belong to whatever lies beyond, and NaN lies in no box.
constexpr bool boxContains(float left, float top, float width, float height, float x, float y) {
    return x >= left && x < left + width && y >= top && y < top + height;
}

std::string describe(const ImageElement& element);

} // namespace varko
