/*
 * Judges from the environment, before Qt starts, which window systems it could open. platformOrder
 * lists the entries to try, x11 and wayland look at their own, and chooseDisplay leaves out the
 * certain failures and joins the problem of every entry into one line. The environment and the
 * socket probe come in as functions; the overload without arguments supplies the process's own.
 */
#include "DisplayCheck.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace varko {

namespace {

// One window system Qt would try, and what stands in its way.
struct Candidate {
    std::string entry; // as in QT_QPA_PLATFORM, options included
    // Set only when the environment or the socket rules the entry out; a doubtful one stays for Qt
    // to try.
    bool certainlyUnusable = false;
    std::string problem; // in plain words, naming the variable
};

std::string quoted(const std::string& text) {
    return '"' + text + '"';
}

// The list Qt 6 builds when QT_QPA_PLATFORM does not name one: Wayland first when the session
// says so, then X11 when DISPLAY is set, X11 alone otherwise.
std::vector<std::string> platformOrder(const Environment& environment) {
    std::vector<std::string> order;
    const std::string chosen = environment("QT_QPA_PLATFORM");
    // Splits at semicolons and skips empty parts, so ";wayland;;xcb" gives wayland and xcb.
    for (std::string_view rest = chosen; !rest.empty();) {
        const std::size_t end = rest.find(';');
        if (const std::string_view entry = rest.substr(0, end); !entry.empty()) {
            order.emplace_back(entry);
        }
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Tests the variable, not the list: a value of semicolons alone returns an empty list instead
    // of the defaults, and chooseDisplay then refuses.
    if (!chosen.empty()) {
        return order;
    }
    if (!environment("WAYLAND_DISPLAY").empty() || environment("XDG_SESSION_TYPE") == "wayland") {
        order.emplace_back("wayland");
    }
    order.emplace_back("xcb");
    return order;
}

Candidate x11(const Environment& environment, bool alone) {
    const std::string display = environment("DISPLAY");
    if (display.empty()) {
        return {.entry = {},
                .certainlyUnusable = true,
                .problem = alone ? "neither DISPLAY (X11) nor WAYLAND_DISPLAY (Wayland) is set"
                                 : "DISPLAY (X11) is not set"};
    }
    // A set DISPLAY is not probed, so X11 stays a candidate and this text is needed only if Qt
    // itself fails.
    return {.entry = {},
            .certainlyUnusable = false,
            .problem = "the X display " + quoted(display) +
                       " named by DISPLAY cannot be reached or refused the connection"};
}

Candidate wayland(const Environment& environment, const SocketAnswers& socketAnswers) {
    // Comes before the name and the runtime directory are looked at, as neither matters to a
    // connection that is already open.
    if (!environment("WAYLAND_SOCKET").empty()) { // a connection handed over by the launcher
        return {.entry = {},
                .certainlyUnusable = false,
                .problem = "the Wayland connection handed over in WAYLAND_SOCKET did not work"};
    }
    const std::string named = environment("WAYLAND_DISPLAY");
    // The fallback keeps name from being empty, which front() below requires.
    const std::string name = named.empty() ? "wayland-0" : named;
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    const bool fullPath = name.front() == '/';
    const std::string at = quoted(name) + (fullPath ? "" : " in XDG_RUNTIME_DIR");
    const std::string problem =
        named.empty() ? "no Wayland display answers at " + at + " (WAYLAND_DISPLAY is not set)"
                      : "the Wayland display " + at + " named by WAYLAND_DISPLAY does not answer";
    if (!fullPath && runtime.empty()) {
        return {.entry = {},
                .certainlyUnusable = true,
                .problem = problem + ", and XDG_RUNTIME_DIR is not set"};
    }
    // An absolute name is probed as it stands; "wayland-1" under "/run/user/1000" is probed as
    // "/run/user/1000/wayland-1".
    return {.entry = {},
            .certainlyUnusable = !socketAnswers(fullPath ? name : runtime + '/' + name),
            .problem = problem};
}

std::string lineFor(const std::vector<const Candidate*>& candidates) {
    std::string line = "varko: cannot open the game window: ";
    if (candidates.empty()) {
        return line + "QT_QPA_PLATFORM names no window system.";
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        line += (i == 0 ? "" : "; ") + candidates[i]->problem;
    }
    return line + '.';
}

} // namespace

DisplayChoice chooseDisplay(const Environment& environment, const SocketAnswers& socketAnswers) {
    const std::vector<std::string> order = platformOrder(environment);
    std::vector<Candidate> candidates;
    for (const std::string& entry : order) {
        // Options are cut for the comparison only, and the whole entry is stored below. Without a
        // colon, find gives npos and substr keeps everything.
        const std::string_view name = std::string_view(entry).substr(0, entry.find(':'));
        Candidate candidate;
        if (name == "xcb") {
            // X11 counts as alone only as the sole default entry: when QT_QPA_PLATFORM names xcb,
            // the problem speaks of DISPLAY and not of Wayland.
            candidate =
                x11(environment, order.size() == 1 && environment("QT_QPA_PLATFORM").empty());
        } else if (name.starts_with("wayland")) {
            candidate = wayland(environment, socketAnswers);
        } else { // offscreen, vnc, eglfs, or none Qt knows: only Qt can tell
            candidate.problem = "the window system " + quoted(std::string(name)) +
                                " named by QT_QPA_PLATFORM cannot be used here";
        }
        candidate.entry = entry;
        candidates.push_back(std::move(candidate));
    }

    std::vector<const Candidate*> all;
    std::string usable;
    for (const Candidate& candidate : candidates) {
        // These pointers hold because candidates no longer grows; another push_back could move its
        // elements.
        all.push_back(&candidate);
        if (!candidate.certainlyUnusable) {
            usable += (usable.empty() ? "" : ";") + candidate.entry;
        }
    }
    DisplayChoice choice;
    choice.failure = lineFor(all);
    if (usable.empty()) {
        choice.refusal = choice.failure;
    } else if (candidates.front().certainlyUnusable) { // Qt stops at the first that works
        // With "wayland;xcb" and a dead Wayland socket this is "xcb". When the first entry is
        // usable, platforms stays unset even if a later one was ruled out.
        choice.platforms = usable;
    }
    return choice;
}

DisplayChoice chooseDisplay() {
    const auto environment = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value == nullptr ? "" : value);
    };
    // A socket file may outlive its compositor: only a connection tells.
    const auto socketAnswers = [](const std::string& path) {
        sockaddr_un address{};
        // The terminating null must fit too, so a path exactly as long as sun_path is already too
        // long.
        if (path.size() >= sizeof(address.sun_path)) {
            return true; // libwayland refuses such a path itself, and says so
        }
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            // Without a socket nothing was learnt about the display, and true keeps it among the
            // candidates.
            return true;
        }
        const bool answers =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        ::close(fd);
        return answers;
    };
    return chooseDisplay(environment, socketAnswers);
}

} // namespace varko
