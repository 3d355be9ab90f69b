/*
 * Checks the game state before and after Form_Load. A default GameState must hold just element 0
 * of each image array, and the load must then fill the working values, grow the arrays with hidden
 * copies and pick the target pictures from random draws. The draws come from a fixed script, so
 * each picture can be predicted and the number of draws counted.
 */
#include "Game.h"
#include "Printing.h"
#include "RecordingBeep.h"
#include "ScriptedRandom.h"

#include <QtTest>

using namespace varko;

namespace {

// One draw per quarter boundary: k = 0, 1, 1, 2, 2, 3, 3 for Target elements 1 to 7.
const std::vector<double> kLoadDraws{0.0, 0.25, 0.4999, 0.5, 0.7499, 0.75, 0.9999};

// Members are initialised in the order they are declared, so random and beep must stay above game,
// which is built from them.
struct Loaded {
    ScriptedRandom random{kLoadDraws};
    RecordingBeep beep;
    Game game{random, beep};
    // The load runs in the constructor body, when all members are ready, so a test using this type
    // never sees the state before the load.
    Loaded() { game.Form_Load(448); }
};

} // namespace

class TestFormLoad : public QObject {
    Q_OBJECT

private slots:
    void windowCreatedHoldsOnlyElementZeroAndZeroValues() {
        const GameState state;
        QCOMPARE(state.Target.size(), 1u);
        QCOMPARE(state.bullet.size(), 1u);
        QCOMPARE(state.Boom.size(), 1u);
        QCOMPARE(state.BulletRise, 0);
        QCOMPARE(state.FieldWidth, 0);
        QCOMPARE(state.ShrinkStep, (std::array<std::int16_t, 16>{}));
        // The gauge already has its width before the load, because Form_Load reads GaugeWidth from
        // it.
        QCOMPARE(state.S1Width, 105.f);
        // Bullets keep their box whatever the picture, while targets take the picture's size. The
        // copies made by the load inherit this.
        QVERIFY(state.bullet[0].Stretch);
        QVERIFY(!state.Target[0].Stretch);
        QCOMPARE(state.Pic[4].Picture, PictureId::Spider);
        QCOMPARE(state.Pic[4].Left, 168.f);
    }

    void loadGivesWindowValuesTheirWorkingValues() {
        Loaded loaded;
        const GameState& state = loaded.game.state();
        // The index is a bullet's age and a 1 takes one pixel off each side at that age. The seven
        // ones shrink a bullet of 32 to 32 - 2 x 7 = 18 by age 15.
        const std::array<std::int16_t, 16> shrink{0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
        QCOMPARE(state.ShrinkStep, shrink);
        QCOMPARE(state.BulletRise, 8);
        QCOMPARE(state.TargetSpeed, 8);
        QCOMPARE(state.TargetSize, 32);
        QCOMPARE(state.BulletCount, 0);
        QCOMPARE(state.FieldWidth, 448);
        QCOMPARE(state.GaugeWidth, 105);
        QCOMPARE(state.S1Width, 105.f);
        QCOMPARE(state.Shots, 0);
        QCOMPARE(state.Score, 0);
    }

    // Both widths are rounded to the nearest whole number, halves to even.
    void loadRoundsTheWidthsItReads_data() {
        QTest::addColumn<float>("field");
        QTest::addColumn<float>("gauge");
        QTest::addColumn<int>("fieldWidth");
        QTest::addColumn<int>("gaugeWidth");
        // Both ties go down to an even number: 448.5 to 448 and 100.5 to 100. Rounding halves up
        // would give 449 and 101.
        QTest::newRow("halves to even") << 448.5f << 100.5f << 448 << 100;
        QTest::newRow("fractions to nearest") << 448.7f << 104.6f << 449 << 105;
        QTest::newRow("fractions below half") << 447.3f << 101.4f << 447 << 101;
    }
    void loadRoundsTheWidthsItReads() {
        QFETCH(float, field);
        QFETCH(float, gauge);
        QFETCH(int, fieldWidth);
        QFETCH(int, gaugeWidth);
        ScriptedRandom random{kLoadDraws};
        RecordingBeep beep;
        Game game{random, beep};
        // The gauge must be set before the load; a later change would not reach GaugeWidth.
        game.state().S1Width = gauge;
        game.Form_Load(field);
        QCOMPARE(game.state().FieldWidth, fieldWidth);
        QCOMPARE(game.state().GaugeWidth, gaugeWidth);
    }

    void loadCreatesHiddenCopiesOfElementZero() {
        Loaded loaded;
        const GameState& state = loaded.game.state();
        QCOMPARE(state.bullet.size(), 5u);
        QCOMPARE(state.Boom.size(), 5u);
        QCOMPARE(state.Target.size(), 8u);
        for (std::size_t i = 0; i < 5; ++i) {
            // Compares whole elements, so a copy that differs from element 0 in a compared field
            // fails, not just one with the wrong picture.
            QCOMPARE(state.bullet[i], state.bullet[0]);
            QCOMPARE(state.Boom[i], state.Boom[0]);
        }
        QVERIFY(state.bullet[4].Stretch);
        QCOMPARE(state.bullet[4].Picture, PictureId::Ball);
        QCOMPARE(state.Boom[4].Picture, PictureId::Explosion);
        QCOMPARE(state.Target[0].Picture, PictureId::Bullseye);
        for (const auto* array : {&state.Target, &state.bullet, &state.Boom}) {
            for (const ImageElement& element : *array) {
                QVERIFY2(!element.Visible, describe(element).c_str());
            }
        }
    }

    // Seven draws, one per new target in ascending order, each picking Pic 0 to 3 by quarter.
    void loadDrawsOnePictureForEachNewTarget() {
        Loaded loaded;
        // Exactly seven draws taken and none beyond the script: element 0 keeps its picture
        // without using a draw.
        QCOMPARE(loaded.random.taken(), 7u);
        QVERIFY(!loaded.random.overdrawn());
        // The picture index is the whole part of 4 x draw: 0.4999 gives 1.9996, so 1, and 0.5
        // gives 2.
        const std::array<PictureId, 7> expected{PictureId::Creature256, PictureId::Creature16,
                                                PictureId::Creature16,  PictureId::Bullseye,
                                                PictureId::Bullseye,    PictureId::Clock,
                                                PictureId::Clock};
        const GameState& state = loaded.game.state();
        for (std::size_t i = 1; i < 8; ++i) {
            const ImageElement& target = state.Target[i];
            QCOMPARE(target.Picture, expected[i - 1]);
            // Not stretched: the box took the picture's size; the position is element 0's.
            const PictureSize size = pictureSize(target.Picture);
            QCOMPARE(target.Width, float(size.width));
            QCOMPARE(target.Height, float(size.height));
            // All targets still share one place after the load; a lane's own position comes later,
            // when TargetOn spawns its target.
            QCOMPARE(target.Left, 8.f);
            QCOMPARE(target.Top, 112.f);
        }
    }
};

QTEST_APPLESS_MAIN(TestFormLoad)
#include "tst_formload.moc"
