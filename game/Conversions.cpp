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
    if (shots <= 0 || hits < 0) {
        return std::string(decimalSeparator) + "00"; // nothing to rate
    }
    // Hundredths of a percent, rounded half up: (2 x 10000 x hits + shots) / (2 x shots), in 128
    // bits so that no count of hits or shots can overflow.
    __extension__ using Wide = unsigned __int128;
    const Wide hundredths = (20000 * static_cast<Wide>(hits) + static_cast<Wide>(shots)) /
                            (2 * static_cast<Wide>(shots));
    Wide whole = hundredths / 100;
    const auto cents = static_cast<int>(hundredths % 100);

    std::string text;
    for (; whole != 0; whole /= 10) {
        text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
    }
    text += decimalSeparator;
    text += static_cast<char>('0' + cents / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

} // namespace varko
