#pragma once

namespace varko {

// The system's default beep, sounded once per hit.
class Beep {
public:
    virtual ~Beep() = default;
    virtual void sound() = 0;
};

} // namespace varko
