#pragma once

#include "Beep.h"

class RecordingBeep final : public varko::Beep {
public:
    void sound() override { ++count; }
    int count = 0;
};
