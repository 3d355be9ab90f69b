#pragma once

#include <string>

class QWidget;

namespace varko {

// The desktop's own message box: modal, no icon, one OK button, owned by `owner` and centred
// over it. It is wide enough that the title bar shows its whole title beside the window
// manager's buttons, and it lives in whatever surface the window system imposes, its content
// keeping its size in the middle. Returns once the box is dismissed.
void showMessageBoxDialog(QWidget& owner, const std::string& prompt, const std::string& title);

} // namespace varko
