/*
 * Checks the loaded game window as a player, a screen reader and the window system meet it:
 * layout, captions, focus, pointer, accessible readings and painted pixels. The tests build their
 * own LoadedWindow, find controls by object name and often write the game state directly, which
 * shows only after a click or a repaint. The painting tests take a Painted shot and compare it,
 * device pixel by device pixel, with what nearestSample allows for the embedded artwork.
 */
#include "CounterLabel.h"
#include "GaugeBar.h"
#include "ImposedSize.h"
#include "LoadedWindow.h"
#include "WindowPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

using namespace varko;

namespace {

// The colours nearest-neighbour sampling may show at source position (u, v): one pixel, or
// either neighbour when the position falls exactly on the line between two.
QList<QColor> nearestSample(const QImage& art, qreal u, qreal v) {
    // Gives the pixel indexes along one axis that position t may show. At t = 3.4 that is 3 alone;
    // at t = 3.0, on the line between two pixels, it is 3 and 2, because rounding may go either
    // way there.
    const auto candidates = [](qreal t, int size) {
        QList<int> at{int(std::floor(t))};
        if (std::abs(t - std::round(t)) < 1e-6) {
            at << int(std::round(t)) - 1;
        }
        // At t = 0 this drops -1, and at t = size it drops size and keeps size - 1, so pixelColor
        // is not asked for a point outside the picture.
        at.removeIf([size](int i) { return i < 0 || i >= size; });
        return at;
    };
    QList<QColor> colours;
    for (const int y : candidates(v, art.height())) {
        for (const int x : candidates(u, art.width())) {
            const QColor source = art.pixelColor(x, y);
            // A transparent pixel shows the field behind it. Nothing is blended here, which holds
            // only while the artwork's pixels are wholly opaque or wholly transparent.
            colours << (source.alpha() == 0 ? kGrey : source.toRgb());
        }
    }
    return colours;
}

// Reads the embedded file directly, not through the window's drawing, so that the expected pixels
// do not depend on the code under test.
QImage artwork(PictureId id) {
    return QImage(QStringLiteral(":/artwork/%1.png").arg(pictureName(id)))
        .convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void windowIsAFixedDialogAtItsPlace() {
        LoadedWindow window;
        QCOMPARE(window.form.windowTitle(), QStringLiteral("Varko"));
        QCOMPARE(window.form.size(), QSize(448, 402));
        // Equal minimum and maximum are what fix the size; a test that wants another size has to
        // lift these limits first.
        QCOMPARE(window.form.minimumSize(), QSize(448, 402));
        QCOMPARE(window.form.maximumSize(), QSize(448, 402));
        const Qt::WindowFlags flags = window.form.windowFlags();
        QVERIFY(flags.testFlag(Qt::Dialog));
        QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.form.pos(), QPoint(77, 102));
        QCOMPARE(window.game.state().FieldWidth, 448);
    }

