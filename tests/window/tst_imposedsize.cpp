#include "ImposedSize.h"
#include "LoadedWindow.h"
#include "WindowPixels.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace varko;

namespace {

// The window as a window system that ignores its fixed size leaves it.
void impose(QWidget& window, QSize size) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

} // namespace

class TestImposedSize : public QObject {
    Q_OBJECT

private slots:
    // The field stands at its own size in the middle of a larger surface; on a surface smaller
    // on either axis it is shrunk just enough to be whole, and centred on the other axis. Only a
    // few pixels short, it keeps its own size, centred, and loses those pixels at its edges.
    void fieldIsPlacedWholeInAnySurface_data() {
        QTest::addColumn<QSize>("surface");
        QTest::addColumn<QRect>("shown");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("its own size") << QSize(448, 402) << QRect(0, 0, 448, 402) << 1.0;
        QTest::newRow("maximized under a panel")
            << QSize(1018, 703) << QRect(285, 150, 448, 402) << 1.0;
        QTest::newRow("fullscreen") << QSize(1024, 768) << QRect(288, 183, 448, 402) << 1.0;
        QTest::newRow("one pixel more") << QSize(449, 403) << QRect(0, 0, 448, 402) << 1.0;
        QTest::newRow("a tile beside a terminal")
            << QSize(396, 573) << QRect(0, 109, 396, 355) << 396.0 / 448;
        QTest::newRow("wider, lower") << QSize(1000, 201) << QRect(388, 0, 224, 201) << 0.5;
        QTest::newRow("one pixel narrower") << QSize(447, 402) << QRect(0, 0, 448, 402) << 1.0;
        QTest::newRow("two pixels short each way")
            << QSize(446, 400) << QRect(-1, -1, 448, 402) << 1.0;
        QTest::newRow("four pixels short each way")
            << QSize(444, 398) << QRect(-2, -2, 448, 402) << 1.0;
        QTest::newRow("five pixels narrower")
            << QSize(443, 402) << QRect(0, 2, 443, 398) << 443.0 / 448;
        QTest::newRow("five pixels lower")
            << QSize(448, 397) << QRect(3, 0, 442, 397) << 397.0 / 402;
        QTest::newRow("half in both") << QSize(224, 201) << QRect(0, 0, 224, 201) << 0.5;
    }
    void fieldIsPlacedWholeInAnySurface() {
        QFETCH(QSize, surface);
        QFETCH(QRect, shown);
        QFETCH(qreal, scale);
        const FieldPlacement placement = placeField(surface, QSize(448, 402));
        QCOMPARE(placement.rect, shown);
        QCOMPARE(placement.scale, scale);
        // Whole in the surface, or at most a few pixels of it outside on each side.
        QVERIFY(
            QRect(QPoint(), surface).marginsAdded(QMargins(2, 2, 2, 2)).contains(placement.rect));
    }

    // Shown at a scale, rectangles that touch still touch and none grows past its neighbour.
    void scaledRectanglesKeepTheirEdgesTogether() {
        for (const qreal scale : {1.0, 0.8839, 0.5, 0.3}) {
            const QRect left = scaledRect({8, 48, 105, 17}, scale);
            const QRect right = scaledRect({113, 48, 15, 17}, scale);
            QCOMPARE(left.right() + 1, right.left());
            QCOMPARE(left.top(), right.top());
            QCOMPARE(left.height(), right.height());
        }
        QCOMPARE(scaledRect({392, 40, 49, 25}, 1), QRect(392, 40, 49, 25));
    }

