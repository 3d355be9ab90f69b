#include "DisplayCheck.h"
#include "DisplayStart.h"
#include "LinuxBeep.h"
#include "Platform.h"
#include "WaylandPlatform.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

// The Linux desktops, X11 and Wayland alike: the display is chosen before Qt starts, the beep
// is the X bell or the Wayland desktop's bell sound.
namespace varko::platform {

std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv) {
    return varko::startOnDisplay(chooseDisplay(), argc, argv);
}

void prepareApplication() {} // the desktop has the face the game's texts are drawn in

QCursor pointer(const QCursor& picture) {
    return picture;
}

void showWindow(QWidget& window) {
    window.show();
}

std::unique_ptr<Beep> systemBeep() {
    return std::make_unique<LinuxBeep>();
}

void afterBox(QWidget& /*owner*/) {}

void endProgram() {
    QCoreApplication::exit(0);
}

int finishProcess(int status) {
    if (onWayland()) {
        // Qt 6.4's Wayland plugin may deadlock while it stops its event threads in QApplication's
        // destructor: a read the main thread prepared just before is never cancelled, so the
        // other thread waits for it forever and the window closes but the process never ends.
        // With the program's own parts gone, nothing is left that the system does not clean up.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace varko::platform