    void controlsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        // Positions are relative to the parent, so Command3 at (336, 16) in frmInfo stands at
        // (336, 344) in the window. The frame is 449 wide in a window of 448, so its last column
        // falls outside.
        QTest::newRow("frmInfo") << "frmInfo"
                                 << "Form1" << QRect(0, 328, 449, 73) << "Info";
        QTest::newRow("Command4") << "Command4"
                                  << "frmInfo" << QRect(392, 16, 49, 25) << "About";
        QTest::newRow("Command3") << "Command3"
                                  << "frmInfo" << QRect(336, 16, 49, 25) << "Start";
        QTest::newRow("Command2") << "Command2"
                                  << "frmInfo" << QRect(336, 40, 49, 25) << "Finish";
        QTest::newRow("Command1") << "Command1"
                                  << "frmInfo" << QRect(392, 40, 49, 25) << "&Exit";
        QTest::newRow("Label3") << "Label3"
                                << "frmInfo" << QRect(232, 24, 89, 17) << "Shots";
        QTest::newRow("lbShot") << "lbShot"
                                << "frmInfo" << QRect(232, 48, 89, 17) << "0";
        QTest::newRow("Label2") << "Label2"
                                << "frmInfo" << QRect(128, 24, 89, 17) << "Scores";
        QTest::newRow("lbScore") << "lbScore"
                                 << "frmInfo" << QRect(128, 48, 89, 17) << "0";
        QTest::newRow("Label1") << "Label1"
                                << "frmInfo" << QRect(8, 24, 105, 17) << "Ready";
        QTest::newRow("S1") << "S1"
                            << "frmInfo" << QRect(8, 48, 105, 17) << "";
    }
    void controlsStandWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        LoadedWindow window;
        // The Latin-1 copy lives only to the end of this statement, so the pointer into it serves
        // for this call and must not be stored.
        auto* widget = window.control<QWidget>(name.toLatin1().constData());
        QCOMPARE(widget->parentWidget()->objectName(), parent);
        QCOMPARE(widget->geometry(), geometry);
        QVERIFY(widget->isVisible());
        QVERIFY(widget->isEnabled());
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QCOMPARE(button->text(), text);
            // Qt makes push buttons in a QDialog autoDefault unless told otherwise, and Enter
            // could then press one that has no focus. Both properties have to be off.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->alignment(), Qt::AlignCenter);
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            QCOMPARE(frame->title(), text);
        }
    }

    // The tests outside the window find a button where the shared list puts it: each of the
    // four buttons must stand there, its caption as the list names it, and its centre, where
    // they click, must be the button's.
    void buttonsListedForTheOtherTestsAreTheWindows() {
        QFile list(QStringLiteral(VARKO_BUTTONS));
        QVERIFY2(list.open(QIODevice::ReadOnly | QIODevice::Text), VARKO_BUTTONS);
        LoadedWindow window;
        QStringList listed;
        while (!list.atEnd()) {
            // A line holds the caption without its ampersand, then x, y, width and height in
            // window coordinates. Fields are split at spaces, so a caption cannot contain one.
            const QString line = QString::fromUtf8(list.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(u'#')) {
                continue;
            }
            const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
            QCOMPARE(fields.size(), 5);
            const QRect region(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(),
                               fields[4].toInt());
            // For Exit, 49 by 25 at (392, 368) in the window, integer division gives the centre
            // (416, 380). childAt looks through the frame to the button, so a control covering
            // that point would fail the cast.
            const QPoint centre(region.x() + region.width() / 2, region.y() + region.height() / 2);
            auto* button = qobject_cast<QPushButton*>(window.form.childAt(centre));
            QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button at %1").arg(line)));
            QCOMPARE(button->text().remove(u'&'), fields[0]);
            // The button's own geometry is relative to frmInfo, so its corner is mapped to the
            // window before it is compared with the list.
            QCOMPARE(QRect(button->mapTo(&window.form, QPoint(0, 0)), button->size()), region);
            listed << fields[0];
        }
        // Sorting makes the file's order irrelevant, while a button listed twice or left out still
        // fails.
        listed.sort();
        QCOMPARE(listed, QStringList({"About", "Exit", "Finish", "Start"}));
    }

    void countersAreColouredAndFramed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("lbShot") << "lbShot" << QColor(0, 0, 255);
        QTest::newRow("lbScore") << "lbScore" << QColor(255, 0, 0);
    }
    void countersAreColouredAndFramed() {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        LoadedWindow window;
        auto* label = window.control<QLabel>(name.toLatin1().constData());
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        QVERIFY(label->frameShape() != QFrame::NoFrame);
        QCOMPARE(label->lineWidth(), 1);
        // Sunken, as the player sees it: the frame's top and left edges are in shadow, its
        // bottom and right edges lit.
        const Painted shot(*label);
        // QRect's bottom() and right() are the last row and column inside it, 16 and 88 for a
        // label of 89 by 17. Sampling at the middle of the edges keeps clear of the corners, where
        // light and shadow meet.
        const QRect logical = label->rect();
        const auto lightness = [&](int x, int y) { return shot.at(x, y).lightness(); };
        const int middleX = logical.width() / 2;
        const int middleY = logical.height() / 2;
        QVERIFY2(lightness(middleX, 0) < lightness(middleX, logical.bottom()),
                 "the top edge is not darker than the bottom edge");
        QVERIFY2(lightness(0, middleY) < lightness(logical.right(), middleY),
                 "the left edge is not darker than the right edge");
    }

    // A screen reader reads each counter by its name: its heading and its whole 64-bit number,
    // which is its value too.
    void countersTellAReaderTheirHeadingAndWholeNumber() {
        LoadedWindow window;
        // One below 5,000,000,000, a number too large for 32 bits, so a narrowing anywhere between
        // the state and the reader would show. The state is written silently; the click that
        // follows counts one more shot and refreshes the label.
        window.game.state().Shots = 4'999'999'999;
        // Row 300 is above the panel, which begins at row 328, so the click lands on the play area
        // and fires.
        QTest::mouseClick(&window.form, Qt::LeftButton, {}, QPoint(200, 300));
        QCOMPARE(window.control<QLabel>("lbShot")->text(), QStringLiteral("5000000000"));
        // The first entry fixes the tuple's type, with a 64-bit value as its third member; the
        // plain 0 of the second is converted to it.
        for (const auto& [name, heading, value] :
             {std::tuple{"lbShot", "Shots 5000000000", Q_INT64_C(5'000'000'000)},
              {"lbScore", "Scores 0", 0}}) {
            // QAccessible keeps the interface in its cache and owns it, so the test does not
            // delete it.
            QAccessibleInterface* reading =
                QAccessible::queryAccessibleInterface(window.control<QLabel>(name));
            QVERIFY(reading != nullptr && reading->valueInterface() != nullptr);
            QCOMPARE(reading->text(QAccessible::Name), QString::fromLatin1(heading));
            QCOMPARE(reading->valueInterface()->currentValue().toLongLong(), value);
        }
    }

    // The gauge's name holds its heading and its percentage, since a reader speaks a progress
    // bar's change without its name; the percentage stays its value.
    void gaugeTellsAReaderItsHeadingAndPercentage() {
        LoadedWindow window;
        QAccessibleInterface* gauge =
            QAccessible::queryAccessibleInterface(window.control<QWidget>("S1"));
        QVERIFY(gauge != nullptr && gauge->valueInterface() != nullptr);
        QCOMPARE(gauge->role(), QAccessible::ProgressBar);
        // The reading is checked before the click, so 100 percent belongs to the freshly loaded
        // window and 75 to the window after one shot. The click of the last pass is not followed
        // by a check.
        for (const auto& [reads, percent] :
             {std::pair{"Ready 100 percent", 100}, {"Ready 75 percent", 75}}) {
            QCOMPARE(gauge->text(QAccessible::Name), QString::fromLatin1(reads));
            QCOMPARE(gauge->valueInterface()->currentValue().toInt(), percent);
            QTest::mouseClick(&window.form, Qt::LeftButton, {}, QPoint(200, 300));
        }
    }

    // A review of the screen reads each reading's text, its name, over the whole reading. The
    // text keeps one width, that of the widest reading, whatever the number: a reader that
    // rereads the characters it first found reads a number that grew whole.
    void readingsReadAsTextsOfOneWidth_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        // The widest gauge text has 17 characters. The largest signed 64-bit number,
        // 9223372036854775807, has 19 digits, which gives 6 + 19 = 25 for the shots and 7 + 19 =
        // 26 for the score.
        QTest::newRow("gauge") << "S1" << int(QStringLiteral("Ready 100 percent").size());
        QTest::newRow("shots") << "lbShot" << int(QStringLiteral("Shots ").size()) + 19;
        QTest::newRow("score") << "lbScore" << int(QStringLiteral("Scores ").size()) + 19;
    }
    void readingsReadAsTextsOfOneWidth() {
        QFETCH(QString, name);
        QFETCH(int, width);
        LoadedWindow window;
        QAccessibleInterface* reading =
            QAccessible::queryAccessibleInterface(window.form.findChild<QWidget*>(name));
        QAccessibleTextInterface* text = reading->textInterface();
        QVERIFY(text != nullptr);
        // At the start, after a shot, after a hit, and with the largest counts.
        const auto change = [&](int step) {
            // Step 0 changes nothing and reads the window as loaded. The later steps build on one
            // another in the same window, and each ends with a click because writing the state
            // does not refresh the readings.
            GameState& state = window.game.state();
            if (step == 1) {
                QTest::mouseClick(&window.form, Qt::LeftButton, {}, QPoint(200, 300));
            } else if (step == 2) {
                state.Score = 12;
                state.Shots = 10;
                QTest::mouseClick(&window.form, Qt::LeftButton, {}, QPoint(200, 300));
            } else if (step == 3) {
                // One below the maximum leaves room for the click to count without overflowing,
                // and the number already has all 19 digits.
                state.Score = std::numeric_limits<std::int64_t>::max() - 1;
                state.Shots = std::numeric_limits<std::int64_t>::max() - 1;
                QTest::mouseClick(&window.form, Qt::LeftButton, {}, QPoint(200, 300));
            }
        };
        for (int step = 0; step < 4; ++step) {
            change(step);
            const QString read = text->text(0, text->characterCount());
            QCOMPARE(text->characterCount(), width);
            // The text is padded to its fixed width; without the padding it must be exactly the
            // name.
            QCOMPARE(read.trimmed(), reading->text(QAccessible::Name));
            // Even the last character, which is padding for a short number, reports the rectangle
            // of the whole reading.
            QCOMPARE(text->characterRect(width - 1), reading->rect());
        }
    }

    // The play area is painted, not a control: the window's first accessible child stands for
    // it, named and described, where the field is, also in a window larger than the game.
    void playAreaIsAnAccessibleChildWhereTheFieldIs() {
        LoadedWindow window;
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window.form);
        QCOMPARE(frame->role(), QAccessible::Window);
        QAccessibleInterface* play = frame->child(0);
        QVERIFY(play != nullptr && play->isValid());
        QCOMPARE(play->text(QAccessible::Name), QStringLiteral("Play area"));
        QVERIFY(play->text(QAccessible::Description).contains(QStringLiteral("fire")));
        QCOMPARE(play->role(), QAccessible::Canvas);
        QCOMPARE(play->parent(), frame);
        QCOMPARE(frame->indexOfChild(play), 0);
        // The play area takes index 0 without being a widget, so the real children move up by one,
        // and child and indexOfChild must agree on that.
        QCOMPARE(frame->indexOfChild(frame->child(1)), 1);
        QCOMPARE(frame->child(1)->text(QAccessible::Name), QStringLiteral("Info"));
        QVERIFY(!play->state().invisible);
        for (const QSize size : {QSize(448, 402), QSize(600, 500)}) {
            // The window is fixed at 448 by 402, and resize would be held to that maximum if it
            // stayed.
            window.form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); // as maximized
            window.form.resize(size);
            QTRY_COMPARE(window.form.size(), size);
            // At 600 by 500 the field starts at ((600 - 448) / 2, (500 - 402) / 2) = (76, 49). The
            // expected rectangle is 328 high, not 402, because the panel takes the rows below.
            const QPoint origin =
                window.form.mapToGlobal(placeField(size, QSize(448, 402)).rect.topLeft());
            QCOMPARE(play->rect(), QRect(origin, QSize(448, 328)));
            // Row 300 of the field is play area; row 340 is 12 rows into the panel, so the hit
            // test must give the frame there.
            QCOMPARE(frame->childAt(origin.x() + 224, origin.y() + 300), play);
            QCOMPARE(frame->childAt(origin.x() + 10, origin.y() + 340)->text(QAccessible::Name),
                     QStringLiteral("Info"));
        }
    }

    // The game's interfaces for readers are there while a game window is, and only then: a
    // window that goes leaves another its interfaces, and the last takes them away.
    void readerInterfacesLastAsLongAsAWindow() {
        // Makes a fresh label on each call, since QAccessible caches the interface of an object
        // once asked and an old label would go on giving its first answer. It has no parent, so it
        // shows what is installed for the whole process.
        const auto readsAsCounter = [] {
            CounterLabel counter(QStringLiteral("7"));
            QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&counter);
            return reading != nullptr && reading->valueInterface() != nullptr;
        };
        // Holds only while no other LoadedWindow is alive, so the tests must keep theirs local.
        QVERIFY2(!readsAsCounter(), "the interfaces are there before any window");
        {
            // The outer window outlives the inner one. Checking after each block ends tells apart
            // a release that comes too early from one that does not come.
            auto first = std::make_unique<LoadedWindow>();
            {
                LoadedWindow second;
                QVERIFY(readsAsCounter());
            }
            QVERIFY2(readsAsCounter(), "a window that went took another's interfaces");
        }
        QVERIFY2(!readsAsCounter(), "the interfaces outlived the last window");
    }

    void focusStartsOnExitAndTabsThroughTheButtons() {
        LoadedWindow window;
        auto* first = window.control<QPushButton>("Command1");
        // Focus arrives only once the window system has activated the window, so the check waits
        // for it.
        QTRY_COMPARE(QApplication::focusWidget(), first);
        QStringList order;
        QWidget* widget = first;
        for (int i = 0; i < 4; ++i) {
            order << widget->objectName();
            widget = widget->nextInFocusChain();
            // The focus chain is a ring through the window's widgets, including labels and the
            // frame, so those that do not take Tab are stepped over.
            while (!(widget->focusPolicy() & Qt::TabFocus)) {
                widget = widget->nextInFocusChain();
            }
        }
        QCOMPARE(order, QStringList({"Command1", "Command2", "Command3", "Command4"}));
        // After four steps the walk must be back at its start, which rules out a fifth Tab stop.
        QCOMPARE(widget, first);
    }

    void timerIsAPrecise50MsClockThatStartsOff() {
        LoadedWindow window;
        auto* timer = window.control<QTimer>("TimerShot");
        QCOMPARE(timer->interval(), 50);
        // A coarse timer may fire a few percent early or late, which at 50 ms would already be
        // uneven.
        QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        QVERIFY(!timer->isActive());
    }

    void pointerIsCustomOverThePlayAreaOnly() {
        LoadedWindow window;
        QCOMPARE(window.form.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(window.form.cursor().hotSpot(), QPoint(16, 0));
        QCOMPARE(window.form.cursor().pixmap().size(), QSize(32, 32));
        // A widget without a cursor of its own shows its parent's, so the panel has to set the
        // arrow itself.
        QCOMPARE(window.control<QWidget>("frmInfo")->cursor().shape(), Qt::ArrowCursor);
    }

    // Out of the window (onto a title bar the toolkit draws itself) the pointer is the arrow,
    // and back in, the custom one again.
    void pointerIsTheArrowOutsideTheWindow() {
        LoadedWindow window;
        // The events are sent by hand because the test cannot count on where the real pointer is.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&window.form, &leave);
        QTRY_COMPARE(window.form.cursor().shape(), Qt::ArrowCursor);
        QEnterEvent enter(QPointF(200, 100), QPointF(200, 100), QPointF(200, 100));
        QApplication::sendEvent(&window.form, &enter);
        QTRY_COMPARE(window.form.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(window.form.cursor().hotSpot(), QPoint(16, 0));
    }

    // After the load nothing is drawn on the play area but grey.
    void playAreaIsBareGreyAfterLoad() {
        LoadedWindow window;
        const Painted shot(window.form);
        for (int y = 0; y < 328; ++y) {
            for (int x = 0; x < 448; ++x) {
                // Comparing first and failing by hand names the pixel; QFAIL also leaves the test
                // at the first one that is wrong.
                if (shot.at(x, y) != kGrey) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not grey").arg(x).arg(y)));
                }
            }
        }
    }

    // The gauge shows its fraction: 75.75 px is neither 75 nor 76 whole pixels.
    void gaugeDrawsAFractionalWidth() {
        LoadedWindow window;
        auto* gauge = window.control<GaugeBar>("S1");
        QCOMPARE(gauge->barWidth(), 105.f);
        gauge->setBarWidth(75.75f);
        const QImage image = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = gauge->devicePixelRatioF();
        // Row 8 is the middle of the gauge's 17 rows, clear of its top and bottom edges.
        const int y = int(8 * scale);
        const QColor inside = image.pixelColor(int(74 * scale), y);
        // At scale 1, ceil(75.75) is 76, so pixel 75 is the edge, three quarters covered; 74 is
        // wholly blue and 77 is bare. At scale 2 the bar ends at 151.5 and pixel 151 is half
        // covered.
        const QColor edge = image.pixelColor(int(std::ceil(75.75 * scale)) - 1, y);
        const QColor outside = image.pixelColor(int(std::ceil(75.75 * scale)) + 1, y);
        QCOMPARE(inside, QColor(0, 0, 255));
        QVERIFY2(edge != inside && edge != outside, qPrintable(edge.name()));
        // The edge must lean from the bare colour towards blue, and not merely differ from both.
        QVERIFY(edge.blue() > outside.blue() || edge.red() < outside.red());
        QVERIFY(outside != inside);
    }

    // Targets lie lowest, bullets over them and explosions over both: where pictures overlap,
    // the upper one's drawn pixels show and its transparent ones let the lower show through.
    // Each pair on its own, since an explosion over all three hides much of the other two.
    void bulletsLieOverTargetsAndExplosionsOverBoth_data() {
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<bool>("withBullet");
        QTest::addColumn<bool>("withBoom");
        QTest::newRow("bullet over target") << true << true << false;
        QTest::newRow("explosion over target") << true << false << true;
        QTest::newRow("explosion over bullet") << false << true << true;
        QTest::newRow("all three") << true << true << true;
    }
    void bulletsLieOverTargetsAndExplosionsOverBoth() {
        QFETCH(bool, withTarget);
        QFETCH(bool, withBullet);
        QFETCH(bool, withBoom);
        LoadedWindow window;
        GameState& state = window.game.state();
        // Multiples of 8 keep the box on whole device pixels at fractional scales too: at 1.25 it
        // starts at (250, 120) and is 40 wide.
        const QRectF box(200, 96, 32, 32);
        ImageElement& target = state.Target[3];
        // Only the target gets its picture here. The bullet and the explosion must already carry
        // Ball and Explosion after the load, or the pixels will not match.
        target.setPicture(PictureId::Bullseye);
        ImageElement& bullet = state.bullet[1];
        ImageElement& boom = state.Boom[4];
        // Bottom to top, as the player must see them.
        const std::tuple<ImageElement*, PictureId, bool> layers[] = {
            {&target, PictureId::Bullseye, withTarget},
            {&bullet, PictureId::Ball, withBullet},
            {&boom, PictureId::Explosion, withBoom}};
        // The expected picture is built at one pixel per unit, in the order of the layers, and
        // scaled only when it is sampled below.
        QImage expected(32, 32, QImage::Format_ARGB32);
        expected.fill(kGrey);
        QPainter painter(&expected);
        for (const auto& [element, id, shown] : layers) {
            // Hidden elements are moved and set too, so a row differs from the others only in what
            // is visible.
            element->Move(float(box.x()), float(box.y()), 32, 32);
            element->Visible = shown;
            if (shown) {
                painter.drawImage(0, 0, artwork(id));
            }
        }
        // Painting must be finished before the image is sampled.
        painter.end();
        // Writing the state schedules no repaint: update asks for one and processEvents carries it
        // out before the shot.
        window.form.update();
        QCoreApplication::processEvents();

        const Painted shot(window.form);
        // A QRect built from two points includes both, so bottom() and right() return the second
        // point itself and the loops stop before it: rows 96 to 127 at scale 1.
        const QRect device(QPoint(int(box.left() * shot.scale), int(box.top() * shot.scale)),
                           QPoint(int(box.right() * shot.scale), int(box.bottom() * shot.scale)));
        for (int dy = device.top(); dy < device.bottom(); ++dy) {
            for (int dx = device.left(); dx < device.right(); ++dx) {
                const QColor seen = shot.image.pixelColor(dx, dy);
                // Takes the centre of the device pixel back to the box's units. At scale 1.5,
                // device column 301 gives 301.5 / 1.5 - 200 = 1.0, exactly between two source
                // pixels, where nearestSample accepts either.
                const qreal u = (dx + 0.5) / shot.scale - box.x();
                const qreal v = (dy + 0.5) / shot.scale - box.y();
                if (!nearestSample(expected, u, v).contains(seen)) {
                    QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) shows %3")
                                         .arg(dx)
                                         .arg(dy)
                                         .arg(seen.name())));
                }
            }
        }
    }

    // Each visible element is painted from the state: at the picture's own size, or stretched
    // to its box, pixel for pixel, with transparent pixels showing the grey behind.
    void paintsVisibleElementsAtOwnSizeOrStretched_data() {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QRectF>("box");
        QTest::newRow("spider at its size")
            << false << int(PictureId::Spider) << QRectF(100, 40, 60, 60);
        QTest::newRow("creature at its size")
            << false << int(PictureId::Creature256) << QRectF(300, 150, 34, 40);
        QTest::newRow("ball stretched to 64")
            << true << int(PictureId::Ball) << QRectF(20, 200, 64, 64);
        QTest::newRow("ball shrunk to 16")
            << true << int(PictureId::Ball) << QRectF(250, 10, 16, 16);
    }
    void paintsVisibleElementsAtOwnSizeOrStretched() {
        QFETCH(bool, stretch);
        QFETCH(int, picture);
        QFETCH(QRectF, box);
        LoadedWindow window;
        ImageElement& element = window.game.state().bullet[2];
        element.Stretch = stretch;
        // The element starts at 32 by 32 in every row. Unstretched, it must still show its picture
        // at its own size, such as 60 by 60 for the spider; stretched, it gets the row's box after
        // the picture is set.
        element.Move(float(box.x()), float(box.y()), 32, 32);
        element.setPicture(static_cast<PictureId>(picture));
        if (stretch) {
            element.Move(float(box.x()), float(box.y()), float(box.width()), float(box.height()));
        }
        element.Visible = true;
        window.form.update();
        QCoreApplication::processEvents();

        const QImage art = artwork(static_cast<PictureId>(picture));
        const Painted shot(window.form);
        // Source pixels per unit of the box: 1 at the picture's own size, 0.5 for the ball at 64
        // and 2 for it at 16. In the last case a pixel's centre at scale 1 falls on a line between
        // source pixels, 0.5 * 2 = 1.0.
        const qreal fx = art.width() / box.width();
        const qreal fy = art.height() / box.height();
        int drawn = 0;
        const QRect device(QPoint(int(box.left() * shot.scale), int(box.top() * shot.scale)),
                           QPoint(int(box.right() * shot.scale), int(box.bottom() * shot.scale)));
        for (int dy = device.top(); dy < device.bottom(); ++dy) {
            for (int dx = device.left(); dx < device.right(); ++dx) {
                const QColor seen = shot.image.pixelColor(dx, dy);
                const qreal u = ((dx + 0.5) / shot.scale - box.x()) * fx;
                const qreal v = ((dy + 0.5) / shot.scale - box.y()) * fy;
                if (!nearestSample(art, u, v).contains(seen)) {
                    QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) shows %3")
                                         .arg(dx)
                                         .arg(dy)
                                         .arg(seen.name())));
                }
                drawn += seen != kGrey ? 1 : 0;
            }
        }
        // At least one pixel must differ from the ground, so a picture that matches only by being
        // all grey does not pass.
        QVERIFY(drawn > 0);
        // Just right of the box the field must be bare, so nothing is drawn beyond it.
        QCOMPARE(shot.at(box.right() + 1, box.top()), kGrey);
    }
};

// Widgets need a QApplication, which this main creates before the tests run.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
