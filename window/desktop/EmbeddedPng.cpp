#include "EmbeddedPng.h"

#include <QImageReader>

namespace varko {

QPixmap embeddedPng(const QString& path) {
    QImageReader reader(path, "png");
    // With detection on, the reader would still consult every plugin despite the format given.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace varko
