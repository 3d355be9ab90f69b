#include "ImposedSize.h"

#include "WaylandPlatform.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace varko {

namespace {

// The most a window manager's frame takes around a window: a title bar, and a border on each
// side (openbox, xfwm4, metacity and their themes take less).
constexpr QMargins kLargestFrame{4, 32, 4, 4};

// Whether a window of `size` fits in `room` with the largest frame around it.
bool fitsWithFrame(QSize size, QSize room) {
    const QSize framed = size.grownBy(kLargestFrame);
    return framed.boundedTo(room) == framed;
}

int originOnAxis(int surface, int field) {
    return (surface - field) / 2;
}

int scaled(int length, qreal scale) {
    return qRound(length * scale);
}

void liftSizeLimits(QWidget& window) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// A tiling compositor (sway) floats a window at its own size when its minimum and maximum agree
// as it maps it. Qt 6.4 clamps every size a compositor configures to those limits and commits
// a geometry the compositor may reject as a protocol error, so they are set only where the
// compositor's first configure left the size to the window, for the first frame alone: they
// are lifted as soon as that frame is committed, before anything the compositor answers to it
// is read, and from then on every configure is taken as it comes.
class FixedForTheFirstFrame : public QObject {
public:
    FixedForTheFirstFrame(QWidget& window, QSize size)
        : QObject(&window), window_(window), size_(size) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The native window exists once the widget is being shown.
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            window_.windowHandle()->installEventFilter(this);
            return false;
        }
        QWindow* native = window_.windowHandle();
        if (watched != native || event->type() != QEvent::Expose) {
            return false;
        }
        native->removeEventFilter(this);
        deleteLater();
        if (native->size() != size_ || native->windowStates() != Qt::WindowNoState) {
            return false;
        }
        window_.setFixedSize(size_);
        // The first expose paints and commits the first frame before it returns.
        QCoreApplication::sendEvent(native, event);
        liftSizeLimits(window_);
        return true;
    }

private:
    QWidget& window_;
    QSize size_;
};

// How long after a refit to fullscreen the window draws itself once more; see below.
constexpr int kRedrawAfterRefitMs = 300;

// A fixed window that a window manager makes fullscreen: some managers (awesome) keep the size
// its hints fix, in the corner of the screen, and apply hints only as they enter the state.
// There the window lifts its limits and asks for fullscreen once more. Back in the normal
// state it is fixed again once the manager has given back its size: a resize of its own before
// that would also move it to where it stood in fullscreen, the screen's corner, and a manager
// that honours the request (awesome, i3) would leave it there with its title bar off-screen.
// awesome frames every window in a 32-bit window of its own, which the X server composites
// onto the screen by itself. Right after the frame has gone to normal and back to fullscreen,
// the server may drop the window's first frames at the screen's size: the window's contents
// are right, the screen keeps the old picture, and no event tells the window. So once the
// refitted window has the screen's size it draws itself once more, when the manager is done.
class FixedUnlessFullScreen : public QObject {
public:
    FixedUnlessFullScreen(QWidget& window, QSize size)
        : QObject(&window), window_(window), size_(size) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_) {
            return false;
        }
        if (event->type() == QEvent::Resize) {
            redrawOnceRefitted();
            fixOnceGivenBack();
        } else if (event->type() == QEvent::WindowStateChange) {
            followState();
        }
        return false;
    }

private:
    void followState() {
        QWindow* native = window_.windowHandle();
        if (window_.isFullScreen()) {
            refitting_ = false;
            if (window_.size() != window_.screen()->size() &&
                window_.minimumSize() == window_.maximumSize()) {
                liftSizeLimits(window_);
                refitting_ = true;
                native->setWindowStates(Qt::WindowNoState);
            }
        } else if (window_.windowState() == Qt::WindowNoState) {
            awaitingScreenSize_ = refitting_;
            awaitingOwnSize_ = !refitting_;
            if (refitting_) {
                native->setWindowStates(Qt::WindowFullScreen);
            } else if (window_.size() == size_) {
                fixOnceGivenBack();
            }
        }
    }

    // After the state, the next size the manager gives in the normal state is its own.
    void fixOnceGivenBack() {
        if (!awaitingOwnSize_ || window_.windowState() != Qt::WindowNoState) {
            return;
        }
        awaitingOwnSize_ = false;
        window_.setFixedSize(size_);
    }

    void redrawOnceRefitted() {
        if (!awaitingScreenSize_ || window_.size() != window_.screen()->size()) {
            return;
        }
        awaitingScreenSize_ = false;
        QTimer::singleShot(kRedrawAfterRefitMs, &window_, [this] { window_.update(); });
    }

    QWidget& window_;
    QSize size_;
    bool refitting_ = false;
    bool awaitingScreenSize_ = false;
    bool awaitingOwnSize_ = false;
};

} // namespace

FieldPlacement placeField(QSize surface, QSize field) {
    qreal scale = std::min(
        {1.0, qreal(surface.width()) / field.width(), qreal(surface.height()) / field.height()});
    // A few pixels short, the field is shown at its own size with those pixels of its edges
    // outside the window: a scale that close to 1 would blur every picture for nothing.
    if (surface.width() >= field.width() - kCropInsteadOfScaling &&
        surface.height() >= field.height() - kCropInsteadOfScaling) {
        scale = 1;
    }
    const QSize shown = scale < 1 ? scaledRect(QRect(QPoint(), field), scale).size() : field;
    const QPoint origin(originOnAxis(surface.width(), shown.width()),
                        originOnAxis(surface.height(), shown.height()));
    return {QRect(origin, shown), scale};
}

QRect scaledRect(QRect atOwnSize, qreal scale) {
    const QPoint topLeft(scaled(atOwnSize.x(), scale), scaled(atOwnSize.y(), scale));
    const QPoint end(scaled(atOwnSize.x() + atOwnSize.width(), scale),
                     scaled(atOwnSize.y() + atOwnSize.height(), scale));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

void requestFixedSize(QWidget& window, QSize size) {
    if (onWayland()) {
        window.resize(size);
        // Wayland tells a window neither where it stands nor what a shell's panels take: the
        // output is all the room it knows of. On an output too small for the game with its
        // frame, a window at its own size would run off the screen, so it opens maximized, and
        // the shell configures the room there really is (below its panel, say), which the
        // window fills with the whole game shrunk.
        if (!fitsWithFrame(size, window.screen()->geometry().size())) {
            window.setWindowState(Qt::WindowMaximized);
            return;
        }
        window.installEventFilter(new FixedForTheFirstFrame(window, size));
        return;
    }
    window.setFixedSize(size);
    // In the browser the page stands in for the desktop, with no window manager to frame,
    // fit or fullscreen the window.
    if (QGuiApplication::platformName() == QLatin1String("wasm")) {
        return;
    }
    const QRect room = window.screen()->availableGeometry();
    if (fitsWithFrame(size, room.size())) {
        window.installEventFilter(new FixedUnlessFullScreen(window, size));
        return;
    }
    // A fixed window larger than the work area would stay cut off: the window manager fits a
    // maximized one to it (and with no window manager, the work area's corner and size are
    // its own), and the window shows the whole game shrunk.
    liftSizeLimits(window);
    window.move(room.topLeft());
    window.resize(size.boundedTo(room.size()));
    window.setWindowState(Qt::WindowMaximized);
}

void letWindowSystemImposeSize(QWidget& window) {
    if (!onWayland()) { // only there the compositor decides
        return;
    }
    // The minimum stays: a box is small, and no drag of its corner may hide its text.
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace varko
