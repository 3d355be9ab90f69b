#pragma once

#include <QPixmap>
#include <QString>

namespace varko {

// A PNG of the program's own resources, read by Qt's built-in PNG reader. QPixmap(path) would
// first load every image format plugin (libjpeg with one of them) only to ask each whether it
// reads the file, which costs start-up time before the window can be shown.
QPixmap embeddedPng(const QString& path);

} // namespace varko
