/*
 * Places targets and bullets by hand in a loaded game, runs Colision once and checks the state it
 * leaves. Calling Colision directly, without the timer, keeps bullets from ageing and targets from
 * moving, so the positions set up are the ones tested. A test with a _data method runs once for
 * each of its rows and reads the columns by name with QFETCH. Tests build their own LoadedGame, so
 * score, beeps and visible flags start afresh.
 */
#include "LoadedGame.h"
#include "Printing.h"

#include <QtTest>

using namespace varko;

namespace {

// A bullet of side 26 whose centre is at (cx, cy): half is 13.
ImageElement& bulletCentredAt(LoadedGame& loaded, int i, float cx, float cy, int age = 8) {
    // The default age 8 is the youngest that can hit, so a caller that gives no age gets a bullet
    // that takes part in the hit test.
    return loaded.placeBullet(i, cx - 13, cy - 13, 26, age);
}

} // namespace

class TestColision : public QObject {
    Q_OBJECT

private slots:
    // Only bullets older than 7 ticks are tested.
    void onlyBulletsPastAgeSevenCanHit_data() {
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("hits");
        QTest::newRow("just fired") << -1 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("8") << 8 << true;
        QTest::newRow("15") << 15 << true;
    }
    void onlyBulletsPastAgeSevenCanHit() {
        QFETCH(int, age);
        QFETCH(bool, hits);
        LoadedGame loaded;
        loaded.placeTarget(2, 200);
        // Target 2 has its top at 32 x 2 = 64, so this centre lies at offset (16, 16), the middle
        // of the hit square, and age alone decides the result.
        bulletCentredAt(loaded, 0, 216, 80, age);
        loaded.game.Colision();
        QCOMPARE(loaded.state().Score, hits ? 1 : 0);
        QCOMPARE(loaded.state().bullet[0].Visible, !hits);
        QCOMPARE(loaded.state().Target[2].Visible, !hits);
    }

    // The square is half-open: an offset of 0 hits, an offset of 32 does not, on both axes.
    void hitSquareIsHalfOpen_data() {
        QTest::addColumn<float>("dx");
        QTest::addColumn<float>("dy");
        QTest::addColumn<bool>("hits");
        QTest::newRow("centre") << 16.f << 16.f << true;
        QTest::newRow("top-left corner") << 0.f << 0.f << true;
        QTest::newRow("last pixel") << 31.f << 31.f << true;
        // Offsets count unrounded: 31.75 rounded to the nearest whole number would be 32 and miss.
        QTest::newRow("fraction below 32") << 31.75f << 0.25f << true;
        QTest::newRow("dx 32") << 32.f << 16.f << false;
        QTest::newRow("dy 32") << 16.f << 32.f << false;
        // Cutting -0.25 to a whole number would give 0, which hits, so this row fails if the
        // offset is truncated before it is compared.
        QTest::newRow("dx below 0") << -0.25f << 16.f << false;
        QTest::newRow("dy below 0") << 16.f << -1.f << false;
        // The spider covers 60 x 60, but only its top-left 32 x 32 can be hit.
        QTest::newRow("inside the spider, outside the square") << 40.f << 16.f << false;
        QTest::newRow("lower half of the spider") << 16.f << 45.f << false;
    }
    void hitSquareIsHalfOpen() {
        QFETCH(float, dx);
        QFETCH(float, dy);
        QFETCH(bool, hits);
        LoadedGame loaded;
        const ImageElement& target = loaded.placeTarget(3, 200, 0, PictureId::Spider);
        // Confirms that the box really is wider than the hit square; otherwise the two rows
        // between 32 and 60 would prove nothing.
        QCOMPARE(target.Width, 60.f);
        bulletCentredAt(loaded, 0, 200 + dx, 96 + dy);
        loaded.game.Colision();
        QCOMPARE(loaded.state().Score, hits ? 1 : 0);
        QCOMPARE(loaded.beep.count, hits ? 1 : 0);
    }

    // Every lane can be hit, by every bullet of the pool: the last target and the last bullet
    // too, with every other lane filled and left alone.
    void aHitInEveryLane_data() {
        QTest::addColumn<int>("lane");
        QTest::addColumn<int>("bullet");
        for (int lane = 0; lane < kTargets; ++lane) {
            // There are more lanes than bullets, so the index wraps: with 5 bullets, lane 4 uses
            // bullet 4 and lane 7 uses bullet 2.
            QTest::addRow("lane %d", lane) << lane << lane % kBullets;
        }
    }
    void aHitInEveryLane() {
        QFETCH(int, lane);
        QFETCH(int, bullet);
        LoadedGame loaded;
        for (int j = 0; j < kTargets; ++j) {
            // Each target stands 40 to the right of the one above, so the 32-wide hit squares
            // share no column: lane 0 covers x 20 to 52 and lane 1 starts at 60.
            loaded.placeTarget(j, float(40 * j + 20));
        }
        bulletCentredAt(loaded, bullet, float(40 * lane + 36), float(32 * lane + 16));
        loaded.game.Colision();
        const GameState& state = loaded.state();
        QCOMPARE(state.Score, 1);
        QCOMPARE(loaded.beep.count, 1);
        for (int j = 0; j < kTargets; ++j) {
            QCOMPARE(state.Target[std::size_t(j)].Visible, j != lane);
        }
        QVERIFY(!state.bullet[std::size_t(bullet)].Visible);
        QVERIFY(state.Boom[std::size_t(bullet)].Visible);
        // The explosion takes the target's corner, not the bullet's. For lane 3 that is (140, 96),
        // while the bullet's corner is (143, 99).
        QCOMPARE(QPointF(state.Boom[std::size_t(bullet)].Left, state.Boom[std::size_t(bullet)].Top),
                 QPointF(40 * lane + 20, 32 * lane));
    }

