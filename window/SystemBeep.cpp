/*
 * Chooses the bell at each call: on Wayland, in builds with VARKO_WAYLAND_BELL, a CanberraBell
 * created at the first beep and then reused, otherwise Qt's beep.
 */
#include "SystemBeep.h"

#include <QApplication>

#ifdef VARKO_WAYLAND_BELL
#include "CanberraBell.h"
#endif

namespace varko {

bool isWaylandPlatform(QStringView platformName) {
    // The hyphen matters: "wayland-egl" matches, "waylandx" does not.
    return platformName == QLatin1String("wayland") ||
           platformName.startsWith(QLatin1String("wayland-"));
}

SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

void SystemBeep::sound() {
#ifdef VARKO_WAYLAND_BELL
    if (isWaylandPlatform(QGuiApplication::platformName())) {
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
