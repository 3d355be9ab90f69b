/*
 * Matches the plugin's name whole or by the prefix "wayland-": "wayland-egl" counts, "waylandish"
 * does not.
 */
#include "WaylandPlatform.h"

#include <QGuiApplication>

namespace varko {

bool isWaylandPlatform(QStringView platformName) {
    return platformName == QLatin1String("wayland") ||
           platformName.startsWith(QLatin1String("wayland-"));
}

bool onWayland() {
    return isWaylandPlatform(QGuiApplication::platformName());
}

} // namespace varko
