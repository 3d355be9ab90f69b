#pragma once

#include "Beep.h"

#include <memory>

namespace varko {

// The beep of the Linux desktops. Qt rings the bell on X11 but has none on Wayland; there the
// desktop's "bell" event sound is played instead.
class LinuxBeep final : public Beep {
public:
    LinuxBeep();
    LinuxBeep(const LinuxBeep&) = delete;
    LinuxBeep& operator=(const LinuxBeep&) = delete;
    ~LinuxBeep() override;

    void sound() override;

private:
    std::unique_ptr<Beep> waylandBell_; // made on the first Wayland beep
};

} // namespace varko
