/*
 * Places, sizes and describes a single image box. Moving with two arguments keeps the size, while
 * giving a new picture may change it but leaves the top-left corner where it was.
 */
#include "ImageElement.h"

#include <sstream>

namespace varko {

void ImageElement::Move(float left, float top) {
    Left = left;
    Top = top;
}

void ImageElement::Move(float left, float top, float width, float height) {
    Move(left, top);
    Width = width;
    Height = height;
}

void ImageElement::setPicture(PictureId picture) {
    Picture = picture;
    // Stretch must already be set when the picture is given: without it a 32 x 32 box becomes 60 x
    // 60 for the spider, with it the box stays as it is.
    if (!Stretch) {
        const PictureSize size = pictureSize(picture);
        Width = static_cast<float>(size.width);
        Height = static_cast<float>(size.height);
    }
}

bool ImageElement::contains(float x, float y) const {
    return boxContains(Left, Top, Width, Height, x, y);
}

std::string describe(const ImageElement& element) {
    std::ostringstream text;
    text << (element.Visible ? "visible " : "hidden ") << pictureName(element.Picture) << " at ("
         << element.Left << ", " << element.Top << ") size " << element.Width << " x "
         << element.Height << (element.Stretch ? " stretched" : "") << " tag " << element.Tag;
    return text.str();
}

} // namespace varko
