#pragma once

#include "GameState.h"

#include <string>
#include <vector>

namespace varko::fuzz {

// Every broken rule, in words; empty when all hold.
using Violations = std::vector<std::string>;

// What holds for every state the program can reach after its load, whatever the player did:
// - 0 <= BulletCount <= 4, and it equals the number of visible bullets (never below it, and
//   no bullet is lost with its ammunition still counted);
// - a visible bullet's age (Tag) is -1 .. 15, and its box is square, 18 to 32 pixels a side;
// - a visible target flies in its lane (top = 32 x lane), has a direction of 0 or 1, and its
//   left edge lies within one target size of the field;
// - the gauge is GaugeWidth x (4 - BulletCount) / 4, exactly;
// - 0 <= Score <= Shots;
// - every box of a target, bullet or explosion has finite coordinates.
Violations checkState(const GameState& state);

// What no single event may do: make a counter fall, fire more than one bullet, or score more
// hits than bullets were in flight before it.
Violations checkStep(const GameState& before, const GameState& after);

} // namespace varko::fuzz
