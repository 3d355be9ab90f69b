#pragma once

#include <QStringView>

namespace varko {

// Whether Qt's platform plugin of this name is one of the Wayland ones ("wayland", "wayland-egl",
// ...). There Qt's own beep is silent and the compositor, not the window, decides its size.
bool isWaylandPlatform(QStringView platformName);

// The same for the platform this program runs on.
bool onWayland();

// Whether the Wayland compositor this program runs on lays windows out in tiles (sway, and the
// compositors that speak its protocol, name their socket to the programs they start).
bool onTilingCompositor();

} // namespace varko
