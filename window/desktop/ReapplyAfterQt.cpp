/*
 * An event filter, made as a child of the watched object and so destroyed with it, queues the
 * stored function for each listed event.
 */
#include "ReapplyAfterQt.h"

#include <QList>
#include <QObject>

namespace varko {

namespace {

class Reapply : public QObject {
public:
    Reapply(QObject& watched, std::initializer_list<QEvent::Type> events,
            std::function<void()> apply)
        : QObject(&watched), events_(events), apply_(std::move(apply)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (events_.contains(event->type())) {
            // The filter is the call's context, so a call still queued when it is destroyed is
            // dropped.
            QMetaObject::invokeMethod(this, apply_, Qt::QueuedConnection);
        }
        // False passes the event on to its receiver.
        return false;
    }

private:
    QList<QEvent::Type> events_;
    std::function<void()> apply_;
};

} // namespace

void reapplyAfterQt(QObject& watched, std::initializer_list<QEvent::Type> events,
                    std::function<void()> apply) {
    watched.installEventFilter(new Reapply(watched, events, std::move(apply)));
}

} // namespace varko
