/*
 * Turns a fuzz input into calls on one CheckedGame. playEvents first cuts the random draws off the
 * end, then lets playOne eat the rest from the front, one opcode at a time, until Exit, an empty
 * run or a press with missing bytes stops it.
 */
#include "EventScript.h"

#include "CheckedGame.h"
#include "InputRandom.h"

#include <array>

namespace varko::fuzz {

namespace {

constexpr std::array<std::int16_t, 4> kButtons{0, 1, 2, 4};

struct RawPress {
    float x;
    float y;
    std::int16_t button;
    std::int16_t shift;
};
// takeFront copies 12 raw input bytes over the struct, so padding would shift the fields.
static_assert(sizeof(RawPress) == 12);

// Plays the next event; false when the sequence is over.
bool playOne(InputBytes& input, CheckedGame& game) {
    std::uint8_t op = 0;
    if (game.ended() || !input.takeFront(op)) {
        return false;
    }
    switch (op & 7) {
    case 0:
    case 1:
    case 2:
        game.tick();
        return true;
    case 3: {
        std::array<std::uint8_t, 2> at{};
        if (!input.takeFront(at.data(), at.size())) {
            return false;
        }
        // Opcode 0x2B gives button 1 and shift 1; a byte of 255 gives x = 446.25, still inside the
        // width of 448.
        game.press(kButtons[(op >> 3) & 3], static_cast<std::int16_t>(op >> 5), 1.75f * at[0],
                   1.5f * at[1]);
        return true;
    }
    case 4: {
        RawPress press{};
        if (!input.takeFront(&press, sizeof press)) {
            return false;
        }
        game.press(press.button, press.shift, press.x, press.y);
        return true;
    }
    case 5:
        game.start();
        return true;
    case 6:
        game.finish();
        return true;
    default:
        if (op == 0xFF) {
            game.exit();
        } else {
            game.about();
        }
        return true;
    }
}

} // namespace

long long playEvents(const std::uint8_t* data, std::size_t size) {
    InputBytes input(data, size);
    std::uint8_t drawCount = 0;
    input.takeFront(drawCount);
    // A count above the bytes left turns them all into draws, and no event follows the load.
    InputBytes draws = input.splitBack(drawCount);
    InputRandom random(draws);
    CheckedGame game(random);
    while (playOne(input, game)) {
    }
    return game.events();
}

} // namespace varko::fuzz
