#include "Commands.h"
#include "Conversions.h"
#include "LoadedGame.h"
#include "Printing.h"
#include "RecordingPorts.h"

#include <QtTest>
#include <algorithm>

using namespace varko;

namespace {

const std::string kAboutText = "This game is written by Orvalle\n"
                               "I wrote this one in sem 2 in college\n"
                               "Please tell your friends about this if you like it\n"
                               "Contact me on : player@example.org";

// A loaded game with the four commands over recording ports.
struct Panel : LoadedGame {
    PortLog log;
    RecordingClock clock{log};
    RecordingMessageBox messageBox{log};
    RecordingEnd endProgram{log};
    Commands commands{game, clock, messageBox, endProgram, {.contactEmail = "player@example.org"}};

    void fire(int times) {
        for (int n = 0; n < times; ++n) {
            game.Form_MouseDown(1, 0, float(60 + 50 * n), 300);
        }
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT

private slots:
    // Exact to the hundredth, halves away from zero, no digit before the point below 1.
    void ratingIsRoundedExactly_data() {
        QTest::addColumn<qint64>("hits");
        QTest::addColumn<qint64>("shots");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3 of 4") << qint64(3) << qint64(4) << "."
                                << "75.00";
        QTest::newRow("1 of 3") << qint64(1) << qint64(3) << "."
                                << "33.33";
        QTest::newRow("2 of 3") << qint64(2) << qint64(3) << "."
                                << "66.67";
        QTest::newRow("4 of 4") << qint64(4) << qint64(4) << "."
                                << "100.00";
        QTest::newRow("0 of 5") << qint64(0) << qint64(5) << "."
                                << ".00";
        QTest::newRow("1 of 32: 3.125") << qint64(1) << qint64(32) << "."
                                        << "3.13";
        QTest::newRow("7 of 32: 21.875") << qint64(7) << qint64(32) << "."
                                         << "21.88";
        QTest::newRow("1 of 800: 0.125") << qint64(1) << qint64(800) << "."
                                         << ".13";
        QTest::newRow("1 of 20000: 0.005") << qint64(1) << qint64(20000) << "."
                                           << ".01";
        QTest::newRow("1 of 40000: 0.0025") << qint64(1) << qint64(40000) << "."
                                            << ".00";
        // Halves that a binary double would have moved down: 1.005 and 2.675.
        QTest::newRow("201 of 20000: 1.005") << qint64(201) << qint64(20000) << "."
                                             << "1.01";
        QTest::newRow("107 of 4000: 2.675") << qint64(107) << qint64(4000) << "."
                                            << "2.68";
        QTest::newRow("just short of all") << qint64(999999) << qint64(1000000) << "."
                                           << "100.00";
        QTest::newRow("comma settings") << qint64(1) << qint64(32) << ","
                                        << "3,13";
    }
    void ratingIsRoundedExactly() {
        QFETCH(qint64, hits);
        QFETCH(qint64, shots);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(formatRating(hits, shots, separator.toStdString())),
                 expected);
    }

    // Finish stops the clock first, clears the field, gives back the ammunition of the bullets
    // it clears, keeps counters and explosions, and shows the rating.
    void finishClearsTheFieldAndShowsTheRating() {
        Panel panel;
        panel.fire(3);
        panel.state().Score = 1;
        panel.game.BulletOff(2);
        panel.placeTarget(0, 100);
        panel.placeTarget(7, 300);
        panel.state().Boom[2].Visible = true;
        panel.commands.Command3_Click();

        panel.commands.Command2_Click();

        const GameState& state = panel.state();
        QCOMPARE(panel.log.events,
                 (std::vector<std::string>{"clock on", "clock off", "box Good luck"}));
        QCOMPARE(panel.log.boxes.back(), (PortLog::Box{"Your skill is :33.33 %", "Good luck"}));
        QVERIFY(std::none_of(state.Target.begin(), state.Target.end(),
                             [](const ImageElement& e) { return e.Visible; }));
        QVERIFY(std::none_of(state.bullet.begin(), state.bullet.end(),
                             [](const ImageElement& e) { return e.Visible; }));
        QCOMPARE(state.BulletCount, 0);
        QCOMPARE(state.S1Width, 105.f);
        QCOMPARE(state.Shots, 3);
        QCOMPARE(state.Score, 1);
        QVERIFY(state.Boom[2].Visible);
    }

