/*
 * Follows a target through its life: TargetOn spawns it in a lane from scripted random draws, and
 * TargetMove carries it 8 pixels a call until it passes the far margin and is hidden. The tests
 * call both directly, so no timer tick moves other lanes or refills an empty one. Tag holds the
 * direction: 0 moves right from -32 and 1 moves left from 480.
 */
#include "LoadedGame.h"
#include "Printing.h"

#include <QtTest>

using namespace varko;

class TestTargets : public QObject {
    Q_OBJECT

private slots:
    // A spawn draws r1 (direction), r2 (picture kind) and, for kind 1 only, r3 (which picture).
    void spawnTakesDirectionAndPictureFromTheDraws_data() {
        QTest::addColumn<QList<double>>("draws");
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("picture");
        QTest::addColumn<float>("left");
        const float right = 448 + 32;
        // For kind 0 the direction also settles the picture, so two draws are enough: direction 0
        // shows Creature16 and direction 1 Creature256.
        QTest::newRow("d0 k0: light creature")
            << QList<double>{0.0, 0.0} << 0 << int(PictureId::Creature16) << -32.f;
        QTest::newRow("d1 k0: dark creature")
            << QList<double>{0.5, 0.4999} << 1 << int(PictureId::Creature256) << right;
        // Direction changes at exactly 0.5: 0.4999 still goes right, while 0.5 in the row above
        // goes left.
        QTest::newRow("d0 edge below half")
            << QList<double>{0.4999, 0.0} << 0 << int(PictureId::Creature16) << -32.f;
        // The third draw picks one of five pictures by fifths, as the whole part of 5 x r3: 0.3999
        // gives 1, the clock, and 0.4 gives 2, the spider. Here the direction no longer affects
        // the picture.
        QTest::newRow("r3 0 bullseye")
            << QList<double>{0.0, 0.5, 0.0} << 0 << int(PictureId::Bullseye) << -32.f;
        QTest::newRow("r3 .2 clock")
            << QList<double>{0.9, 0.5, 0.2} << 1 << int(PictureId::Clock) << right;
        QTest::newRow("r3 .3999 clock")
            << QList<double>{0.0, 0.9, 0.3999} << 0 << int(PictureId::Clock) << -32.f;
        QTest::newRow("r3 .4 spider")
            << QList<double>{0.0, 0.9, 0.4} << 0 << int(PictureId::Spider) << -32.f;
        QTest::newRow("r3 .6 earth")
            << QList<double>{0.6, 0.9, 0.6} << 1 << int(PictureId::Earth) << right;
        QTest::newRow("r3 .8 cloud")
            << QList<double>{0.0, 0.9, 0.8} << 0 << int(PictureId::Cloud) << -32.f;
        QTest::newRow("r3 .9999 cloud")
            << QList<double>{0.9999, 0.9999, 0.9999} << 1 << int(PictureId::Cloud) << right;
    }
    void spawnTakesDirectionAndPictureFromTheDraws() {
        QFETCH(QList<double>, draws);
        QFETCH(int, tag);
        QFETCH(int, picture);
        QFETCH(float, left);
        LoadedGame loaded;
        loaded.random.append({draws.begin(), draws.end()});
        // Loading the game has already used draws, so the spawn is measured as a difference from
        // this count.
        const std::size_t before = loaded.random.taken();

        loaded.game.TargetOn(3);

        const ImageElement& target = loaded.state().Target[3];
        // The count must equal the row's length, which shows that a third draw is taken for kind 1
        // and not for kind 0. An extra draw would shift the results of all later spawns.
        QCOMPARE(loaded.random.taken() - before, std::size_t(draws.size()));
        QVERIFY(!loaded.random.overdrawn());
        QCOMPARE(target.Tag, tag);
        QCOMPARE(target.Picture, PictureId(picture));
        QCOMPARE(target.Left, left);
        QCOMPARE(target.Top, 96.f);
        QVERIFY(target.Visible);
        // Not stretched: the spider makes the box 60 x 60, the creature 34 x 40.
        const PictureSize size = pictureSize(PictureId(picture));
        QCOMPARE(QSizeF(target.Width, target.Height), QSizeF(size.width, size.height));
    }

    // Both directions take 65 moves (the first n with 8 n > 448 + 64); the last position
    // before that is exactly on the margin and still on the field.
    void aCrossingEndsOneMovePastTheMargin_data() {
        QTest::addColumn<int>("direction");
        QTest::addColumn<float>("start");
        QTest::newRow("rightward") << 0 << -32.f;
        QTest::newRow("leftward") << 1 << 480.f;
    }
    void aCrossingEndsOneMovePastTheMargin() {
        QFETCH(int, direction);
        QFETCH(float, start);
        LoadedGame loaded;
        const int lane = 6;
        ImageElement& target = loaded.placeTarget(lane, start, direction, PictureId::Spider);
        const float step = direction == 0 ? 8.f : -8.f;
        for (int move = 1; move <= 64; ++move) {
            loaded.game.TargetMove(lane);
            // The position is worked out from the start each time, so one wrong step shows at the
            // move where it happens.
            QCOMPARE(target.Left, start + step * float(move));
            QCOMPARE(target.Top, 32.f * lane);
            QVERIFY2(target.Visible, qPrintable(QString::number(move)));
        }
        // 64 moves cover 64 x 8 = 512 pixels: -32 + 512 = 480 rightward and 480 - 512 = -32
        // leftward, the other direction's starting place. Reaching the margin must not hide the
        // target; only passing it does.
        QCOMPARE(target.Left, direction == 0 ? 480.f : -32.f);
        loaded.game.TargetMove(lane);
        QVERIFY(!target.Visible);
        // Hiding changes nothing else: tag, position and picture wait for the next spawn.
        QCOMPARE(target.Left, direction == 0 ? 488.f : -40.f);
        QCOMPARE(target.Tag, direction);
        QCOMPARE(target.Picture, PictureId::Spider);
        QCOMPARE(target.Width, 60.f);
    }

    // A leftward target is not tested at its spawn; it reaches the field with its fifth move.
    void aLeftwardSpawnStartsOutsideAndEntersOnTheFifthMove() {
        LoadedGame loaded;
        // 0.9 selects the leftward direction and 0.0 kind 0, so this spawn uses up exactly these
        // two draws.
        loaded.random.append({0.9, 0.0});
        loaded.game.TargetOn(0);
        ImageElement& target = loaded.state().Target[0];
        // This is already 32 past the field's right edge at 448, so a leaving test that ignored
        // direction could hide the target too soon.
        QCOMPARE(target.Left, 480.f);
        loaded.game.TargetMove(0);
        QCOMPARE(target.Left, 472.f);
        for (int move = 2; move <= 5; ++move) {
            loaded.game.TargetMove(0);
        }
        // After five moves the target is at 480 - 40 = 440, the first position below 448; the
        // fourth left it exactly on the edge.
        QCOMPARE(target.Left, 440.f);
        QVERIFY(target.Visible);
    }
};

QTEST_APPLESS_MAIN(TestTargets)
#include "tst_targets.moc"
