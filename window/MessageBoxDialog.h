#pragma once

#include "Ports.h"

namespace varko {

// The desktop's own message box: modal, no icon, one OK button.
class MessageBoxDialog final : public MessageBox {
public:
    void show(const std::string& prompt, const std::string& title) override;
};

} // namespace varko
