/*
 * Feeds tables of numbers to three free functions and compares their results: toInt16 for rounding
 * into the 16-bit range, formatCounter for plain counts and formatRating for a hit percentage as
 * text. No state is shared, so rows can be added or reordered freely. The rows concentrate on
 * ties, range ends and input with no sensible numeric answer, where a simpler formula would give
 * another result.
 */
#include "Conversions.h"

#include <QtTest>
#include <cmath>
#include <limits>

using varko::formatCounter;
using varko::formatRating;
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
        // Adding 0.5 and cutting off the fraction would give 3 here; the tie goes to the even
        // neighbour 2, while 3.5 goes to 4.
        QTest::newRow("half to even down") << 2.5 << 2;
        QTest::newRow("half to even up") << 3.5 << 4;
        QTest::newRow("zero and a half") << 0.5 << 0;
        // The rule is the same below zero: -2.5 lies between -3 and -2 and takes the even -2.
        QTest::newRow("negative half to even") << -2.5 << -2;
        QTest::newRow("negative half up to even") << -3.5 << -4;
        QTest::newRow("negative fraction") << -0.7 << -1;
        QTest::newRow("quarter under display scaling") << 327.25 << 327;
        QTest::newRow("largest") << 32767.0 << 32767;
        QTest::newRow("smallest") << -32768.0 << -32768;
        // The tie between 32766 and 32767 goes to the even 32766, so the top of the range does not
        // pull it upward.
        QTest::newRow("largest half stays in range") << 32766.5 << 32766;
        // The even neighbour is 32768, which does not fit in 16 bits, so the result is held at
        // 32767.
        QTest::newRow("half past the largest") << 32767.5 << 32767;
        // This tie needs no clamping: of -32769 and -32768 the even one is already the smallest
        // value in range.
        QTest::newRow("half below the smallest") << -32768.5 << -32768;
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
        // NaN fails every ordered comparison, so range checks alone would let it through to the
        // conversion; it needs its own answer.
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0;
        QTest::newRow("+inf") << inf << 32767;
        QTest::newRow("-inf") << -inf << -32768;
        // The nearest whole number is 32768, one past the range, so it saturates instead of
        // wrapping to a negative number.
        QTest::newRow("just past the top") << 32767.6 << 32767;
        QTest::newRow("just past the bottom") << -32768.6 << -32768;
        QTest::newRow("float max") << double(std::numeric_limits<float>::max()) << 32767;
        // This is far outside even a 64-bit integer, so the range must be settled while the value
        // is still a double.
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
        // A locale-aware format could write 1,234,567; the counter must stay bare digits.
        QTest::newRow("no grouping") << qint64(1234567) << "1234567";
    }
    void formatCounterIsPlainDecimal() {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(formatCounter(value)), expected);
    }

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
        // Zero shows the missing leading digit most plainly: the text starts with the separator,
        // but both decimals stay.
        QTest::newRow("0 of 5") << qint64(0) << qint64(5) << "."
                                << ".00";
        // The tie goes up to 3.13, where halves to even would give 3.12. In whole hundredths: (1 x
        // 20000 + 32) / 64 = 313. Note that toInt16 treats ties differently.
        QTest::newRow("1 of 32: 3.125") << qint64(1) << qint64(32) << "."
                                        << "3.13";
        QTest::newRow("7 of 32: 21.875") << qint64(7) << qint64(32) << "."
                                         << "21.88";
        QTest::newRow("1 of 800: 0.125") << qint64(1) << qint64(800) << "."
                                         << ".13";
        // The smallest tie: half a hundredth becomes a whole one, while the 0.0025 of the next row
        // drops to nothing.
        QTest::newRow("1 of 20000: 0.005") << qint64(1) << qint64(20000) << "."
                                           << ".01";
        QTest::newRow("1 of 40000: 0.0025") << qint64(1) << qint64(40000) << "."
                                            << ".00";
        // Halves that a binary double would have moved down: 1.005 and 2.675.
        QTest::newRow("201 of 20000: 1.005") << qint64(201) << qint64(20000) << "."
                                             << "1.01";
        QTest::newRow("107 of 4000: 2.675") << qint64(107) << qint64(4000) << "."
                                            << "2.68";
        // 99.9999 rounds up, so a rating of 100.00 does not prove that every shot hit.
        QTest::newRow("just short of all") << qint64(999999) << qint64(1000000) << "."
                                           << "100.00";
        // The separator changes the mark alone; the digits match those of the 1 of 32 row above.
        QTest::newRow("comma settings") << qint64(1) << qint64(32) << ","
                                        << "3,13";
        // Defined for every count: hits x 20000 passes the 64-bit range above 4.6 x 10^14 hits.
        const qint64 most = std::numeric_limits<qint64>::max();
        // 10^15 x 20000 = 2 x 10^19, above the signed 64-bit limit of about 9.2 x 10^18, although
        // the result is an ordinary 100.
        QTest::newRow("10^15 of 10^15")
            << qint64(1'000'000'000'000'000) << qint64(1'000'000'000'000'000) << "."
            << "100.00";
        QTest::newRow("5 x 10^14 of 10^15")
            << qint64(500'000'000'000'000) << qint64(1'000'000'000'000'000) << "."
            << "50.00";
        QTest::newRow("the most of the most") << most << most << "."
                                              << "100.00";
        QTest::newRow("one short of the most") << most - 1 << most << "."
                                               << "100.00";
        QTest::newRow("one of the most") << qint64(1) << most << "."
                                         << ".00";
        // Here the result itself outgrows 64 bits: the largest count times 100 has 21 digits
        // before the point, and all of them must be exact.
        QTest::newRow("the most of one") << most << qint64(1) << "."
                                         << "922337203685477580700.00";
        // With no shots there is nothing to divide by, so the rating is defined as zero.
        QTest::newRow("no shot") << qint64(0) << qint64(0) << "."
                                 << ".00";
        // A negative count also gives zero, not a signed rating, and the chosen separator is still
        // used.
        QTest::newRow("negative shots") << qint64(3) << qint64(-4) << ","
                                        << ",00";
        QTest::newRow("negative hits") << qint64(-1) << qint64(4) << "."
                                       << ".00";
        // The least 64-bit value has no positive counterpart in 64 bits, so negating it first
        // would overflow.
        QTest::newRow("the least of the most") << std::numeric_limits<qint64>::min() << most << "."
                                               << ".00";
    }
    void ratingIsRoundedExactly() {
        QFETCH(qint64, hits);
        QFETCH(qint64, shots);
        QFETCH(QString, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(formatRating(hits, shots, separator.toStdString())),
                 expected);
    }
};

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
