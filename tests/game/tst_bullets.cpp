/*
 * Checks how presses become bullets and how the gauge and counters follow. Each test loads its own
 * game and drives it through Form_MouseDown and BulletOff without running a tick, so bullets stay
 * exactly where they were launched.
 */
#include "LoadedGame.h"
#include "Printing.h"

#include <QtTest>
#include <limits>

using namespace varko;

class TestBullets : public QObject {
    Q_OBJECT

private slots:
    // The box is centred across the press and ends at it: 100 - 16 = 84 and 300 - 32 = 268. The
    // age starts at -1 because a tick raises it before use, making the first age in flight 0.
    void firstPressLaunchesElementZeroAtThePressPoint() {
        LoadedGame loaded;
        loaded.game.Form_MouseDown(1, 0, 100, 300);
        const GameState& state = loaded.state();
        const ImageElement& bullet = state.bullet[0];
        QCOMPARE(bullet.Tag, -1);
        QCOMPARE(QRectF(bullet.Left, bullet.Top, bullet.Width, bullet.Height),
                 QRectF(84, 268, 32, 32));
        QVERIFY(bullet.Visible);
        QCOMPARE(state.BulletCount, 1);
        QCOMPARE(state.S1Width, 105.f * 3 / 4);
        QCOMPARE(state.Shots, 1);
    }

    // The press point is rounded to whole pixels, halves to even, before the box is placed.
    void pressPointIsRoundedBeforeTheBoxIsPlaced_data() {
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<QPointF>("topLeft");
        // 100.5 rounds to 100 and 300.5 to 300, giving 84 and 268.
        QTest::newRow("halves down to even") << 100.5f << 300.5f << QPointF(84, 268);
        // 101.5 rounds to 102 and 301.5 to 302, giving 86 and 270.
        QTest::newRow("halves up to even") << 101.5f << 301.5f << QPointF(86, 270);
        QTest::newRow("near the top edge") << 50.f << 10.f << QPointF(34, -22);
        QTest::newRow("left edge") << 0.f << 0.f << QPointF(-16, -32);
        // NaN counts as 0, so the left edge is 0 - 16 = -16.
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 100.f
                             << QPointF(-16, 68);
        // The press saturates at -32768 and 32767 before the offsets apply, so the box lands at
        // -32784 and 32735. The left edge lies outside 16 bits, which shows that the subtraction
        // does not wrap.
        QTest::newRow("beyond the 16-bit range")
            << -std::numeric_limits<float>::infinity() << 1e9f << QPointF(-32784, 32735);
    }
    void pressPointIsRoundedBeforeTheBoxIsPlaced() {
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(QPointF, topLeft);
        LoadedGame loaded;
        loaded.game.Form_MouseDown(1, 0, x, y);
        const ImageElement& bullet = loaded.state().bullet[0];
        QCOMPARE(QPointF(bullet.Left, bullet.Top), topLeft);
    }

    // Four presses fill the count; the fifth changes nothing at all.
    void aFifthPressIsRefused() {
        LoadedGame loaded;
        for (int n = 0; n < 4; ++n) {
            loaded.game.Form_MouseDown(1, 0, float(100 + 40 * n), 300);
        }
        const GameState& state = loaded.state();
        for (std::size_t i = 0; i < 4; ++i) {
            QVERIFY(state.bullet[i].Visible);
            QCOMPARE(state.bullet[i].Left, float(84 + 40 * int(i)));
        }
        QVERIFY(!state.bullet[4].Visible);
        QCOMPARE(state.BulletCount, 4);
        QCOMPARE(state.S1Width, 0.f);
        QCOMPARE(state.Shots, 4);

        // This must be a copy, since state refers to the live game and would change along with it.
        const GameState before = state;
        // Element 4 is still free here, so it is the count of four that refuses the press, and a
        // different button and shift make no difference.
        loaded.game.Form_MouseDown(2, 1, 300, 300);
        QVERIFY(loaded.state() == before);
    }

    // The lowest free element is fired again, at its full 32 x 32 whatever its last flight left.
    void theLowestFreeElementIsReusedAtFullSize() {
        LoadedGame loaded;
        for (int n = 0; n < 4; ++n) {
            loaded.game.Form_MouseDown(1, 0, 100, 300);
        }
        // The reference stays valid through the later presses because firing reuses elements and
        // never grows the array.
        ImageElement& second = loaded.state().bullet[1];
        // 18 is the width a bullet has after all its shrink steps, so a launch that kept the old
        // size would show up below.
        second.Move(0, 0, 18, 18);
        // Elements 1 and 4 are now both free, so the next press shows which one is preferred.
        loaded.game.BulletOff(1);
        QVERIFY(!second.Visible);
        QCOMPARE(loaded.state().Shots, 4);

        loaded.game.Form_MouseDown(1, 0, 200, 150);
        QVERIFY(second.Visible);
        QVERIFY(!loaded.state().bullet[4].Visible);
        QCOMPARE(QRectF(second.Left, second.Top, second.Width, second.Height),
                 QRectF(184, 118, 32, 32));
        QCOMPARE(loaded.state().Shots, 5);
    }

    // The gauge shows the unused quarters of its full width, fractions kept.
    void gaugeShowsQuartersWithoutRounding() {
        LoadedGame loaded;
        // 101 does not divide by 4, so any rounding in the gauge would show; the loaded width of
        // 105 is replaced before the first shot.
        loaded.state().GaugeWidth = 101;
        // Indexed by the number of bullets in flight: with one flying, 101 x 3 / 4 = 75.75.
        const std::array<float, 5> widths{101, 75.75, 50.5, 25.25, 0};
        for (int count = 1; count <= 4; ++count) {
            loaded.game.Form_MouseDown(1, 0, 100, 300);
            QCOMPARE(loaded.state().S1Width, widths[std::size_t(count)]);
        }
        for (int count = 3; count >= 0; --count) {
            // Here count is both the element being freed and the number left flying: freeing
            // element 3 leaves three.
            loaded.game.BulletOff(std::int16_t(count));
            QCOMPARE(loaded.state().BulletCount, count);
            QCOMPARE(loaded.state().S1Width, widths[std::size_t(count)]);
        }
        // Taking bullets off gives back ammunition but leaves the shots counted and scores
        // nothing.
        QCOMPARE(loaded.state().Shots, 4);
        QCOMPARE(loaded.state().Score, 0);
    }
};

// The rules need no application object, so the tests run without one.
QTEST_APPLESS_MAIN(TestBullets)
#include "tst_bullets.moc"
