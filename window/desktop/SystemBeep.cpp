#include "SystemBeep.h"

#include "WaylandPlatform.h"

#include <QApplication>

#ifdef VARKO_WAYLAND_BELL
#include "CanberraBell.h"
#endif
#ifdef __EMSCRIPTEN__
#include "BrowserPage.h"
#endif

namespace varko {

SystemBeep::SystemBeep() = default;
SystemBeep::~SystemBeep() = default;

void SystemBeep::sound() {
#ifdef __EMSCRIPTEN__
    pageBeep(); // Qt's wasm platform has no bell
    return;
#endif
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