    // The bullets Finish clears are free again: four can fly, and the gauge is full again.
    void afterFinishFourBulletsCanFlyAgain() {
        Panel panel;
        panel.fire(2);
        panel.commands.Command2_Click();
        panel.fire(4);
        QCOMPARE(panel.state().BulletCount, 4);
        QCOMPARE(panel.state().S1Width, 0.f);
        panel.fire(1);
        QCOMPARE(panel.state().Shots, 6);
        for (int i = 0; i < 4; ++i) {
            panel.game.BulletOff(std::int16_t(i));
        }
        QCOMPARE(panel.state().S1Width, 105.f);
    }

    // With no shot there is no rating: Finish says so instead of dividing by zero.
    void finishBeforeAnyShotSaysSo() {
        Panel panel;
        panel.placeTarget(4, 50);
        panel.commands.Command2_Click();
        QCOMPARE(panel.log.events, (std::vector<std::string>{"clock off", "box Good luck"}));
        QCOMPARE(panel.log.boxes.back(), (PortLog::Box{"No shots fired yet", "Good luck"}));
        QVERIFY(!panel.state().Target[4].Visible);
    }

    void aSecondFinishShowsTheSameRating() {
        Panel panel;
        panel.fire(4);
        panel.state().Score = 3;
        panel.commands.Command2_Click();
        const GameState after = panel.state();
        panel.commands.Command2_Click();
        QVERIFY(panel.state() == after);
        QCOMPARE(panel.log.boxes.size(), 2u);
        QCOMPARE(panel.log.boxes[1], panel.log.boxes[0]);
        QCOMPARE(panel.log.boxes[1].prompt, "Your skill is :75.00 %");
    }

    // Start only switches the clock on; the first tick after it refills every lane in order,
    // and the counters go on from where they were.
    void startAfterFinishRefillsAllLanesAndKeepsCounting() {
        Panel panel;
        panel.fire(2);
        panel.state().Score = 1;
        panel.commands.Command2_Click();
        const GameState finished = panel.state();

        panel.commands.Command3_Click();
        QVERIFY(panel.state() == finished);
        QVERIFY(panel.clock.enabled);

        panel.scriptLeftwardSpawns(8);
        panel.game.TimerShot_Timer();
        for (std::size_t lane = 0; lane < 8; ++lane) {
            QVERIFY(panel.state().Target[lane].Visible);
            QCOMPARE(panel.state().Target[lane].Top, 32.f * float(lane));
        }
        QVERIFY(!panel.random.overdrawn());
        panel.fire(1);
        QCOMPARE(panel.state().Shots, 3);
        QCOMPARE(panel.state().Score, 1);
    }

    void startWhileRunningKeepsItRunning() {
        Panel panel;
        panel.commands.Command3_Click();
        panel.fire(1);
        const GameState running = panel.state();
        panel.commands.Command3_Click();
        QVERIFY(panel.clock.enabled);
        QVERIFY(panel.state() == running);
        QVERIFY(panel.log.boxes.empty());
    }

    // About shows four lines joined by three line feeds, and touches nothing of the game.
    void aboutShowsFourLinesAndChangesNothing() {
        Panel panel;
        panel.commands.Command3_Click();
        panel.fire(2);
        panel.placeTarget(3, 120);
        const GameState before = panel.state();

        panel.commands.Command4_Click();

        QCOMPARE(panel.log.boxes, (std::vector<PortLog::Box>{{kAboutText, "About"}}));
        QCOMPARE(std::count(kAboutText.begin(), kAboutText.end(), '\n'), 3);
        QVERIFY(panel.state() == before);
        QVERIFY(panel.clock.enabled);
    }

    // Exit: the same about box, then the goodbye box, and only then the end.
    void exitSaysGoodbyeThenEnds() {
        Panel panel;
        panel.commands.Command1_Click();
        QCOMPARE(panel.log.events, (std::vector<std::string>{"box About", "box Bye bye", "end"}));
        QCOMPARE(panel.log.boxes, (std::vector<PortLog::Box>{{kAboutText, "About"},
                                                             {"See you again !", "Bye bye"}}));
    }
};

QTEST_APPLESS_MAIN(TestCommands)
#include "tst_commands.moc"
