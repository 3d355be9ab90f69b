/*
 * Ties the rules to a random source and a beep held by reference, so both must outlive the game.
 */
#include "Game.h"

namespace varko {

Game::Game(RandomSource& random, Beep& beep) : random_(random), beep_(beep) {}

} // namespace varko
