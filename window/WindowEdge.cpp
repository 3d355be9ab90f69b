#include "WindowEdge.h"

#include "MessageBoxDialog.h"

#include <QCoreApplication>

#ifdef __EMSCRIPTEN__
#include "BrowserPage.h"
#endif

namespace varko {

void WindowEdge::defaultShowBox(QWidget& owner, const Effects::Box& box) {
    showMessageBoxDialog(owner, box.prompt, box.title);
#ifdef __EMSCRIPTEN__
    afterPageBox(owner);
#endif
}

void WindowEdge::defaultEndProgram() {
#ifdef __EMSCRIPTEN__
    endPage(); // a page outlives its program: leaving the event loop would leave the game running
#else
    QCoreApplication::exit(0);
#endif
}

} // namespace varko
