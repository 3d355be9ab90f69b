#pragma once

#include <cstddef>
#include <cstdint>

namespace varko::fuzz {

// Plays one byte string as a sequence of events on a freshly loaded, checked game. The first
// byte D says how many bytes at the end are random draws (see InputRandom), taken last byte
// first; once they run out, the program's own generator draws. The bytes between are events,
// one opcode byte each, read by its low three bits:
//   0, 1, 2  a tick of the clock (ignored while the clock is off, as in the program)
//   3        a press on the window: x = 1.75 b1, y = 1.5 b2 from the next two bytes (the panel
//            too); bits 3-4 pick the button (none, left, right, middle), bits 5-7 the shift
//   4        a press anywhere: x and y as raw float bits (NaN and infinity too), then button
//            and shift as raw 16-bit values, 12 bytes in all
//   5        Start
//   6        Finish
//   7        About; the opcode 0xFF is Exit instead, which ends the sequence
// An event whose bytes are missing ends the sequence. Returns the number of events played, the
// load included. Ticks only while the clock runs lose nothing against ticking always: Start
// changes nothing but the clock, so any state the latter reaches, a Start put in reaches too,
// and no check can fire on a sequence of events the program cannot see.
long long playEvents(const std::uint8_t* data, std::size_t size);

} // namespace varko::fuzz
