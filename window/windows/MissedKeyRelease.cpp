#include "MissedKeyRelease.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <qt_windows.h>

namespace varko {

namespace {

class MissedKeyRelease : public QObject, public QAbstractNativeEventFilter {
public:
    explicit MissedKeyRelease(QObject& owner) : QObject(&owner) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MissedKeyRelease() override {
        if (QCoreApplication* application = QCoreApplication::instance()) {
            application->removeNativeEventFilter(this);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "windows_generic_MSG") {
            return false;
        }
        const auto* msg = static_cast<const MSG*>(message);
        // Bit 30 of a key message: the key was down before it. Clear on a press: a fresh one.
        constexpr LPARAM wasDown = LPARAM{1} << 30;
        constexpr LPARAM released = LPARAM{1} << 31;
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
            (msg->lParam & wasDown) == 0) {
            // The release Windows sends, to the window about to get the press. Qt forgets a
            // key it still holds, or, holding none, does nothing with it.
            SendMessageW(msg->hwnd, WM_KEYUP, msg->wParam, msg->lParam | wasDown | released);
        }
        return false; // the press itself goes on to Qt
    }
};

} // namespace

void tellQtOfMissedKeyReleases(QObject& owner) {
    new MissedKeyRelease(owner); // a child of owner, which deletes it
}

} // namespace varko
