#include "ImposedSize.h"
#include "LoadedWindow.h"

#include <QGroupBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace varko;

namespace {

const QColor kGrey(128, 128, 128);

void press(QWidget* widget, QPointF at) {
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The window as a window system that ignores its fixed size leaves it.
void impose(QWidget& window, QSize size) {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(size);
    QTRY_COMPARE(window.size(), size);
}

// The window as it stands on the screen: only what it has painted since, never a fresh paint.
QImage onScreen(QWidget& form) {
    return form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestImposedSize : public QObject {
    Q_OBJECT

private slots:
    // The field stands in the middle of a larger surface, and at the top left on an axis
    // where the surface is smaller.
    void fieldStandsInTheMiddleOfALargerSurface_data() {
        QTest::addColumn<QSize>("surface");
        QTest::addColumn<QPoint>("origin");
        QTest::newRow("its own size") << QSize(448, 402) << QPoint(0, 0);
        QTest::newRow("maximized under a panel") << QSize(1018, 703) << QPoint(285, 150);
        QTest::newRow("fullscreen") << QSize(1024, 768) << QPoint(288, 183);
        QTest::newRow("one pixel more") << QSize(449, 403) << QPoint(0, 0);
        QTest::newRow("smaller") << QSize(300, 200) << QPoint(0, 0);
        QTest::newRow("wider, lower") << QSize(1000, 300) << QPoint(276, 0);
    }
    void fieldStandsInTheMiddleOfALargerSurface() {
        QFETCH(QSize, surface);
        QFETCH(QPoint, origin);
        QCOMPARE(fieldOrigin(surface, QSize(448, 402)), origin);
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

        const QImage shot = window.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal scale = window.form.devicePixelRatioF();
        const auto at = [&](int x, int y) {
            return shot.pixelColor(int((x + 0.5) * scale), int((y + 0.5) * scale));
        };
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

    // Played in a larger window, every frame repaints the field where it stands: the screen
    // shows what a fresh paint draws, with no trail of where the targets were.
    void playInALargerWindowLeavesNoTrails() {
        LoadedWindow window;
        impose(window.form, QSize(760, 560));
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

    // Back at its own size, the field returns to the top left.
    void restoredSizePutsTheFieldBack() {
        LoadedWindow window;
        impose(window.form, QSize(1024, 768));
        impose(window.form, QSize(448, 402));
        QCOMPARE(window.control<QGroupBox>("frmInfo")->pos(), QPoint(0, 328));
        press(&window.form, QPointF(100, 300));
        QCOMPARE(window.game.state().Shots, 1);
    }
};

QTEST_MAIN(TestImposedSize)
#include "tst_imposedsize.moc"
