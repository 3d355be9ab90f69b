#pragma once

#include "Beep.h"

#include <memory>

namespace varko {

// The desktop's default beep. Qt rings the bell everywhere but on Wayland, where it has none;
// there the desktop's "bell" event sound is played instead. On Windows Qt's beep is MessageBeep.
class SystemBeep final : public Beep {
public:
    SystemBeep();
    SystemBeep(const SystemBeep&) = delete;
    SystemBeep& operator=(const SystemBeep&) = delete;
    ~SystemBeep() override;

    void sound() override;

private:
    std::unique_ptr<Beep> waylandBell_; // made on the first Wayland beep, where there is one
};

} // namespace varko