    // A hit by bullet 3 on target 5: the explosion of bullet 3 at the target's place.
    void aHitEndsTheFlightShowsTheExplosionAndScores() {
        LoadedGame loaded;
        // Starting at 2 tells adding a point from setting the score to 1.
        loaded.state().Score = 2;
        // Bullets of age 0 are too young to hit; they are here to raise BulletCount and to show
        // that a hit leaves other bullets alone.
        for (int i = 0; i < 3; ++i) {
            loaded.placeBullet(i, 0, 300, 32, 0);
        }
        loaded.placeTarget(5, 104);
        // Target 5 has its corner at (104, 160), so the offset is (16, 10).
        bulletCentredAt(loaded, 3, 120, 170, 12);
        QCOMPARE(loaded.state().BulletCount, 4);

        loaded.game.Colision();

        const GameState& state = loaded.state();
        QVERIFY(!state.bullet[3].Visible);
        QVERIFY(!state.Target[5].Visible);
        QVERIFY(state.Boom[3].Visible);
        QCOMPARE(QRectF(state.Boom[3].Left, state.Boom[3].Top, state.Boom[3].Width,
                        state.Boom[3].Height),
                 QRectF(104, 160, 32, 32));
        QCOMPARE(state.BulletCount, 3);
        // With 3 bullets left the gauge is 105 / (3 + 1) = 26.25 wide, so the hit must update the
        // width together with the count.
        QCOMPARE(state.S1Width, 105.f / 4);
        QCOMPARE(state.Score, 3);
        QCOMPARE(loaded.beep.count, 1);
        for (std::size_t i = 0; i < 3; ++i) {
            QVERIFY(state.bullet[i].Visible);
            QVERIFY(!state.Boom[i].Visible);
        }
    }

    // One target falls to the first bullet that hits it; the second flies on.
    void twoBulletsOnOneTargetScoreOnce() {
        LoadedGame loaded;
        loaded.placeTarget(2, 300);
        // The target's corner is (300, 64). The offsets (10, 6) and (20, 16) are both inside the
        // square, so bullet 1 survives because the target is already gone, not because it misses.
        bulletCentredAt(loaded, 0, 310, 70);
        bulletCentredAt(loaded, 1, 320, 80);
        loaded.game.Colision();
        QCOMPARE(loaded.state().Score, 1);
        QCOMPARE(loaded.beep.count, 1);
        QVERIFY(!loaded.state().bullet[0].Visible);
        QVERIFY(loaded.state().bullet[1].Visible);
        QVERIFY(loaded.state().Boom[0].Visible);
        QVERIFY(!loaded.state().Boom[1].Visible);
    }

    void twoBulletsOnTwoTargetsScoreTwice() {
        LoadedGame loaded;
        loaded.placeTarget(6, 40);
        loaded.placeTarget(2, 300);
        // Bullet 0 meets the lower lane at offset (10, 8) and bullet 1 the upper one at (10, 6),
        // so bullet order and lane order differ and each explosion must still follow its own
        // bullet.
        bulletCentredAt(loaded, 0, 50, 200);
        bulletCentredAt(loaded, 1, 310, 70);
        loaded.game.Colision();
        const GameState& state = loaded.state();
        QCOMPARE(state.Score, 2);
        QCOMPARE(loaded.beep.count, 2);
        QCOMPARE(QPointF(state.Boom[0].Left, state.Boom[0].Top), QPointF(40, 192));
        QCOMPARE(QPointF(state.Boom[1].Left, state.Boom[1].Top), QPointF(300, 64));
        QCOMPARE(state.BulletCount, 0);
    }

    void nothingChangesWithoutBulletsOrTargets() {
        LoadedGame withoutBullets;
        withoutBullets.placeTarget(1, 100);
        // A copy taken after the set-up, so the comparison below covers the whole state and not
        // just the score.
        GameState before = withoutBullets.state();
        withoutBullets.game.Colision();
        QVERIFY(withoutBullets.state() == before);

        LoadedGame withoutTargets;
        bulletCentredAt(withoutTargets, 0, 100, 40);
        before = withoutTargets.state();
        withoutTargets.game.Colision();
        QVERIFY(withoutTargets.state() == before);
        // The beep counter lies outside GameState, so comparing states would not notice a stray
        // beep.
        QCOMPARE(withoutTargets.beep.count, 0);
    }
};

// Runs the tests without creating a Qt application object. The .moc include below is needed
// because a Q_OBJECT class is defined in this .cpp file.
QTEST_APPLESS_MAIN(TestColision)
#include "tst_colision.moc"
