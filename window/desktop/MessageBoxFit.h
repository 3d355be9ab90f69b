#pragma once

#include <QString>

class QMessageBox;

namespace varko {

// Readies a message box for the desktop before it is shown: wide enough that the title bar
// shows its whole title beside the window manager's buttons, and able to live in whatever
// surface the window system imposes, its content keeping its size in the middle.
void fitToDesktop(QMessageBox& box);

// The width a title bar needs for `title` in the desktop's font with the buttons beside it.
int titleBarWidth(const QString& title);

} // namespace varko
