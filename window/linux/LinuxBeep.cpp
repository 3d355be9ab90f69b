/*
 * Beeps through Qt, except on Wayland, where one CanberraBell is made at the first beep and reused
 * after that.
 */
#include "LinuxBeep.h"

#include "CanberraBell.h"
#include "WaylandPlatform.h"

#include <QApplication>

namespace varko {

LinuxBeep::LinuxBeep() = default;
LinuxBeep::~LinuxBeep() = default;

void LinuxBeep::sound() {
    if (!onWayland()) {
        QApplication::beep();
        return;
    }
    if (waylandBell_ == nullptr) {
        waylandBell_ = std::make_unique<CanberraBell>();
    }
    waylandBell_->sound();
}

} // namespace varko
