#pragma once

#include "Ports.h"

#include <QPointer>
#include <QWidget>

namespace varko {

// The desktop's own message box: modal, no icon, one OK button, centred over its window.
class MessageBoxDialog final : public MessageBox {
public:
    // The window the boxes belong to; without one a box stands in the middle of the screen.
    void setWindow(QWidget* window) { window_ = window; }

    void show(const std::string& prompt, const std::string& title) override;

private:
    QPointer<QWidget> window_;
};

} // namespace varko
