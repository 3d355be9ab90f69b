#include "LoadedGame.h"
#include "Printing.h"

#include <QtTest>

using namespace varko;

namespace {

// Size after the move at each age 0 to 15.
constexpr std::array<int, 16> kSizeAfterMove{32, 32, 32, 30, 30, 28, 28, 26,
                                             26, 24, 24, 22, 22, 20, 20, 18};
// How far the centre lies above the press point when the hit test sees ages 8 to 15.
constexpr std::array<int, 8> kCentreAboveAtTest{91, 100, 108, 117, 125, 134, 142, 151};

} // namespace

class TestTick : public QObject {
    Q_OBJECT

private slots:
    // After the move at age a the top has climbed 8 (a + 1), and the box has shrunk around
    // its centre x; the 17th tick removes the bullet without moving it.
    void aFlightClimbsShrinksAndEnds() {
        LoadedGame loaded;
        loaded.scriptLeftwardSpawns(8); // targets stay far right of x = 200 for the whole flight
        const float x = 200;
        const float y = 300;
        loaded.game.Form_MouseDown(1, 0, x, y);
        const ImageElement& bullet = loaded.state().bullet[0];

        for (int age = 0; age <= 15; ++age) {
            loaded.game.TimerShot_Timer();
            const auto size = float(kSizeAfterMove[std::size_t(age)]);
            const float n = (32 - size) / 2;
            QCOMPARE(bullet.Tag, age);
            QVERIFY(bullet.Visible);
            QCOMPARE(bullet.Width, size);
            QCOMPARE(bullet.Height, size);
            QCOMPARE(bullet.Left, x - 16 + n);
            QCOMPARE(bullet.Top, y - 32 - 8 * float(age + 1));
            QCOMPARE(bullet.Left + size / 2, x);
            if (age >= 8) {
                // What the hit test sees on the next tick: whole half, centre above the press.
                const int half = int(size) / 2;
                QCOMPARE(bullet.Left + float(half), x);
                QCOMPARE(bullet.Top + float(half),
                         y - float(kCentreAboveAtTest[std::size_t(age - 8)]));
            }
        }
        const ImageElement lastMove = bullet;
        loaded.game.TimerShot_Timer();
        QVERIFY(!bullet.Visible);
        QCOMPARE(bullet.Tag, 16);
        QCOMPARE(QRectF(bullet.Left, bullet.Top, bullet.Width, bullet.Height),
                 QRectF(lastMove.Left, lastMove.Top, 18, 18));
        QCOMPARE(loaded.state().BulletCount, 0);
        QCOMPARE(loaded.state().S1Width, 105.f);
        QCOMPARE(loaded.state().Score, 0);
        QVERIFY(!loaded.random.overdrawn());
    }

    // A bullet fired before the clock runs stands still, then flies from age -1.
    void aBulletFiredBeforeTheClockFliesFromItsFirstTick() {
        LoadedGame loaded;
        loaded.game.Form_MouseDown(1, 0, 100, 300);
        loaded.scriptLeftwardSpawns(8);
        loaded.game.TimerShot_Timer();
        const ImageElement& bullet = loaded.state().bullet[0];
        QCOMPARE(bullet.Tag, 0);
        QCOMPARE(QRectF(bullet.Left, bullet.Top, bullet.Width, bullet.Height),
                 QRectF(84, 260, 32, 32));
    }

    // The first tick after the load spawns every lane, in lane order, from the draws in order.
    void theFirstTickSpawnsLanesInOrder() {
        LoadedGame loaded;
        for (int lane = 0; lane < 8; ++lane) {
            loaded.random.append({lane % 2 == 0 ? 0.25 : 0.75, 0.0});
        }
        loaded.game.TimerShot_Timer();
        QVERIFY(!loaded.random.overdrawn());
        for (std::size_t lane = 0; lane < 8; ++lane) {
            const ImageElement& target = loaded.state().Target[lane];
            QVERIFY(target.Visible);
            QCOMPARE(target.Tag, int(lane % 2));
            QCOMPARE(target.Left, lane % 2 == 0 ? -32.f : 480.f);
            QCOMPARE(target.Top, 32.f * float(lane));
        }
    }

    // Within one tick the hit test runs first: a bullet that hits at 15 is neither aged nor
    // moved, the emptied lane is refilled at once, and the explosion lasts one tick.
    void aHitResolvesBeforeTheFlightAndTheLaneRefillsAtOnce() {
        LoadedGame loaded;
        for (int lane = 0; lane < 8; ++lane) {
            loaded.placeTarget(lane, 200);
        }
        ImageElement& bullet = loaded.placeBullet(1, 207, 59, 18, 15); // centre (216, 68): lane 2
        loaded.random.append({0.75, 0.0});                             // the respawn of lane 2

        loaded.game.TimerShot_Timer();

        const GameState& state = loaded.state();
        QVERIFY(!bullet.Visible);
        QCOMPARE(bullet.Tag, 15);
        QCOMPARE(QPointF(bullet.Left, bullet.Top), QPointF(207, 59));
        QVERIFY(state.Boom[1].Visible);
        QCOMPARE(QPointF(state.Boom[1].Left, state.Boom[1].Top), QPointF(200, 64));
        const ImageElement& respawned = state.Target[2];
        QVERIFY(respawned.Visible);
        QCOMPARE(QPointF(respawned.Left, respawned.Top), QPointF(480, 64));
        QCOMPARE(state.Target[3].Left, 208.f);
        QCOMPARE(state.Score, 1);
        QCOMPARE(loaded.random.taken(), 9u);

        loaded.game.TimerShot_Timer();
        QVERIFY(!state.Boom[1].Visible);
        QCOMPARE(respawned.Left, 472.f);
    }

    // A target that leaves the field stays away for the rest of that tick.
    void aTargetThatLeavesReturnsOnTheNextTick() {
        LoadedGame loaded;
        for (int lane = 0; lane < 8; ++lane) {
            loaded.placeTarget(lane, 100);
        }
        ImageElement& leaving = loaded.placeTarget(4, 480, 0);
        loaded.game.TimerShot_Timer();
        QVERIFY(!leaving.Visible);
        QCOMPARE(loaded.random.taken(), 7u);

        loaded.random.append({0.0, 0.0});
        loaded.game.TimerShot_Timer();
        QVERIFY(leaving.Visible);
        QCOMPARE(leaving.Left, -32.f);
        QCOMPARE(loaded.random.taken(), 9u);
    }

    // With no bullet in flight and every target out, a tick only clears explosions and moves.
    void aQuietTickOnlyClearsExplosionsAndMovesTargets() {
        LoadedGame loaded;
        for (int lane = 0; lane < 8; ++lane) {
            loaded.placeTarget(lane, float(10 * lane), lane % 2);
        }
        loaded.state().Boom[4].Visible = true;
        GameState expected = loaded.state();
        expected.Boom[4].Visible = false;
        for (std::size_t lane = 0; lane < 8; ++lane) {
            expected.Target[lane].Left += lane % 2 == 0 ? 8.f : -8.f;
        }
        loaded.game.TimerShot_Timer();
        QVERIFY(loaded.state() == expected);
        QCOMPARE(loaded.random.taken(), 7u);
    }
};

QTEST_APPLESS_MAIN(TestTick)
#include "tst_tick.moc"
