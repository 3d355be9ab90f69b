#pragma once

#include "ImageElement.h"

#include <QtTest>

// Lets QCOMPARE print an image element when two of them differ.
namespace varko {
inline char* toString(const ImageElement& element) {
    return qstrdup(describe(element).c_str());
}
inline char* toString(PictureId id) {
    return qstrdup(pictureName(id));
}
} // namespace varko
