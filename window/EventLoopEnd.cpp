/*
 * Asks the running Qt event loop to return status 0.
 */
#include "EventLoopEnd.h"

#include <QCoreApplication>

namespace varko {

void EventLoopEnd::end() {
    QCoreApplication::exit(0);
}

} // namespace varko
