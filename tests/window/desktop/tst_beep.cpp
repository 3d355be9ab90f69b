#include "Platform.h"
#include "WaylandPlatform.h"

#include <QApplication>
#include <QtTest>
#include <X11/XKBlib.h>

using namespace varko;

namespace {

// A second client of the same X server that counts the bells the server reports.
class BellListener {
public:
    BellListener() : display_(XOpenDisplay(nullptr)) {
        int opcode = 0;
        int error = 0;
        int major = XkbMajorVersion;
        int minor = XkbMinorVersion;
        if (display_ == nullptr ||
            !XkbQueryExtension(display_, &opcode, &eventBase_, &error, &major, &minor)) {
            qFatal("no X server with the keyboard extension");
        }
        XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
        XSync(display_, False);
    }
    ~BellListener() { XCloseDisplay(display_); }
    BellListener(const BellListener&) = delete;
    BellListener& operator=(const BellListener&) = delete;

    // The bells reported within `milliseconds`.
    int countFor(int milliseconds) {
        int bells = 0;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < milliseconds) {
            XSync(display_, False);
            while (XPending(display_) > 0) {
                XkbEvent event;
                XNextEvent(display_, &event.core);
                bells += event.type == eventBase_ && event.any.xkb_type == XkbBellNotify ? 1 : 0;
            }
            QTest::qWait(10);
        }
        return bells;
    }

private:
    Display* display_;
    int eventBase_ = 0;
};

} // namespace

class TestBeep : public QObject {
    Q_OBJECT

private slots:
    // Qt's beep is silent on every Wayland plugin, so each of them must take the desktop's bell
    // sound; every other platform keeps Qt's own beep.
    void waylandPluginsTakeTheBellSound_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("wayland");
        QTest::newRow("wayland") << "wayland" << true;
        QTest::newRow("wayland-egl") << "wayland-egl" << true;
        QTest::newRow("wayland-brcm") << "wayland-brcm" << true;
        QTest::newRow("wayland-xcomposite-glx") << "wayland-xcomposite-glx" << true;
        QTest::newRow("xcb") << "xcb" << false;
        QTest::newRow("offscreen") << "offscreen" << false;
        QTest::newRow("windows") << "windows" << false;
        QTest::newRow("waylandish") << "waylandish" << false;
        QTest::newRow("empty") << "" << false;
    }
    void waylandPluginsTakeTheBellSound() {
        QFETCH(QString, platform);
        QFETCH(bool, wayland);
        QCOMPARE(isWaylandPlatform(platform), wayland);
    }

    // On X11 every call of the platform's beep rings the bell once: three hits in a row are three
    // bells.
    void eachCallRingsTheXBellOnce() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        BellListener bells;
        const std::unique_ptr<Beep> beep = platform::systemBeep();
        QCOMPARE(bells.countFor(100), 0);
        beep->sound();
        QCOMPARE(bells.countFor(300), 1);
        beep->sound();
        beep->sound();
        beep->sound();
        QCOMPARE(bells.countFor(300), 3);
    }
};

QTEST_MAIN(TestBeep)
#include "tst_beep.moc"
