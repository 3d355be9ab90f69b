/*
 * Forwards the default box and program end to the dialog and platform functions; afterBox runs
 * once showMessageBoxDialog has returned.
 */
#include "WindowEdge.h"

#include "MessageBoxDialog.h"
#include "Platform.h"

namespace varko {

void WindowEdge::defaultShowBox(QWidget& owner, const Effects::Box& box) {
    showMessageBoxDialog(owner, box.prompt, box.title);
    platform::afterBox(owner);
}

void WindowEdge::defaultEndProgram() {
    platform::endProgram();
}

} // namespace varko
