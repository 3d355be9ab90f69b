#include "LoadedWindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

using namespace varko;

// A screen whose work area is too small for the game with its frame (run on a 1366 x 768
// screen at scale 2: 683 x 384 logical pixels).
class TestWorkArea : public QObject {
    Q_OBJECT

private slots:
    // The window opens maximized in the work area, with no fixed size, and shows the whole game
    // shrunk to fit: every control in the window, and Exit pressed where it is shown works.
    void aWindowLargerThanTheWorkAreaOpensFittedToIt() {
        LoadedWindow window;
        const QRect room = window.form.screen()->availableGeometry();
        QVERIFY2(room.height() < 402 + 32, "the screen leaves room for the game");
        QVERIFY(window.form.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(window.form.minimumSize() != window.form.maximumSize());
        QTRY_VERIFY(room.contains(window.form.frameGeometry()));

        const QRect inside = window.form.rect();
        QVERIFY(window.form.playArea().height() < 328);
        QVERIFY(inside.contains(window.form.playArea()));
        auto* panel = window.control<QGroupBox>("frmInfo");
        QVERIFY(inside.contains(panel->geometry()));
        auto* exit = window.control<QPushButton>("Command1");
        QVERIFY(panel->rect().contains(exit->geometry()));
        QTest::mouseClick(exit, Qt::LeftButton);
        QCOMPARE(window.log.events, (std::vector<std::string>{"box About", "box Bye bye", "end"}));
    }
};

QTEST_MAIN(TestWorkArea)
#include "tst_workarea.moc"
