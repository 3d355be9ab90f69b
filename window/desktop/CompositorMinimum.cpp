#include "CompositorMinimum.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <cstdint>
#include <dlfcn.h>
#include <qpa/qplatformnativeinterface.h>

struct wl_proxy;

namespace varko {

namespace {

using Marshal = void (*)(wl_proxy*, std::uint32_t, ...);

// The request's number in xdg_toplevel, unchanged since the first stable xdg-shell.
constexpr std::uint32_t kSetMinSize = 8;

// The library is Qt's Wayland plugin's, already loaded in every process this is called in.
Marshal marshalFunction() {
    static const Marshal marshal = []() -> Marshal {
        void* library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library != nullptr ? reinterpret_cast<Marshal>(dlsym(library, "wl_proxy_marshal"))
                                  : nullptr;
    }();
    return marshal;
}

} // namespace

bool leaveMinimumToCompositor(QWidget& widget, QSize minimum) {
    QWindow* window = widget.windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* toplevel =
        static_cast<wl_proxy*>(native != nullptr && window != nullptr
                                   ? native->nativeResourceForWindow("xdg_toplevel", window)
                                   : nullptr);
    const Marshal marshal = marshalFunction();
    if (toplevel == nullptr || marshal == nullptr) {
        return false;
    }
    // Lifting Qt's minimum makes Qt send a minimum of none; the compositor takes the last
    // minimum it was sent before the next commit, so ours follows Qt's.
    widget.setMinimumSize(0, 0);
    // The compositor counts in the window's geometry, Qt's title bar and frame included.
    const QSize hinted = QHighDpi::toNativePixels(minimum.grownBy(window->frameMargins()), window);
    marshal(toplevel, kSetMinSize, std::int32_t(hinted.width()), std::int32_t(hinted.height()));
    // Qt committed its own minimum at once; ours counts from the next frame's commit.
    widget.update();
    return true;
}

} // namespace varko
