#pragma once

#include <string>

class QWidget;

namespace varko {

// The desktop's own message box: modal, no icon, one OK button, owned by `owner` and centred
// over it. Returns once the box is dismissed.
void showMessageBoxDialog(QWidget& owner, const std::string& prompt, const std::string& title);

} // namespace varko
