#include "Conversions.h"

#include <cmath>
#include <limits>

namespace varko {

std::int16_t toInt16(double value) {
    using Limits = std::numeric_limits<std::int16_t>;
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= Limits::min()) {
        return Limits::min();
    }
    if (value >= Limits::max()) {
        return Limits::max();
    }
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) {
        whole += 1.0;
    }
    return static_cast<std::int16_t>(whole);
}

std::string formatCounter(std::int64_t value) {
    return std::to_string(value);
}

std::string formatRating(std::int64_t hits, std::int64_t shots, std::string_view decimalSeparator) {
    // Hundredths of a percent, rounded half up: (2 x 10000 x hits + shots) / (2 x shots).
    const std::int64_t hundredths = (20000 * hits + shots) / (2 * shots);
    const std::int64_t whole = hundredths / 100;
    const std::int64_t cents = hundredths % 100;

    std::string text = whole == 0 ? std::string() : std::to_string(whole);
    text += decimalSeparator;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

} // namespace varko
