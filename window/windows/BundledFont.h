#pragma once

namespace varko {

// Makes the face the game's texts are drawn in on Linux, DejaVu Sans at 9 points, the whole
// program's font, from a copy inside the program. Windows has no such face, and where the
// system's own dialog face is missing too (Wine without its fonts) Qt takes the first face it
// finds, a serif one. Keeps the system's font if the copy cannot be read.
void useBundledFont();

} // namespace varko
