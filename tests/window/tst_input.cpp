#include "GaugeBar.h"
#include "LoadedWindow.h"
#include "Printing.h"
#include "WindowPixels.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace varko;

namespace {

// Whether the play area of a picture of the window holds nothing but its grey.
bool fieldIsBareGrey(const QImage& window, const QWidget& form) {
    const qreal scale = form.devicePixelRatioF();
    const QImage field =
        window.copy(0, 0, int(448 * scale), int(328 * scale)).convertToFormat(QImage::Format_RGB32);
    QImage grey(field.size(), QImage::Format_RGB32);
    grey.fill(kGrey);
    return field == grey;
}

// While a box is up, lets the window paint as a modal box's own loop would, then reads what the
// window has on screen behind it.
struct ScreenReadingEdge {
    QImage behind;
    float gaugeWidth = 0;

    WindowEdge edge() {
        return {.showBox =
                    [this](QWidget& window, const Effects::Box& /*box*/) {
                        QTest::qWait(100);
                        behind = onScreen(window);
                        gaugeWidth = window.findChild<GaugeBar*>(QStringLiteral("S1"))->barWidth();
                    },
                .endProgram = [] {}};
    }
};

} // namespace

class TestInput : public QObject {
    Q_OBJECT

private slots:
    // Presses reach the game only on the bare play area, with any button or modifier.
    void pressesFireOnlyOnTheBarePlayArea_data() {
        QTest::addColumn<QString>("on");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fires");
        QTest::newRow("play area")
            << "Form1" << QPointF(100, 300) << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("top-left corner")
            << "Form1" << QPointF(0, 0) << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("last row above the panel")
            << "Form1" << QPointF(447, 327.5) << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("right button with shift")
            << "Form1" << QPointF(200, 200) << int(Qt::RightButton) << int(Qt::ShiftModifier)
            << true;
        QTest::newRow("middle button with control and alt")
            << "Form1" << QPointF(200, 200) << int(Qt::MiddleButton)
            << int(Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("panel") << "frmInfo" << QPointF(200, 5) << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("label") << "Label2" << QPointF(40, 8) << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("counter") << "lbShot" << QPointF(40, 8) << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("gauge") << "S1" << QPointF(50, 8) << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("last row under the panel")
            << "Form1" << QPointF(100, 401) << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("a quarter pixel above the panel")
            << "Form1" << QPointF(100, 327.75) << int(Qt::LeftButton) << 0 << true;
        QTest::newRow("the panel's first row")
            << "Form1" << QPointF(100, 328) << int(Qt::LeftButton) << 0 << false;
        QTest::newRow("no number at all")
            << "Form1" << QPointF(qQNaN(), qQNaN()) << int(Qt::LeftButton) << 0 << true;
    }
    void pressesFireOnlyOnTheBarePlayArea() {
        QFETCH(QString, on);
        QFETCH(QPointF, at);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(bool, fires);
        LoadedWindow window;
        QWidget* target =
            on == "Form1" ? &window.form : window.control<QWidget>(on.toLatin1().constData());
        press(target, at, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(window.game.state().Shots, fires ? 1 : 0);
        QCOMPARE(window.game.state().bullet[0].Visible, fires);
    }

    // A visible target, bullet or explosion swallows presses inside its box, its left column
    // and top row included, transparent corners too; its right and bottom edges are outside.
    void visibleImagesSwallowPressesInsideTheirBox_data() {
        QTest::addColumn<QString>("array");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<bool>("swallowed");
        // Each image's box is 20 x 20 at (100, 64).
        for (const char* array : {"Target", "bullet", "Boom"}) {
            QTest::addRow("%s, top-left corner", array) << array << QPointF(100, 64) << true;
            QTest::addRow("%s, last pixel", array) << array << QPointF(119.5, 83.5) << true;
            QTest::addRow("%s, left of it", array) << array << QPointF(99.5, 70) << false;
            QTest::addRow("%s, above it", array) << array << QPointF(110, 63.5) << false;
            QTest::addRow("%s, right edge", array) << array << QPointF(120, 70) << false;
            QTest::addRow("%s, bottom edge", array) << array << QPointF(110, 84) << false;
        }
    }
    void visibleImagesSwallowPressesInsideTheirBox() {
        QFETCH(QString, array);
        QFETCH(QPointF, at);
        QFETCH(bool, swallowed);
        LoadedWindow window;
        GameState& state = window.game.state();
        ImageElement& image = array == "Target"   ? state.Target[2]
                              : array == "bullet" ? state.bullet[3]
                                                  : state.Boom[1];
        image.Move(100, 64, 20, 20);
        image.Visible = true;
        press(&window.form, at);
        QCOMPARE(state.Shots, swallowed ? 0 : 1);
    }

    // A hidden image takes no press, and the spider's transparent corner belongs to it.
    void hiddenImagesTakeNoPress() {
        LoadedWindow window;
        ImageElement& target = window.game.state().Target[2];
        target.setPicture(PictureId::Spider);
        target.Move(100, 64);

        press(&window.form, QPointF(101, 65));
        QCOMPARE(window.game.state().Shots, 1);
        window.game.BulletOff(0);

        target.Visible = true;
        press(&window.form, QPointF(101, 65)); // the spider's transparent corner
        QCOMPARE(window.game.state().Shots, 1);
    }

    // The press is handled at once: the labels, gauge and screen show the bullet before any
    // tick, anywhere on the play area down to its last row, and the press position keeps its
    // fraction until the game rounds it.
    void aPressIsShownAtOnce_data() {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPointF>("bullet");
        QTest::newRow("mid field, fractions") << QPointF(200.5, 250.5) << QPointF(184, 218);
        QTest::newRow("low in the play area") << QPointF(100, 327) << QPointF(84, 295);
        QTest::newRow("top-left") << QPointF(16, 32) << QPointF(0, 0);
    }
    void aPressIsShownAtOnce() {
        QFETCH(QPointF, at);
        QFETCH(QPointF, bullet);
        LoadedWindow window;
        QTRY_VERIFY(fieldIsBareGrey(onScreen(window.form), window.form));
        press(&window.form, at);
        QCOMPARE(window.control<QLabel>("lbShot")->text(), QStringLiteral("1"));
        QCOMPARE(window.control<GaugeBar>("S1")->barWidth(), 78.75f);
        const ImageElement& fired = window.game.state().bullet[0];
        QCOMPARE(QPointF(fired.Left, fired.Top), bullet);
        QVERIFY(!window.control<QTimer>("TimerShot")->isActive());

        // The ball's middle, as the window has it on screen: painted without any tick.
        const qreal scale = window.form.devicePixelRatioF();
        const QPoint middle(int((bullet.x() + 16) * scale), int((bullet.y() + 16) * scale));
        QTRY_COMPARE(onScreen(window.form).pixelColor(middle), QColor(Qt::black));
    }

    // After a hit each counter shows its own number, read from the window.
    void afterAHitTheCountersShowScoreAndShots() {
        LoadedWindow window;
        window.random.append(std::vector<double>(16, 0.0));
        for (const qreal x : {300.0, 350.0, 400.0}) {
            press(&window.form, QPointF(x, 320));
        }
        GameState& state = window.game.state();
        ImageElement& target = state.Target[5];
        target.setPicture(PictureId::Bullseye);
        target.Tag = 0;
        target.Move(100, 160);
        target.Visible = true;
        ImageElement& bullet = state.bullet[1];
        bullet.Move(103, 163, 26, 26);
        bullet.Tag = 9;
        auto* timer = window.control<QTimer>("TimerShot");
        QSignalSpy ticks(timer, &QTimer::timeout);
        QTest::mouseClick(window.control<QPushButton>("Command3"), Qt::LeftButton);
        QVERIFY(ticks.wait(1000));
        timer->stop();
        QCOMPARE(state.Score, 1);
        QCOMPARE(window.beep.count, 1);
        QCOMPARE(window.control<QLabel>("lbScore")->text(), QStringLiteral("1"));
        QCOMPARE(window.control<QLabel>("lbShot")->text(), QStringLiteral("3"));
    }

    // A second Start keeps the running rhythm: Start pressed every 30 ms still lets the clock
    // tick every 50 ms, where restarting it would never let it tick at all.
    void startWhileRunningKeepsTheRhythm() {
        LoadedWindow window;
        window.random.append(std::vector<double>(2000, 0.0));
        auto* start = window.control<QPushButton>("Command3");
        QSignalSpy ticks(window.control<QTimer>("TimerShot"), &QTimer::timeout);
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < 500) {
            start->click();
            QTest::qWait(30);
        }
        // Ten are due; a machine loaded or under valgrind may delay several, but a restarted
        // clock gives none at all.
        QVERIFY2(ticks.count() >= 3, qPrintable(QString::number(ticks.count())));
    }

    void startRunsTheClockAndEachTickIsShown() {
        LoadedWindow window;
        window.random.append(std::vector<double>(16, 0.0));
        auto* timer = window.control<QTimer>("TimerShot");
        QTest::mouseClick(window.control<QPushButton>("Command3"), Qt::LeftButton);
        QVERIFY(timer->isActive());
        QSignalSpy ticks(timer, &QTimer::timeout);
        QVERIFY(ticks.wait(1000));
        QTRY_VERIFY(window.game.state().Target[7].Visible);
        QCOMPARE(window.game.state().Target[7].Top, 224.f);
    }

    // Finish from its button stops the clock and the panel shows the gauge full again.
    void finishFromItsButtonStopsAndRefillsTheGauge() {
        LoadedWindow window;
        QTest::mouseClick(window.control<QPushButton>("Command3"), Qt::LeftButton);
        press(&window.form, QPointF(100, 300));
        press(&window.form, QPointF(150, 300));
        QCOMPARE(window.control<GaugeBar>("S1")->barWidth(), 52.5f);
        QTest::mouseClick(window.control<QPushButton>("Command2"), Qt::LeftButton);
        QVERIFY(!window.control<QTimer>("TimerShot")->isActive());
        QCOMPARE(window.control<GaugeBar>("S1")->barWidth(), 105.f);
        QCOMPARE(window.control<QLabel>("lbShot")->text(), QStringLiteral("2"));
        QCOMPARE(window.log.boxes.back().prompt, "Your skill is :.00 %");
    }

    // The program as it is put together takes the separator of the player's locale, and every
    // box it shows belongs to the game window.
    void theProgramRatesInTheLocalesNumbersAndOwnsItsBoxes() {
        struct LocaleGuard {
            LocaleGuard() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
            ~LocaleGuard() { QLocale::setDefault(QLocale::system()); }
        } german;
        ScriptedRandom random;
        RecordingBeep beep;
        RecordingEdge log;
        Program program{{.random = &random, .beep = &beep, .edge = log.edge()}};
        for (const qreal x : {300.0, 350.0, 400.0}) {
            press(&program.window(), QPointF(x, 320));
        }
        program.game().state().Score = 1;
        program.window().findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        program.window().findChild<QPushButton*>(QStringLiteral("Command4"))->click();
        QCOMPARE(log.boxes.at(0), (Effects::Box{"Your skill is :33,33 %", "Good luck"}));
        QCOMPARE(log.owners, (std::vector<const QWidget*>{&program.window(), &program.window()}));
    }

    // The rating box stands over the field Finish has cleared, beside a full gauge: the window
    // shows the new state before the box, not once it is dismissed.
    void theRatingBoxStandsOverTheClearedField() {
        ScriptedRandom random{std::vector<double>(7 + 16, 0.0)}; // every lane enters left
        RecordingBeep beep;
        ScreenReadingEdge box;
        Program program{{.random = &random, .beep = &beep, .edge = box.edge()}};
        Game& game = program.game();
        Form1& form = program.window();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (int tick = 0; tick < 10; ++tick) {
            game.TimerShot_Timer(); // every lane's target 40 pixels into the field
        }
        form.update();
        press(&form, QPointF(300, 300));
        QTRY_VERIFY(!fieldIsBareGrey(onScreen(form), form));

        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
        QVERIFY(!box.behind.isNull());
        QCOMPARE(box.gaugeWidth, 105.f);
        QVERIFY2(fieldIsBareGrey(box.behind, form), "targets or bullets still show behind the box");
    }
};

QTEST_MAIN(TestInput)
#include "tst_input.moc"
