#include "Conversions.h"

#include <QtTest>
#include <cmath>
#include <limits>

using varko::formatCounter;
using varko::toInt16;

class TestConversions : public QObject {
    Q_OBJECT

private slots:
    void toInt16TakesNearestWithHalvesToEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << 448.0 << 448;
        QTest::newRow("just below half") << 2.49 << 2;
        QTest::newRow("just above half") << 2.51 << 3;
        QTest::newRow("half to even down") << 2.5 << 2;
        QTest::newRow("half to even up") << 3.5 << 4;
        QTest::newRow("zero and a half") << 0.5 << 0;
        QTest::newRow("negative half to even") << -2.5 << -2;
        QTest::newRow("negative half up to even") << -3.5 << -4;
        QTest::newRow("negative fraction") << -0.7 << -1;
        QTest::newRow("quarter under display scaling") << 327.25 << 327;
        QTest::newRow("largest") << 32767.0 << 32767;
        QTest::newRow("smallest") << -32768.0 << -32768;
        QTest::newRow("largest half stays in range") << 32766.5 << 32766;
    }
    void toInt16TakesNearestWithHalvesToEven() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(toInt16(value), expected);
    }

    // Out-of-range input saturates and NaN gives 0: no conversion is ever undefined.
    void toInt16IsDefinedForEveryInput_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("+inf") << inf << 32767;
        QTest::newRow("-inf") << -inf << -32768;
        QTest::newRow("just past the top") << 32767.6 << 32767;
        QTest::newRow("just past the bottom") << -32768.6 << -32768;
        QTest::newRow("float max") << double(std::numeric_limits<float>::max()) << 32767;
        QTest::newRow("huge negative") << -1e300 << -32768;
        QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min() << 0;
    }
    void toInt16IsDefinedForEveryInput() {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(toInt16(value), expected);
    }

    void formatCounterIsPlainDecimal_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("nine") << qint64(9) << "9";
        QTest::newRow("ten") << qint64(10) << "10";
        QTest::newRow("no grouping") << qint64(1234567) << "1234567";
    }
    void formatCounterIsPlainDecimal() {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(formatCounter(value)), expected);
    }
};

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
