#include "BrowserPage.h"

#include "PageFit.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <emscripten.h>

namespace varko {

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

void stopTimers(QObject& object) {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    dispatcher->unregisterTimers(&object);
    for (QObject* child : object.findChildren<QObject*>()) {
        dispatcher->unregisterTimers(child);
    }
}

} // namespace

void showInPage(QWidget& window) {
    // The desktop's default font, which Qt's wasm platform also carries: texts fit as there.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint); // no title hint: no title bar
    fitIntoPage(window, window.size());
}

QCursor pagePointer(const QCursor& pointer) {
    if (pointer.shape() != Qt::BitmapCursor) {
        return pointer;
    }
    const QPixmap picture = pointer.pixmap();
    const QPixmap doubled =
        picture.scaled(picture.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    varko_use_pointer(pngDataUrl(picture).constData(), pngDataUrl(doubled).constData(),
                      pointer.hotSpot().x(), pointer.hotSpot().y());
    return QCursor(kMarker);
}

void afterPageBox(QWidget& owner) {
    owner.window()->activateWindow();
}

void pageBeep() {
    varko_beep();
}

void endPage() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->hide();
        stopTimers(*window);
    }
    varko_page_ended();
}

} // namespace varko
