#pragma once

#include "Beep.h"

// Counts the beeps, and keeps nothing else: a run of millions of hits stays in constant memory.
class RecordingBeep final : public varko::Beep {
public:
    void sound() override { ++count; }
    long long count = 0;
};
