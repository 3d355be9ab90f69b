#include "Conversions.h"
#include "Game.h"

namespace varko {

namespace {

constexpr int kArmedAfterAge = 7; // younger bullets pass targets without effect
constexpr double kHitSquare = 32; // measured from the target's top-left corner

// Half-open on both axes: an offset of exactly 0 hits, exactly 32 belongs to the next square.
bool insideHitSquare(double offset) {
    return offset >= 0 && offset < kHitSquare;
}

} // namespace

void Game::Colision() {
    for (std::size_t i = 0; i < state_.bullet.size(); ++i) {
        const ImageElement& bullet = state_.bullet[i];
        if (!bullet.Visible || !(bullet.Tag > kArmedAfterAge)) {
            continue;
        }
        const int half = toInt16(bullet.Width) / 2;
        const double cx = static_cast<double>(bullet.Left) + half;
        const double cy = static_cast<double>(bullet.Top) + half;

        for (std::size_t j = 0; j < state_.Target.size(); ++j) {
            const ImageElement& target = state_.Target[j];
            if (!target.Visible || !insideHitSquare(cx - static_cast<double>(target.Left)) ||
                !insideHitSquare(cy - static_cast<double>(target.Top))) {
                continue;
            }
            BulletOff(static_cast<std::int16_t>(i));
            ImageElement& boom = state_.Boom[i];
            boom.Move(target.Left, target.Top);
            boom.Visible = true;
            TargetOff(static_cast<std::int16_t>(j));
            ++state_.Score;
            beep_.sound();
            break;
        }
    }
}

} // namespace varko
