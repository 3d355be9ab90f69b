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

    // Waits until the player closes the box, on every platform. In the browser a modal box can
    // wait only because the web build links with asyncify (cmake/WebPage.cmake, with the list
    // of what it leaves alone in cmake/web-asyncify-remove.txt): the box's event loop unwinds
    // to the browser while it waits, and comes back when the box closes.
    static void defaultShowBox(QWidget& owner, const Effects::Box& box);
    // The platform's end of the program (platform::endProgram in Platform.h).
    static void defaultEndProgram();
};

} // namespace varko
