#pragma once

#include "Beep.h"

struct ca_context;

namespace varko {

// The desktop's default beep. Qt rings the bell everywhere but on Wayland, where it has none;
// there the desktop's "bell" event sound is played instead.
class SystemBeep final : public Beep {
public:
    SystemBeep() = default;
    SystemBeep(const SystemBeep&) = delete;
    SystemBeep& operator=(const SystemBeep&) = delete;
    ~SystemBeep() override;

    void sound() override;

private:
    ca_context* canberra_ = nullptr; // opened on the first Wayland beep
};

} // namespace varko
