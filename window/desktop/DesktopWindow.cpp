#include "DesktopWindow.h"

#include "DecorationPointer.h"
#include "DesktopKeyboard.h"
#include "ImposedSize.h"

#include <QtGlobal>
#ifdef Q_OS_WIN
#include "FramePlace.h"
#endif

namespace varko {

void fitToDesktop(QWidget& window, QSize size) {
    requestFixedSize(window, size);
    keepPointerOffDecorations(window);
    useDesktopKeyboard(window);
#ifdef Q_OS_WIN
    keepFrameInPlace(window);
#endif
}

} // namespace varko