    // Made larger by the window system, the window shows the unchanged field in its middle on
    // the panel's colour, and a press lands on the field where it would at the window's size.
    void imposedSizeKeepsTheFieldAndItsCoordinates() {
        LoadedWindow window;
        LoadedWindow reference;
        impose(window.form, QSize(1018, 703));
        const QPoint origin(285, 150);
        QCOMPARE(window.control<QGroupBox>("frmInfo")->geometry(),
                 QRect(origin + QPoint(0, 328), QSize(449, 73)));
        QCOMPARE(window.game.state().FieldWidth, 448);

        const auto at = [shot = Painted(window.form)](int x, int y) { return shot.at({x, y}); };
        const QColor surround = window.form.palette().color(QPalette::Window);
        QVERIFY(surround != kGrey);
        QCOMPARE(at(origin.x(), origin.y()), kGrey);
        QCOMPARE(at(origin.x() + 447, origin.y() + 327), kGrey);
        for (const QPoint outside : {QPoint(5, 5), origin - QPoint(1, 1), origin + QPoint(448, 0),
                                     origin + QPoint(100, 402), QPoint(1017, 702)}) {
            QCOMPARE(at(outside.x(), outside.y()), surround);
        }

        press(&window.form, origin + QPointF(100.25, 300));
        press(&reference.form, QPointF(100.25, 300));
        QCOMPARE(window.game.state().Shots, 1);
        QCOMPARE(window.game.state(), reference.game.state());

        // The surround is no play area: a press there fires nothing.
        for (const QPointF outside : {QPointF(5, 5), origin + QPointF(-0.25, 10),
                                      origin + QPointF(448, 10), origin + QPointF(10, 402)}) {
            press(&window.form, outside);
        }
        QCOMPARE(window.game.state().Shots, 1);
    }

