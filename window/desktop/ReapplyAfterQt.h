#pragma once

#include <QEvent>
#include <functional>
#include <initializer_list>

class QObject;

namespace varko {

// Runs `apply` each time `watched` receives one of `events`, queued until Qt has finished its
// own handling of the event, which would otherwise undo what `apply` set. Lives as long as
// `watched`.
void reapplyAfterQt(QObject& watched, std::initializer_list<QEvent::Type> events,
                    std::function<void()> apply);

} // namespace varko
