#pragma once

#include <QStringView>

namespace varko {

// Whether Qt's platform plugin of this name is one of the Wayland ones ("wayland", "wayland-egl",
// ...). There Qt's own beep is silent and the compositor, not the window, decides its size.
bool isWaylandPlatform(QStringView platformName);

// The same for the platform this program runs on.
bool onWayland();

} // namespace varko
