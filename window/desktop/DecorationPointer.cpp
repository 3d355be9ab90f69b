#include "DecorationPointer.h"

#include "ReapplyAfterQt.h"

#include <QWidget>

namespace varko {

void keepPointerOffDecorations(QWidget& window) {
    // After Qt's own handling of the crossing, which sets the widget's cursor again; the
    // window's cursor goes to whichever of its widgets is under the pointer.
    reapplyAfterQt(window, {QEvent::Leave}, [&window] { window.setCursor(Qt::ArrowCursor); });
    reapplyAfterQt(window, {QEvent::Enter},
                   [&window, own = window.cursor()] { window.setCursor(own); });
}

} // namespace varko