    // Played in a larger or a smaller window, every frame repaints the field where it stands:
    // the screen shows what a fresh paint draws, with no trail of where the targets were.
    void playInAnImposedSizeLeavesNoTrails_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(760, 560);
        QTest::newRow("smaller") << QSize(396, 573);
    }
    void playInAnImposedSizeLeavesNoTrails() {
        QFETCH(QSize, size);
        LoadedWindow window;
        impose(window.form, size);
        auto* timer = window.control<QTimer>("TimerShot");
        QSignalSpy ticks(timer, &QTimer::timeout);
        QTest::mouseClick(window.control<QPushButton>("Command3"), Qt::LeftButton);
        QTRY_VERIFY(ticks.count() >= 10);
        timer->stop();
        const auto& targets = window.game.state().Target;
        QVERIFY(
            std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t.Visible; }));
        QTRY_COMPARE(onScreen(window.form),
                     window.form.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Made smaller than the game on either axis, the window shows the whole game shrunk: every
    // control is in the window and works where it is shown, the gauge shows its share of its
    // shown width, and a press fires where it would at the game's own size.
    void smallerSizeShowsTheWholeGameShrunk_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("field");
        QTest::newRow("a tile beside a terminal") << QSize(396, 573) << QRect(0, 109, 396, 355);
        QTest::newRow("half, lower than wide") << QSize(300, 201) << QRect(38, 0, 224, 201);
    }
    void smallerSizeShowsTheWholeGameShrunk() {
        QFETCH(QSize, size);
        QFETCH(QRect, field);
        LoadedWindow window;
        impose(window.form, size);
        const qreal scale = qreal(field.width()) / 448;
        auto* panel = window.control<QGroupBox>("frmInfo");
        QCOMPARE(panel->geometry(),
                 scaledRect({0, 328, 449, 73}, scale).translated(field.topLeft()));
        QVERIFY(panel->font().pointSizeF() < window.form.font().pointSizeF());
        for (const char* name : {"Command1", "Command2", "Command3", "Command4", "S1", "lbShot",
                                 "lbScore", "Label1", "Label2", "Label3"}) {
            auto* control = window.control<QWidget>(name);
            const QRect shown(control->mapTo(&window.form, QPoint()), control->size());
            QVERIFY2(window.form.rect().contains(shown) && panel->geometry().contains(shown), name);
            QVERIFY2(shown.width() < 110 * scale && shown.height() < 27 * scale, name);
        }

        // The field is grey to its shown edges, on the panel's colour.
        const auto at = [shot = Painted(window.form)](QPoint p) { return shot.at(p); };
        const QRect playArea = scaledRect({0, 0, 448, 328}, scale).translated(field.topLeft());
        QCOMPARE(window.form.playArea(), playArea);
        for (const QPoint corner : {playArea.topLeft(), playArea.topRight(), playArea.bottomLeft(),
                                    playArea.bottomRight()}) {
            QCOMPARE(at(corner), kGrey);
        }
        const QColor surround = window.form.palette().color(QPalette::Window);
        QCOMPARE(
            at(field.left() > 0 ? field.topLeft() - QPoint(1, 0) : field.topLeft() - QPoint(0, 1)),
            surround);

        // Start, pressed where it is shown, sets the clock going.
        QTest::mouseClick(window.control<QPushButton>("Command3"), Qt::LeftButton);
        QVERIFY(window.control<QTimer>("TimerShot")->isActive());
        window.control<QTimer>("TimerShot")->stop();

        const QPointF atOwnSize(100, 300);
        press(&window.form, field.topLeft() + atOwnSize * scale);
        QCOMPARE(window.game.state().Shots, 1);
        QCOMPARE(window.game.state().bullet[0].Visible, true);
        QVERIFY(qAbs(window.game.state().bullet[0].Left + window.game.state().bullet[0].Width / 2 -
                     atOwnSize.x()) < 1);
        // On the panel, and on the surround, a press fires nothing.
        press(&window.form, field.topLeft() + QPointF(10, 340) * scale);
        press(&window.form, QPointF(field.left() > 0 ? field.left() / 2.0 : 10,
                                    field.top() > 0 ? field.top() / 2.0 : 10));
        QCOMPARE(window.game.state().Shots, 1);

        // The gauge: three quarters of what is shown of it are blue after one shot.
        auto* gauge = window.control<QWidget>("S1");
        const QImage bar = gauge->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = gauge->devicePixelRatioF();
        int blue = 0;
        for (int x = 0; x < bar.width(); ++x) {
            blue += bar.pixelColor(x, bar.height() / 2) == QColor(0, 0, 255) ? 1 : 0;
        }
        QVERIFY2(qAbs(blue - 0.75 * gauge->width() * ratio) <= 1.5,
                 qPrintable(QStringLiteral("%1 of %2 blue").arg(blue).arg(bar.width())));
    }

    // A few pixels short of the game (xmonad floats it 2 px smaller each way), the window shows
    // the field at its own size in its middle: every picture crisp, pixel for pixel as in a
    // window of the game's size, and only the outermost pixels outside.
    void aFewPixelsShortKeepsThePicturesCrisp() {
        LoadedWindow window;
        LoadedWindow reference;
        impose(window.form, QSize(446, 400));
        for (LoadedWindow* each : {&window, &reference}) {
            QTest::mouseClick(each->control<QPushButton>("Command3"), Qt::LeftButton);
            each->control<QTimer>("TimerShot")->stop();
            for (int tick = 0; tick < 20; ++tick) {
                each->game.TimerShot_Timer();
            }
        }
        QCOMPARE(window.game.state(), reference.game.state());
        const auto& targets = window.game.state().Target;
        QVERIFY(
            std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t.Visible; }));
        const QImage shown = window.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage own = reference.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(446, 400));
        QCOMPARE(shown.copy(0, 0, 446, 326), own.copy(1, 1, 446, 326));
    }

    // However often the window is shrunk, the panel's text is the window's own size times the
    // scale of now, never a shrunk size shrunk again.
    void shrinkingAgainScalesTheTextFromItsOwnSize() {
        LoadedWindow window;
        const qreal own = window.form.font().pointSizeF();
        QVERIFY(own > 0);
        auto* panel = window.control<QGroupBox>("frmInfo");
        for (const auto& [size, scale] :
             {std::pair{QSize(396, 573), 396.0 / 448}, std::pair{QSize(224, 201), 0.5},
              std::pair{QSize(336, 600), 0.75}, std::pair{QSize(1024, 768), 1.0},
              std::pair{QSize(224, 201), 0.5}}) {
            impose(window.form, size);
            QCOMPARE(panel->font().pointSizeF(), own * scale);
        }
    }

    // Back at its own size, the field returns to the top left.
    void restoredSizePutsTheFieldBack_data() {
        QTest::addColumn<QSize>("imposed");
        QTest::newRow("from larger") << QSize(1024, 768);
        QTest::newRow("from smaller") << QSize(300, 201);
    }
    void restoredSizePutsTheFieldBack() {
        QFETCH(QSize, imposed);
        LoadedWindow window;
        impose(window.form, imposed);
        impose(window.form, QSize(448, 402));
        auto* panel = window.control<QGroupBox>("frmInfo");
        QCOMPARE(panel->geometry(), QRect(0, 328, 449, 73));
        QCOMPARE(window.control<QWidget>("Command1")->geometry(), QRect(392, 40, 49, 25));
        QCOMPARE(window.control<QWidget>("S1")->geometry(), QRect(8, 48, 105, 17));
        QCOMPARE(panel->font(), window.form.font());
        press(&window.form, QPointF(100, 300));
        QCOMPARE(window.game.state().Shots, 1);
    }
};

QTEST_MAIN(TestImposedSize)
#include "tst_imposedsize.moc"
