/*
 * Decides from environment variables and one socket file whether a display seems reachable, and
 * returns a message if not. The overload without arguments gathers the real values; the other only
 * judges what it is given.
 */
#include "DisplayCheck.h"

#include <cstdlib>
#include <unistd.h>

namespace varko {

namespace {

const char* const kNoX11 = "no X display: DISPLAY is not set";
const char* const kNoWayland =
    "no Wayland socket: WAYLAND_DISPLAY is not set and XDG_RUNTIME_DIR holds no wayland-0";

} // namespace

std::optional<std::string> missingDisplay(const Environment& environment,
                                          bool waylandSocketExists) {
    const std::string platform = environment("QT_QPA_PLATFORM");
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty() || waylandSocketExists;
    std::string problem;
    if (platform.empty()) {
        if (!x11 && !wayland) {
            problem = "no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
        }
    } else if (platform.starts_with("xcb")) {
        // A named platform needs its own display: xcb with only WAYLAND_DISPLAY set is still a
        // problem.
        if (!x11) {
            problem = kNoX11;
        }
    } else if (platform.starts_with("wayland")) {
        if (!wayland) {
            problem = kNoWayland;
        }
    }
    // Any other platform (offscreen, vnc, eglfs) finds its own output.
    if (problem.empty()) {
        return std::nullopt;
    }
    return "varko: cannot open the game window, " + problem + ".";
}

std::optional<std::string> missingDisplay() {
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        // An unset variable gives null, which std::string cannot be built from; unset and empty
        // then read alike.
        return std::string(value == nullptr ? "" : value);
    };
    // Empty, it would make the path /wayland-0, at the root, so the check is then skipped.
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    // A plain access() check: std::filesystem would cost the start-up more than the check.
    const bool socket = !runtime.empty() && ::access((runtime + "/wayland-0").c_str(), F_OK) == 0;
    return missingDisplay(environment, socket);
}

} // namespace varko
