/*
 * Builds the state as it stands before loading, with one element in each working array and the
 * full picture library, and finds which visible image lies under a point. The lookup returns a
 * pointer into the state it was given, so growing an array can leave that pointer dangling.
 */
#include "GameState.h"

#include <algorithm>

namespace varko {

namespace {

// Sets Picture directly instead of through setPicture, so the box stays 32 x 32 even for the 60 x
// 60 spider.
ImageElement laidOut(float left, float top, PictureId picture, bool stretch = false) {
    ImageElement element;
    element.Move(left, top, 32, 32);
    element.Picture = picture;
    element.Stretch = stretch;
    return element;
}

} // namespace

GameState::GameState()
    : Target{laidOut(8, 112, PictureId::Bullseye)},
      bullet{laidOut(184, 184, PictureId::Ball, true)}, Boom{laidOut(8, 200, PictureId::Explosion)},
      Pic{laidOut(8, 256, PictureId::Creature256), laidOut(48, 256, PictureId::Creature16),
          laidOut(88, 256, PictureId::Bullseye),   laidOut(128, 256, PictureId::Clock),
          laidOut(168, 256, PictureId::Spider),    laidOut(208, 256, PictureId::Earth),
          laidOut(248, 256, PictureId::Cloud)} {}

const ImageElement* visibleImageAt(const GameState& state, float x, float y) {
    const auto under = [x, y](const auto& elements) -> const ImageElement* {
        const auto found =
            std::find_if(elements.begin(), elements.end(), [x, y](const ImageElement& element) {
                return element.Visible && element.contains(x, y);
            });
        return found == elements.end() ? nullptr : &*found;
    };
    // Where boxes overlap, the order of this list decides: targets come before bullets, then
    // explosions, then the library, and within an array the lowest index wins.
    for (const ImageElement* element :
         {under(state.Target), under(state.bullet), under(state.Boom), under(state.Pic)}) {
        if (element != nullptr) {
            return element;
        }
    }
    return nullptr;
}

} // namespace varko
