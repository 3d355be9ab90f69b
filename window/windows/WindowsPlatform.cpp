#include "BundledFont.h"
#include "FramePlace.h"
#include "MissedKeyRelease.h"
#include "Platform.h"

#include <QCoreApplication>
#include <QWidget>

// Windows: one display, always there; the program carries its face; the beep is Qt's
// (MessageBeep).
namespace varko::platform {

namespace {

class MessageBeep final : public Beep {
public:
    void sound() override { QApplication::beep(); }
};

} // namespace

std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}

void prepareApplication() {
    useBundledFont();
}

QCursor pointer(const QCursor& picture) {
    return picture;
}

void showWindow(QWidget& window) {
    keepFrameInPlace(window);
    tellQtOfMissedKeyReleases(window);
    window.show();
}

std::unique_ptr<Beep> systemBeep() {
    return std::make_unique<MessageBeep>();
}

void afterBox(QWidget& /*owner*/) {}

void endProgram() {
    QCoreApplication::exit(0);
}

int finishProcess(int status) {
    return status;
}

} // namespace varko::platform
