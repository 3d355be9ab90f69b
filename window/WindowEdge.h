#pragma once

#include "Effects.h"

#include <functional>

class QWidget;

namespace varko {

// The platform services a button's effects end in: a message box owned by the game window and
// the end of the program. The program's own are the defaults; a test puts recorders in their
// place.
struct WindowEdge {
    std::function<void(QWidget& owner, const Effects::Box& box)> showBox = defaultShowBox;
    std::function<void()> endProgram = defaultEndProgram;

    static void defaultShowBox(QWidget& owner, const Effects::Box& box);
    static void defaultEndProgram(); // leaves the event loop; the process exits with status 0
};

} // namespace varko
