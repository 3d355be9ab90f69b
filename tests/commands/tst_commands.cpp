#include "Commands.h"
#include "LoadedGame.h"
#include "Printing.h"

#include <QtTest>
#include <algorithm>

using namespace varko;

namespace {

const std::string kAboutText = "This game is written by Orvalle\n"
                               "I wrote this one in sem 2 in college\n"
                               "Please tell your friends about this if you like it\n"
                               "Contact me on : player@example.org";

using Box = Effects::Box;
using Clock = Effects::Clock;

// A loaded game with the four commands.
struct Panel : LoadedGame {
    Commands commands{game, {.contactEmail = "player@example.org"}};

    void fire(int times) {
        for (int n = 0; n < times; ++n) {
            game.Form_MouseDown(1, 0, float(60 + 50 * n), 300);
        }
    }
};

} // namespace

namespace varko {
// Lets QCOMPARE print the effects of a button when they differ from the expected ones.
inline char* toString(const Effects& effects) {
    std::string text = effects.clock == Effects::Clock::On    ? "clock on"
                       : effects.clock == Effects::Clock::Off ? "clock off"
                                                              : "clock unchanged";
    for (const Effects::Box& box : effects.boxes) {
        text += ", box \"" + box.title + "\": \"" + box.prompt + "\"";
    }
    text += effects.endProgram ? ", end" : "";
    return qstrdup(text.c_str());
}
} // namespace varko

class TestCommands : public QObject {
    Q_OBJECT

private slots:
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

        const Effects effects = panel.commands.Command2_Click();

        const GameState& state = panel.state();
        QCOMPARE(effects, (Effects{.clock = Clock::Off,
                                   .boxes = {{"Your skill is :33.33 %", "Good luck"}}}));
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

    // The separator is the player's: with a comma, 1 hit of 3 reads 33,33.
    void finishWritesTheRatingWithTheSettingsSeparator() {
        LoadedGame loaded;
        Commands commands{loaded.game,
                          {.contactEmail = "player@example.org", .decimalSeparator = ","}};
        for (int n = 0; n < 3; ++n) {
            loaded.game.Form_MouseDown(1, 0, float(60 + 50 * n), 300);
        }
        loaded.state().Score = 1;
        QCOMPARE(commands.Command2_Click().boxes,
                 (std::vector<Box>{{"Your skill is :33,33 %", "Good luck"}}));
    }

    // The bullets Finish clears are free again: four can fly, and the gauge is full again.
    void afterFinishFourBulletsCanFlyAgain() {
        Panel panel;
        panel.fire(2);
        (void)panel.commands.Command2_Click();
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
        QCOMPARE(panel.commands.Command2_Click(),
                 (Effects{.clock = Clock::Off, .boxes = {{"No shots fired yet", "Good luck"}}}));
        QVERIFY(!panel.state().Target[4].Visible);
    }

    void aSecondFinishShowsTheSameRating() {
        Panel panel;
        panel.fire(4);
        panel.state().Score = 3;
        const Effects first = panel.commands.Command2_Click();
        const GameState after = panel.state();
        QCOMPARE(panel.commands.Command2_Click(), first);
        QVERIFY(panel.state() == after);
        QCOMPARE(first.boxes.at(0).prompt, "Your skill is :75.00 %");
    }

    // Start only switches the clock on; the first tick after it refills every lane in order,
    // and the counters go on from where they were.
    void startAfterFinishRefillsAllLanesAndKeepsCounting() {
        Panel panel;
        panel.fire(2);
        panel.state().Score = 1;
        (void)panel.commands.Command2_Click();
        const GameState finished = panel.state();

        QCOMPARE(panel.commands.Command3_Click(), Effects{.clock = Clock::On});
        QVERIFY(panel.state() == finished);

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

    // Start asks for the clock, nothing else: a clock already running stays running.
    void startWhileRunningKeepsItRunning() {
        Panel panel;
        panel.fire(1);
        const GameState running = panel.state();
        const Effects effects = panel.commands.Command3_Click();
        QCOMPARE(effects, Effects{.clock = Clock::On});
        QVERIFY(effects.clockRuns(true));
        QVERIFY(effects.clockRuns(false));
        QVERIFY(panel.state() == running);
    }

    // About shows four lines joined by three line feeds, touches nothing of the game and
    // leaves the clock running behind its box.
    void aboutShowsFourLinesAndChangesNothing() {
        Panel panel;
        panel.fire(2);
        panel.placeTarget(3, 120);
        const GameState before = panel.state();

        const Effects effects = panel.commands.Command4_Click();

        QCOMPARE(effects, (Effects{.boxes = {{kAboutText, "About"}}}));
        QCOMPARE(std::count(kAboutText.begin(), kAboutText.end(), '\n'), 3);
        QVERIFY(panel.state() == before);
        QVERIFY(effects.clockRuns(true));
    }

    // Exit: the same about box, then the goodbye box, and only then the end; the clock runs on
    // behind both boxes.
    void exitSaysGoodbyeThenEnds() {
        Panel panel;
        const GameState before = panel.state();
        QCOMPARE(panel.commands.Command1_Click(),
                 (Effects{.boxes = {{kAboutText, "About"}, {"See you again !", "Bye bye"}},
                          .endProgram = true}));
        QVERIFY(panel.state() == before);
    }
};

QTEST_APPLESS_MAIN(TestCommands)
#include "tst_commands.moc"
