#include "PageFit.h"
#include "Platform.h"

#include <QAbstractEventDispatcher>
#include <QBuffer>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <emscripten.h>

// The browser: a page stands in for the desktop's window, pointer, bell and end of the program.
namespace varko::platform {

namespace {

// The cursor shape that stands for the game's picture; nothing else in the game uses it.
constexpr Qt::CursorShape kMarker = Qt::CrossCursor;

// clang-format off
// Whenever Qt puts the marker on the canvas, the picture takes its place: at 1x, and at 2x
// scaled by whole pixels for screens of higher density.
EM_JS(void, varko_use_pointer, (const char* picture1x, const char* picture2x, int x, int y), {
    const canvas = Module.qtContainerElements[0];
    const css = "-webkit-image-set(url(" + UTF8ToString(picture1x) + ") 1x, url(" +
        UTF8ToString(picture2x) + ") 2x) " + x + " " + y + ", crosshair";
    const adopt = () => { if (canvas.style.cursor === "crosshair") canvas.style.cursor = css; };
    new MutationObserver(adopt).observe(canvas, {attributes: true, attributeFilter: ["style"]});
    adopt();
});

// A square wave of 880 Hz for 80 ms, faded in and out so it does not click.
EM_JS(void, varko_beep, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    if (!Module.varkoAudio) Module.varkoAudio = new Context();
    const audio = Module.varkoAudio;
    if (audio.state === "suspended") audio.resume();
    const now = audio.currentTime;
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = "square";
    tone.frequency.value = 880;
    gain.gain.setValueAtTime(0, now);
    gain.gain.linearRampToValueAtTime(0.15, now + 0.005);
    gain.gain.setValueAtTime(0.15, now + 0.075);
    gain.gain.linearRampToValueAtTime(0, now + 0.08);
    tone.connect(gain).connect(audio.destination);
    // A running context keeps the browser's audio rendering busy after the last tone: it rests
    // between tones, and the next one wakes it.
    Module.varkoTonesPlaying = (Module.varkoTonesPlaying || 0) + 1;
    tone.onended = () => { if (--Module.varkoTonesPlaying === 0) audio.suspend(); };
    tone.start(now);
    tone.stop(now + 0.085);
});

EM_JS(void, varko_page_ended, (), {
    window.dispatchEvent(new Event("varko-ended"));
});
// clang-format on

QByteArray pngDataUrl(const QPixmap& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + png.toBase64();
}

class PageBeep final : public Beep {
public:
    void sound() override { varko_beep(); } // Qt's wasm platform has no bell
};

void stopTimers(QObject& object) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    dispatcher->unregisterTimers(&object);
    for (QObject* child : object.findChildren<QObject*>()) {
        dispatcher->unregisterTimers(child);
    }
}

} // namespace

std::unique_ptr<QApplication> startOnDisplay(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv); // the page is the one display
}

void prepareApplication() {
    // The desktop's default font, which Qt's wasm platform also carries: texts fit as there.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

// Qt's wasm cursor takes no picture, so a picture cursor becomes a marker shape that the page
// replaces with the same picture as a CSS cursor.
QCursor pointer(const QCursor& picture) {
    if (picture.shape() != Qt::BitmapCursor) {
        return picture;
    }
    const QPixmap image = picture.pixmap();
    const QPixmap doubled =
        image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    varko_use_pointer(pngDataUrl(image).constData(), pngDataUrl(doubled).constData(),
                      picture.hotSpot().x(), picture.hotSpot().y());
    return QCursor(kMarker);
}

// Without a frame in the middle of the page, fitted to it (PageFit.h).
void showWindow(QWidget& window) {
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); // no title hint: no title bar
    fitIntoPage(window, window.size());
}

std::unique_ptr<Beep> systemBeep() {
    return std::make_unique<PageBeep>();
}

// The game window takes the keyboard back, as on a desktop: Qt's wasm platform leaves no window
// active when a box closes, and the keys would go nowhere.
void afterBox(QWidget& owner) {
    owner.window()->activateWindow();
}

// Leaving the event loop would leave the game running: the page ends it instead.
void endProgram() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
        stopTimers(*window);
    }
    varko_page_ended();
}

int finishProcess(int status) {
    return status; // not reached: exec() never returns in a page
}

} // namespace varko::platform
