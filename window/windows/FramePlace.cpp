#include "FramePlace.h"

#include <QEvent>
#include <QWidget>
#include <qt_windows.h>

namespace varko {

namespace {

bool onWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// The border Qt takes Windows to draw unseen beside a framed window, as its own Windows code
// works it out: the resize frame.
int assumedInvisibleBorder(HWND hwnd) {
    const UINT dpi = GetDpiForWindow(hwnd);
    return GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) +
           GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
}

void putFrameInPlace(QWidget& window) {
    const auto hwnd = reinterpret_cast<HWND>(window.winId());
    // Qt shifts only a framed window that was given a place.
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    if (!window.testAttribute(Qt::WA_Moved) || (style & (WS_DLGFRAME | WS_THICKFRAME)) == 0) {
        return;
    }
    // Through Qt, which would put back a window moved behind its back as it shows it.
    const int border = qRound(assumedInvisibleBorder(hwnd) / window.devicePixelRatioF());
    window.move(window.pos() + QPoint(border, 0));
}

// At its first show the window has its handle and its place, and is not on the screen yet.
class FirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            putFrameInPlace(*static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }
};

} // namespace

void keepFrameInPlace(QWidget& window) {
    if (onWine()) {
        window.installEventFilter(new FirstShow(&window));
    }
}

} // namespace varko
