#pragma once

#include "Beep.h"

#include <QApplication>
#include <QCursor>
#include <memory>

class QWidget;

namespace varko {

// What differs between the platforms the game runs on, and nothing else. The build links one
// implementation: window/linux/ (X11 and Wayland), window/windows/ or window/web/ (a page in a
// browser). The game's window and main() call these; the adapters every platform shares are in
// window/desktop/.
namespace platform {

// Starts Qt on a display this platform offers. Null, with one line for the player on stderr,
// when none can be used.
std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv);

// What the application needs before any window is built, such as the face its texts take.
void prepareApplication();

// The game's pointer as this platform can show it.
QCursor pointer(const QCursor& picture);

// Puts the built game window on the screen (or on the page).
void showWindow(QWidget& window);

// The platform's beep, for the hits.
std::unique_ptr<Beep> systemBeep();

// Called when a message box owned by `owner` has closed.
void afterBox(QWidget& owner);

// The end of the program, once Exit's last box has closed: the game's windows go and nothing
// of the game takes input any more. On a desktop the event loop is left, exec() returns 0,
// and main() ends the process with that status (finishProcess). A page outlives its program,
// and there exec() hands the event loop to the browser and never returns: the windows are
// hidden, their timers stop, and the page says that the game has ended and offers to load it
// anew.
void endProgram();

// What main() returns once exec() has returned `status` and the program's own parts are gone,
// the application still alive; where the toolkit cannot be shut down safely the process ends
// here instead, with that status.
int finishProcess(int status);

} // namespace platform

} // namespace varko
