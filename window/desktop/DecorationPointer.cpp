#include "DecorationPointer.h"

#include <QEvent>
#include <QWidget>

namespace varko {

namespace {

class ArrowOutside : public QObject {
public:
    explicit ArrowOutside(QWidget& window)
        : QObject(&window), window_(window), own_(window.cursor()) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        // After Qt's own handling of the crossing, which sets the widget's cursor again; the
        // window's cursor goes to whichever of its widgets is under the pointer.
        if (event->type() == QEvent::Leave) {
            QMetaObject::invokeMethod(
                this, [this] { window_.setCursor(Qt::ArrowCursor); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Enter) {
            QMetaObject::invokeMethod(
                this, [this] { window_.setCursor(own_); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    QCursor own_;
};

} // namespace

void keepPointerOffDecorations(QWidget& window) {
    window.installEventFilter(new ArrowOutside(window));
}

} // namespace varko
