/*
 * Chains the three desktop adjustments, sizing first, so the window may already be set to
 * maximized when the pointer and keyboard handling is added.
 */
#include "DesktopWindow.h"

#include "DecorationPointer.h"
#include "DesktopKeyboard.h"
#include "ImposedSize.h"

namespace varko {

void fitToDesktop(QWidget& window, QSize size) {
    requestFixedSize(window, size);
    keepPointerOffDecorations(window);
    useDesktopKeyboard(window);
}

} // namespace varko
