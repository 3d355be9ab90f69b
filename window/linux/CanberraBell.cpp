#include "CanberraBell.h"

#include <canberra.h>
#include <dlfcn.h>
#include <type_traits>

namespace varko {

namespace {

// The header checks the types; the library itself is only ever opened at run time. (Not
// ca_context_play's: its sentinel attribute does not survive into a type.)
static_assert(std::is_same_v<int (*)(ca_context*), decltype(&ca_context_destroy)>);
static_assert(std::is_same_v<int (*)(ca_context**), decltype(&ca_context_create)>);

// alsa-lib's snd_lib_error_handler_t. With no card, alsa-lib prints eight lines to stderr for
// every sound libcanberra tries; the play call's result already says all the game needs.
void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}
using AlsaErrorHandler = decltype(&dropAlsaError);

template <typename Function> Function symbol(void* library, const char* name) {
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

// The libraries stay loaded: libcanberra, its backends and alsa-lib keep global state they never
// free (ltdl's modules, alsa-lib's configuration), which unloading would only turn into leaks.
CanberraBell::~CanberraBell() {
    if (context_ != nullptr) {
        destroy_(context_);
    }
}

bool CanberraBell::open() {
    // libcanberra's ALSA backend loads the same alsa-lib, so the quiet handler holds for it.
    // Installed first: a context may already touch the device when it is made.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        if (auto setHandler =
                symbol<int (*)(AlsaErrorHandler)>(alsa, "snd_lib_error_set_handler")) {
            setHandler(dropAlsaError);
        }
    }
    void* canberra = dlopen(library_, RTLD_LAZY | RTLD_LOCAL);
    if (canberra == nullptr) {
        return false;
    }
    auto create = symbol<decltype(&ca_context_create)>(canberra, "ca_context_create");
    play_ = symbol<decltype(play_)>(canberra, "ca_context_play");
    destroy_ = symbol<decltype(destroy_)>(canberra, "ca_context_destroy");
    if (create == nullptr || play_ == nullptr || destroy_ == nullptr) {
        return false;
    }
    if (create(&context_) != CA_SUCCESS) {
        context_ = nullptr;
        return false;
    }
    return true;
}

bool CanberraBell::play() {
    if (unavailable_) {
        return false;
    }
    if (context_ == nullptr && !open()) {
        unavailable_ = true;
        return false;
    }
    // A failed sound is tried again next time: a sound device may have been plugged in.
    return play_(context_, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Hit",
                 nullptr) == CA_SUCCESS;
}

} // namespace varko
