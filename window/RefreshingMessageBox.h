#pragma once

#include "Ports.h"

#include <functional>
#include <utility>

namespace varko {

// The message box as the buttons see it: before a box goes up, the window shows the state the
// button has left, so a box never stands over targets and bullets that are already gone.
class RefreshingMessageBox final : public MessageBox {
public:
    RefreshingMessageBox(MessageBox& box, std::function<void()> refresh)
        : box_(box), refresh_(std::move(refresh)) {}

    void show(const std::string& prompt, const std::string& title) override {
        refresh_();
        box_.show(prompt, title);
    }

private:
    MessageBox& box_;
    std::function<void()> refresh_;
};

} // namespace varko
