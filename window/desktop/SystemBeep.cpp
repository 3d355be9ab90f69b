/*
 * Beeps through Qt, except on Wayland in a build with VARKO_WAYLAND_BELL, where one CanberraBell
 * is made at the first beep and then reused.
 */
#include "SystemBeep.h"

#include "WaylandPlatform.h"

#include <QApplication>

#ifdef VARKO_WAYLAND_BELL
#include "CanberraBell.h"
#endif

namespace varko {

SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

void SystemBeep::sound() {
#ifdef VARKO_WAYLAND_BELL
    if (onWayland()) {
        if (waylandBell_ == nullptr) {
            waylandBell_ = std::make_unique<CanberraBell>();
        }
        waylandBell_->sound();
        return;
    }
#endif
    QApplication::beep();
}

} // namespace varko
