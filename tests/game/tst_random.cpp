#include "RandomSource.h"

#include <QtTest>
#include <cstdint>
#include <limits>

using namespace varko;

namespace {

// A generator stuck at one end of its range.
template <std::uint32_t Value> struct StuckEngine {
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() { return Value; }
};

} // namespace

class TestRandom : public QObject {
    Q_OBJECT

private slots:
    void fixedSeedRandomStaysInUnitIntervalAndRepeats() {
        FixedSeedRandom first;
        FixedSeedRandom second;
        for (int i = 0; i < 10000; ++i) {
            const double r = first.draw();
            QVERIFY(r >= 0 && r < 1);
            QCOMPARE(second.draw(), r);
        }
    }

    // Every draw is below 1, even when the generator gives its largest value; 0 stays 0.
    void aDrawNeverReachesOne() {
        BitsRandom<StuckEngine<std::numeric_limits<std::uint32_t>::max()>> top{{}};
        const double highest = top.draw();
        QVERIFY(highest < 1);
        QCOMPARE(highest, 1 - 0x1p-32);
        BitsRandom<StuckEngine<0>> bottom{{}};
        QCOMPARE(bottom.draw(), 0.0);
    }
};

QTEST_APPLESS_MAIN(TestRandom)
#include "tst_random.moc"
