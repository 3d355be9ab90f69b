#pragma once

#include "Picture.h"

#include <QCursor>
#include <QPixmap>
#include <array>

namespace varko {

// The pictures of the game, loaded once from the embedded resources.
class Artwork {
public:
    Artwork();

    const QPixmap& picture(PictureId id) const;
    const QCursor& pointer() const { return pointer_; }

private:
    std::array<QPixmap, kPictures.size()> pictures_;
    QCursor pointer_;
};

} // namespace varko
