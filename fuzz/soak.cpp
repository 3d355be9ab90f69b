// A long game through the engine: ticks with the clock running, random presses between them
// (now and then at a wild position), and now and then Finish, Start and About. Every event is
// checked (see CheckedGame); at the end the resident memory must be what it was after the
// warm-up, since a game of any length holds a fixed number of elements.
//
//   varko_soak [ticks]     (10 million by default)
#include "CheckedGame.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VARKO_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARKO_SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr long long kWarmUpTicks = 10'000;
constexpr long long kFinishEvery = 50'000; // ticks between two Finish + Start
constexpr long long kAboutEvery = 200'000;
constexpr long kAllowedGrowthKb = 256; // page-level noise, far below one leak per Finish

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return -1;
}

class Player {
public:
    explicit Player(varko::fuzz::CheckedGame& game) : game_(game) {}

    // A press somewhere on the window, one in 64 at a position no mouse can reach.
    void press() {
        const auto button = static_cast<std::int16_t>(pick(8));
        const auto shift = static_cast<std::int16_t>(pick(8));
        if (pick(64) != 0) {
            game_.press(button, shift, uniform(448), uniform(402));
            return;
        }
        constexpr float kWild[] = {std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity(),
                                   -std::numeric_limits<float>::infinity(),
                                   std::numeric_limits<float>::max(),
                                   -std::numeric_limits<float>::max(),
                                   32767.5f,
                                   -32768.5f,
                                   -0.0f};
        game_.press(button, shift, kWild[pick(8)], kWild[pick(8)]);
    }

    bool chance(unsigned oneIn) { return pick(oneIn) == 0; }

private:
    unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
    float uniform(float limit) { return std::uniform_real_distribution<float>(0, limit)(rng_); }

    varko::fuzz::CheckedGame& game_;
    std::mt19937 rng_{7};
};

} // namespace

int main(int argc, char* argv[]) {
    const long long ticks = argc > 1 ? std::atoll(argv[1]) : 10'000'000;
    if (ticks < kWarmUpTicks) {
        std::fprintf(stderr, "usage: %s [ticks >= %lld]\n", argv[0], kWarmUpTicks);
        return 2;
    }
    varko::FixedSeedRandom random;
    varko::fuzz::CheckedGame game(random);
    Player player(game);
    game.start();

    long startKb = 0;
    long long finishes = 0;
    for (long long t = 1; t <= ticks; ++t) {
        while (player.chance(3)) {
            player.press();
        }
        if (!game.tick()) {
            std::fprintf(stderr, "the clock stopped at tick %lld\n", t);
            return 1;
        }
        if (t % kFinishEvery == 0) {
            game.finish();
            game.start();
            ++finishes;
        }
        if (t % kAboutEvery == 0) {
            game.about();
        }
        if (t == kWarmUpTicks) {
            startKb = residentKb();
        }
    }
    const long endKb = residentKb();
    const varko::GameState& state = game.state();
    std::printf("%lld ticks, %lld events, %lld shots, %lld hits, %lld finishes\n", ticks,
                game.events(), static_cast<long long>(state.Shots),
                static_cast<long long>(state.Score), finishes);
    std::printf("VmRSS after %lld ticks: %ld kB, at the end: %ld kB\n", kWarmUpTicks, startKb,
                endKb);
#ifdef VARKO_SOAK_UNDER_ASAN
    // ASan's quarantine holds freed blocks for a while, so resident memory is no measure here.
    std::printf("built with AddressSanitizer: resident memory not judged\n");
#else
    if (startKb <= 0 || endKb > startKb + kAllowedGrowthKb) {
        std::fprintf(stderr, "resident memory grew from %ld kB to %ld kB\n", startKb, endKb);
        return 1;
    }
#endif
    return 0;
}
