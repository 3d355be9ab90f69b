/*
 * Fills an array indexed by picture id at construction, so that painting only looks a pixmap up.
 */
#include "Artwork.h"

#include "EmbeddedPng.h"
#include "Platform.h"

namespace varko {

namespace {

constexpr QPoint kPointerHotSpot{16, 0}; // the peak's tip

} // namespace

Artwork::Artwork() {
    for (const PictureInfo& info : kPictures) {
        if (info.id != PictureId::None) {
            // The id itself is the index, here and in picture(), so each id must stay below
            // kPictures.size().
            pictures_[static_cast<std::size_t>(info.id)] =
                embeddedPng(QStringLiteral(":/artwork/%1.png").arg(info.name));
        }
    }
    pointer_ = platform::pointer(QCursor(embeddedPng(QStringLiteral(":/artwork/pointer.png")),
                                         kPointerHotSpot.x(), kPointerHotSpot.y()));
}

const QPixmap& Artwork::picture(PictureId id) const {
    return pictures_[static_cast<std::size_t>(id)];
}

} // namespace varko
