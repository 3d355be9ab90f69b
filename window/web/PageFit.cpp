#include "PageFit.h"

#include "ImposedSize.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <emscripten.h>
#include <emscripten/bind.h>

namespace varko {

namespace {

// Qt's own frame around a box on the page, on either side.
constexpr int kBoxBorder = 4;

struct Game {
    QPointer<QWidget> window;
    QSize size;
};

Game& game() {
    static Game theGame;
    return theGame;
}

// clang-format off
// The page's layout viewport: the browser's window, or a phone's screen, in CSS pixels.
EM_JS(int, varko_page_width, (), { return document.documentElement.clientWidth; });
EM_JS(int, varko_page_height, (), { return document.documentElement.clientHeight; });

// In whole CSS pixels, so that the canvas stays on whole device pixels at a ratio of 1 and 2.
EM_JS(void, varko_place_canvas, (int left, int top, int width, int height), {
    const style = Module.qtContainerElements[0].style;
    style.left = left + "px";
    style.top = top + "px";
    style.width = width + "px";
    style.height = height + "px";
});

// Qt reads the canvas's size on a resize of the browser's window (and on a change of the
// canvas's own size); until then it would draw the first frame at the page's size.
EM_JS(void, varko_tell_qt_of_resize, (), { window.dispatchEvent(new Event("resize")); });

EM_JS(void, varko_watch_page, (), {
    window.addEventListener("resize", () => Module.varkoPlaceGame());
    // A new device pixel ratio at the same page size (a scale set through developer tools, a
    // window moved to a screen of another density) fires no resize of its own: Qt learns of
    // it, and so does the game, through one.
    const watchRatio = () => {
        matchMedia("(resolution: " + window.devicePixelRatio + "dppx)").addEventListener(
            "change", () => { watchRatio(); window.dispatchEvent(new Event("resize")); },
            {once: true});
    };
    watchRatio();
});
// clang-format on

void placeCanvas() {
    const QRect shown =
        placeField(QSize(varko_page_width(), varko_page_height()), game().size).rect;
    varko_place_canvas(shown.x(), shown.y(), shown.width(), shown.height());
}

// After a resize of the page or a change of its pixel ratio.
void placeGame() {
    if (game().window.isNull()) {
        return;
    }
    placeCanvas();
    // Qt keeps each window's pixels at the ratio they were painted at, and repaints only the
    // widgets asked for (an update of a window leaves its children's pixels as they are): every
    // widget is painted again, or the rest stays at the old ratio, or blank.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        window->update();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            widget->update();
        }
    }
}

// Qt wraps a box's text at half the screen's width; the page's screen is only the canvas.
// The text keeps its own lines where the screen has room for them.
class BoxLines : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Before the box's own show event, which fixes its size.
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                keepLines(*box);
            }
        }
        return false;
    }

private:
    static void keepLines(QMessageBox& box) {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label == nullptr || box.layout() == nullptr) {
            return;
        }
        const QMargins margins = box.layout()->contentsMargins();
        const int room =
            box.screen()->geometry().width() - margins.left() - margins.right() - 2 * kBoxBorder;
        label->setWordWrap(false);
        label->setMinimumWidth(qMin(label->sizeHint().width(), room));
    }
};

} // namespace

EMSCRIPTEN_BINDINGS(varko_page_fit) {
    emscripten::function("varkoPlaceGame", &placeGame);
}

void fitIntoPage(QWidget& window, QSize size) {
    game() = {&window, size};
    qApp->installEventFilter(new BoxLines(qApp));
    placeCanvas();
    varko_tell_qt_of_resize();
    varko_watch_page();
    // The canvas decides the window's size: the game's own, or less on a smaller page, where
    // the game shows itself shrunk. Full screen, the window has no frame, and Qt draws none.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.showFullScreen();
}

} // namespace varko
