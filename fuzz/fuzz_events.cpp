// The fuzz target: every input is a sequence of events for the game and its buttons, checked
// after each event (see EventScript.h). Built for libFuzzer with clang, or linked with
// replay_main.cpp into an ordinary program that replays files.
#include "EventScript.h"

#include <cstdio>
#include <cstdlib>

namespace {

// With VARKO_FUZZ_STATS set, reports at exit how many events the inputs held on average.
struct EventTally {
    long long inputs = 0;
    long long events = 0;
    ~EventTally() {
        if (std::getenv("VARKO_FUZZ_STATS") != nullptr && inputs > 0) {
            std::fprintf(stderr, "events: %lld in %lld inputs, %.1f per input\n", events, inputs,
                         static_cast<double>(events) / static_cast<double>(inputs));
        }
    }
};

EventTally tally;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ++tally.inputs;
    tally.events += varko::fuzz::playEvents(data, size);
    return 0;
}
