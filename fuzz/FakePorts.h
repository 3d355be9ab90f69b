#pragma once

#include "Beep.h"
#include "Ports.h"

#include <string>

namespace varko::fuzz {

// Fakes of the platform for fuzzing and soaking. They keep counts and the last box only, never
// a growing log, so a run of millions of events stays in constant memory.
struct FakeClock final : Clock {
    void setEnabled(bool on) override { enabled = on; }
    bool enabled = false;
};

struct FakeMessageBox final : MessageBox {
    void show(const std::string& prompt, const std::string& title) override {
        ++shown;
        lastPrompt = prompt;
        lastTitle = title;
    }
    long shown = 0;
    std::string lastPrompt;
    std::string lastTitle;
};

struct FakeEnd final : EndProgram {
    void end() override { ++ended; }
    int ended = 0;
};

struct FakeBeep final : Beep {
    void sound() override { ++sounded; }
    long long sounded = 0;
};

} // namespace varko::fuzz
