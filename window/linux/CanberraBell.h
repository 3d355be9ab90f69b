#pragma once

#include "Beep.h"

#include <cstdint>

struct ca_context;

namespace varko {

// The desktop's "bell" event sound, played through libcanberra: the beep on Wayland, where Qt
// has none. The library is opened on the first sound, so a session that never needs it never
// maps it. Without the library, or without a sound device, the beep is silent and prints
// nothing: alsa-lib's complaints about a missing card are dropped.
class CanberraBell final : public Beep {
public:
    // The library by its soname, the name its runtime package ships; the unversioned name is
    // only there with the -dev package.
    static constexpr const char* kLibrary = "libcanberra.so.0";

    explicit CanberraBell(const char* library = kLibrary) : library_(library) {}
    CanberraBell(const CanberraBell&) = delete;
    CanberraBell& operator=(const CanberraBell&) = delete;
    ~CanberraBell() override;

    void sound() override { play(); }
    // Whether the sound reached a sound device.
    bool play();

private:
    bool open();

    const char* library_;
    bool unavailable_ = false; // the library or its context could not be had: stay silent
    ca_context* context_ = nullptr;
    int (*play_)(ca_context*, std::uint32_t, ...) = nullptr;
    int (*destroy_)(ca_context*) = nullptr;
};

} // namespace varko
