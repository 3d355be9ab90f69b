#include "WindowEdge.h"

#include "MessageBoxDialog.h"

#include <QCoreApplication>

namespace varko {

void WindowEdge::defaultShowBox(QWidget& owner, const Effects::Box& box) {
    showMessageBoxDialog(owner, box.prompt, box.title);
}

void WindowEdge::defaultEndProgram() {
    QCoreApplication::exit(0);
}

} // namespace varko
