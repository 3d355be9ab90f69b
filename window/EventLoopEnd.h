#pragma once

#include "Ports.h"

namespace varko {

// Ends the program by leaving the event loop at once; the process then exits with status 0.
class EventLoopEnd final : public EndProgram {
public:
    void end() override;
};

} // namespace varko
