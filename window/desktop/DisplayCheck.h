#pragma once

#include <functional>
#include <optional>
#include <string>

namespace varko {

// Reads one environment variable; empty when it is not set.
using Environment = std::function<std::string(const char* name)>;

// What is missing for Qt to open a window, as one line for the player, or nothing when a
// display is there. Without one Qt would abort with a hint to reinstall the program.
// `waylandSocketExists` tells whether Wayland's default socket is in the runtime directory.
std::optional<std::string> missingDisplay(const Environment& environment, bool waylandSocketExists);

// The same for this process's own environment.
std::optional<std::string> missingDisplay();

} // namespace varko
