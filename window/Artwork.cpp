#include "Artwork.h"

#include "EmbeddedPng.h"

namespace varko {

Artwork::Artwork() {
    for (std::size_t i = 1; i < pictures_.size(); ++i) {
        const auto id = static_cast<PictureId>(i);
        pictures_[i] = embeddedPng(QStringLiteral(":/artwork/%1.png").arg(pictureName(id)));
    }
    pointer_ = QCursor(embeddedPng(QStringLiteral(":/artwork/pointer.png")), kPointerHotSpot.x(),
                       kPointerHotSpot.y());
}

const QPixmap& Artwork::picture(PictureId id) const {
    return pictures_[static_cast<std::size_t>(id)];
}

} // namespace varko
