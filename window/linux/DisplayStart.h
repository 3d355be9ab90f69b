#pragma once

#include <QApplication>
#include <memory>

namespace varko {

// Starts Qt on a window system the environment offers, or gives one line on stderr that says
// what could not be used, instead of Qt's abort: null when it refused before Qt started, and
// the process ends with status 1 when Qt itself found no window system to use. Qt's messages
// while it starts are held and shown once it has started, so that one it tried in vain before
// the one that worked says nothing.
std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv);

} // namespace varko
