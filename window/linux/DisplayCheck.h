#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varko {

// Reads one environment variable; empty when it is not set.
using Environment = std::function<std::string(const char* name)>;

// Whether something accepts a connection on the local socket at this path.
using SocketAnswers = std::function<bool(const std::string& path)>;

// What to do with the window systems Qt would try, given the environment, decided before Qt
// starts: Qt aborts with a hint to reinstall the program when none works, and complains on
// stderr about each one it tried in vain before the one that worked.
struct DisplayChoice {
    // Set when none of them can work: one line for the player, naming what could not be used.
    std::optional<std::string> refusal;
    // Set when some of them certainly cannot work: the list for Qt to try instead
    // (QT_QPA_PLATFORM's form), without them.
    std::optional<std::string> platforms;
    // The line to give should Qt still find none of them usable, such as an X server that
    // refuses the connection.
    std::string failure;
};

DisplayChoice chooseDisplay(const Environment& environment, const SocketAnswers& socketAnswers);

// The same for this process's own environment and sockets.
DisplayChoice chooseDisplay();

} // namespace varko
