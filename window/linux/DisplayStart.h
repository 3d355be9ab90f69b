#pragma once

#include "DisplayCheck.h"

#include <QApplication>
#include <memory>

namespace varko {

// Starts Qt on the window systems `choice` leaves, or gives one line on stderr that says what
// could not be used, instead of Qt's abort: null when the choice refused before Qt started, and
// the process ends with status 1 when Qt itself found no window system to use. The window
// systems to try reach Qt as its -platform argument, so the environment stays as it was. Qt's
// messages while it starts are held and shown once it has started, so that one it tried in vain
// before the one that worked says nothing.
std::unique_ptr<QApplication> startOnDisplay(const DisplayChoice& choice, int argc, char** argv);

} // namespace varko
