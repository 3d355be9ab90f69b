#include "DisplayCheck.h"

#include <cstdlib>
#include <string_view>

#if defined(__unix__) && !defined(__APPLE__)
#include <unistd.h>
#endif

namespace varko {

namespace {

const char* const kNoDisplay =
    "no display: neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set";
const char* const kNoX11 = "no X display: DISPLAY is not set";
const char* const kNoWayland =
    "no Wayland socket: WAYLAND_DISPLAY is not set and XDG_RUNTIME_DIR holds no wayland-0";

} // namespace

std::optional<std::string> missingDisplay(const Environment& environment,
                                          bool waylandSocketExists) {
    const bool x11 = !environment("DISPLAY").empty();
    const bool wayland = !environment("WAYLAND_DISPLAY").empty() || waylandSocketExists;
    // Qt tries each platform of a list in turn ("wayland;xcb", each maybe with ":options").
    const std::string platforms = environment("QT_QPA_PLATFORM");
    bool wantsX11 = false;
    bool wantsWayland = false;
    for (std::string_view rest = platforms; !rest.empty();) {
        const std::size_t end = rest.find(';');
        const std::string_view entry = rest.substr(0, end);
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.starts_with("xcb")) {
            wantsX11 = true;
        } else if (name.starts_with("wayland")) {
            wantsWayland = true;
        } else if (!name.empty()) {
            return std::nullopt; // offscreen, vnc, eglfs: a platform that finds its own output
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    if (!wantsX11 && !wantsWayland) { // Qt's own choice: either will do
        wantsX11 = true;
        wantsWayland = true;
    }
    if ((wantsX11 && x11) || (wantsWayland && wayland)) {
        return std::nullopt;
    }
    const char* problem = wantsX11 && wantsWayland ? kNoDisplay : wantsX11 ? kNoX11 : kNoWayland;
    return std::string("varko: cannot open the game window, ") + problem + ".";
}

std::optional<std::string> missingDisplay() {
#if defined(__unix__) && !defined(__APPLE__)
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value == nullptr ? "" : value);
    };
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    // A plain access() check: std::filesystem would cost the start-up more than the check.
    const bool socket = !runtime.empty() && ::access((runtime + "/wayland-0").c_str(), F_OK) == 0;
    return missingDisplay(environment, socket);
#else
    return std::nullopt; // Windows and macOS always have their one display
#endif
}

} // namespace varko
