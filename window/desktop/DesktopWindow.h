#pragma once

#include <QSize>

class QWidget;

namespace varko {

// Fits a built window to the desktop it runs on, in the one order that works: the window asks
// for `size` and lets the window system impose another (ImposedSize.h), keeps its own pointer
// off the decorations (DecorationPointer.h) and takes the desktop's keyboard on its buttons
// (DesktopKeyboard.h). Call it once the window has its cursor and all its buttons: the pointer
// keeps the cursor it finds, and the keyboard serves the buttons it finds.
void fitToDesktop(QWidget& window, QSize size);

} // namespace varko
