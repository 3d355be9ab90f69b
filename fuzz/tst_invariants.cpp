/*
 * Tests checkState and checkStep on a state taken from real play. midGame plays a short fixed
 * script through CheckedGame; each row then breaks one thing in a copy of its result and names the
 * line that must be reported. The rows quote ages, sizes and counts of that state, so a change to
 * the script or to the game's rules can make their texts stale.
 */
#include "CheckedGame.h"
#include "Invariants.h"

#include <QtTest>
#include <limits>

using namespace varko;
using namespace varko::fuzz;

namespace {

using Corruption = void (*)(GameState&);

// A state from real play: every lane filled, three bullets in flight at ages 2 and 3.
GameState midGame() {
    FixedSeedRandom random;
    CheckedGame game(random);
    game.start();
    game.tick();
    // This bullet sees three ticks, which take it from age -1 to the age 2 that the rows quote;
    // the two fired later see one tick fewer.
    game.press(1, 0, 100, 300);
    game.tick();
    game.press(1, 0, 200, 300);
    game.press(1, 0, 300, 300);
    game.tick();
    game.tick();
    return game.state();
}

// An empty list gives an empty string, which QCOMPARE treats as equal to QString(), so a failed
// comparison prints the violations themselves.
QString joined(const Violations& violations) {
    QStringList lines;
    for (const std::string& v : violations) {
        lines << QString::fromStdString(v);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// Lets the function pointer be stored in a test data column and fetched back by QFETCH.
Q_DECLARE_METATYPE(Corruption)

// The checks the fuzzer and the soak rely on must catch each kind of broken state, and must
// not flag what real play produces.
class TestInvariants : public QObject {
    Q_OBJECT

private slots:
    // Pins what the rows below build on, so a shift in real play shows up here by its cause and
    // not only as a set of mismatched texts.
    void theMidGameStateIsWhatTheRowsAssume() {
        const GameState state = midGame();
        QCOMPARE(state.BulletCount, 3);
        QVERIFY(state.bullet[0].Visible && state.bullet[1].Visible && state.bullet[2].Visible);
        QCOMPARE(state.bullet[0].Tag, 2);
        // Rows corrupt these two targets; on a hidden one the corruption would go unreported.
        QVERIFY(state.Target[0].Visible && state.Target[3].Visible);
        QCOMPARE(joined(checkState(state)), QString());
    }

    void eachBrokenRuleIsReported_data() {
        QTest::addColumn<Corruption>("corrupt");
        QTest::addColumn<QString>("expected"); // one of the reported lines; empty: none at all

        // The plus sign turns the captureless lambda into a plain function pointer, which
        // Corruption needs.
        QTest::newRow("untouched") << Corruption(+[](GameState&) {}) << QString();
        // Slot 4 is free with three bullets in flight, so its impossible age and width must not be
        // reported.
        QTest::newRow("hidden elements are not judged") << Corruption(+[](GameState& s) {
            s.bullet[4].Tag = 99;
            s.bullet[4].Width = 5;
            s.Target[1].Visible = false;
            s.Target[1].Top = 999;
        }) << QString();
        // This also upsets the visible count and the gauge, so several lines come out; the row
        // names just one of them.
        QTest::newRow("a fifth bullet counted")
            << Corruption(+[](GameState& s) { s.BulletCount = 5; })
            << "BulletCount 5 is outside 0..4";
        QTest::newRow("a negative count") << Corruption(+[](GameState& s) { s.BulletCount = -1; })
                                          << "BulletCount -1 is outside 0..4";
        QTest::newRow("a bullet hidden but still counted")
            << Corruption(+[](GameState& s) { s.bullet[1].Visible = false; })
            << "BulletCount 3 but 2 bullets visible";
        QTest::newRow("a bullet shown but not counted") << Corruption(+[](GameState& s) {
            s.bullet[3].Visible = true;
            // A legal 32 x 32 box keeps the size rules quiet, leaving the count at fault.
            s.bullet[3].Move(0, 0, 32, 32);
        }) << "BulletCount 3 but 4 bullets visible";
        QTest::newRow("too old") << Corruption(+[](GameState& s) { s.bullet[0].Tag = 16; })
                                 << "bullet 0 has age 16";
        QTest::newRow("younger than fired")
            << Corruption(+[](GameState& s) { s.bullet[2].Tag = -2; }) << "bullet 2 has age -2";
        // Only the height changes: the width stays at 32, within its range, so the square rule
        // alone must catch it.
        QTest::newRow("not square")
            << Corruption(+[](GameState& s) { s.bullet[0].Height -= 2; }) << "bullet 0 is 32 x 30";
        // Both sides grow together, so the box stays square and only the size range is broken.
        QTest::newRow("grown") << Corruption(+[](GameState& s) {
            s.bullet[1].Width = s.bullet[1].Height = 34;
        }) << "bullet 1 is 34 wide";
        QTest::newRow("shrunk past a full flight")
            << Corruption(+[](GameState& s) { s.bullet[1].Width = s.bullet[1].Height = 16; })
            << "bullet 1 is 16 wide";
        // Lane 3 lies at 3 x 32 = 96, so one pixel down reads 97.
        QTest::newRow("out of its lane") << Corruption(+[](GameState& s) { s.Target[3].Top += 1; })
                                         << "target 3 flies at top 97";
        QTest::newRow("no direction")
            << Corruption(+[](GameState& s) { s.Target[0].Tag = 2; }) << "target 0 has direction 2";
        // 480 is the last position allowed, so 481 is the first whole pixel outside.
        QTest::newRow("past the right edge")
            << Corruption(+[](GameState& s) { s.Target[0].Left = 448 + 32 + 1; })
            << "target 0 is at left 481, off the field";
        QTest::newRow("past the left edge")
            << Corruption(+[](GameState& s) { s.Target[0].Left = -33; })
            << "target 0 is at left -33, off the field";
        // One of four quarters is left, 105 / 4 = 26.25, and a quarter pixel more makes 26.5.
        QTest::newRow("gauge a quarter pixel off")
            << Corruption(+[](GameState& s) { s.S1Width += 0.25f; })
            << "gauge is 26.5 wide for GaugeWidth 105 and 3 in flight";
        QTest::newRow("more hits than shots")
            << Corruption(+[](GameState& s) { s.Score = s.Shots + 1; })
            << "Score 4 against 3 shots";
        // The bullet rules never look at Left, so checkFinite has to find this one. The text
        // includes the output of describe, so a change of its format breaks this row and the next.
        QTest::newRow("a NaN bullet") << Corruption(+[](GameState& s) {
            s.bullet[0].Left = std::numeric_limits<float>::quiet_NaN();
        }) << "a box holds a non-number: visible ball at (nan, 244) size 32 x 32 stretched tag 2";
        // The explosion is hidden and must be reported all the same.
        QTest::newRow("an infinite explosion") << Corruption(+[](GameState& s) {
            s.Boom[2].Top = std::numeric_limits<float>::infinity();
        }) << "a box holds a non-number: hidden explosion at (8, inf) size 32 x 32 tag 0";
    }

    void eachBrokenRuleIsReported() {
        QFETCH(Corruption, corrupt);
        QFETCH(QString, expected);
        // Each row gets a fresh state, so no corruption carries over to the next.
        GameState state = midGame();
        corrupt(state);
        const Violations violations = checkState(state);
        if (expected.isEmpty()) {
            QCOMPARE(joined(violations), QString());
        } else {
            // Looks for the expected text as a whole line and accepts other lines beside it, since
            // one corruption can break several rules.
            QVERIFY2(joined(violations).split(QLatin1Char('\n')).contains(expected),
                     qPrintable(joined(violations)));
        }
    }

    // The deltas apply to 3 shots and a score of 1.
    void whatOneEventMayDoToTheCounters_data() {
        QTest::addColumn<int>("shotsDelta");
        QTest::addColumn<int>("scoreDelta");
        QTest::addColumn<QString>("expected");
        // Three bullets are in flight before the event.
        QTest::newRow("nothing") << 0 << 0 << QString();
        QTest::newRow("one shot") << 1 << 0 << QString();
        // Score goes from 1 to 4, above the 3 shots; checkStep accepts that, as only checkState
        // compares the two counters.
        QTest::newRow("every bullet hits") << 0 << 3 << QString();
        QTest::newRow("two shots at once") << 2 << 0 << "Shots went from 3 to 5";
        QTest::newRow("a shot taken back") << -1 << 0 << "Shots went from 3 to 2";
        QTest::newRow("a hit taken back")
            << 0 << -1 << "Score went from 1 to 0 with 3 bullets in flight";
        QTest::newRow("more hits than bullets")
            << 0 << 4 << "Score went from 1 to 5 with 3 bullets in flight";
    }

    void whatOneEventMayDoToTheCounters() {
        QFETCH(int, shotsDelta);
        QFETCH(int, scoreDelta);
        QFETCH(QString, expected);
        GameState before = midGame();
        // Starting from 1 leaves room for a hit to be taken back without a negative score.
        before.Score = 1;
        GameState after = before;
        after.Shots += shotsDelta;
        after.Score += scoreDelta;
        // The whole report is compared here, so a second, unexpected violation fails the row too.
        QCOMPARE(joined(checkStep(before, after)), expected);
    }
};

// The tests need no application object or event loop.
QTEST_APPLESS_MAIN(TestInvariants)
#include "tst_invariants.moc"
