#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varko {

// Nearest whole number, a value exactly halfway going to the even neighbour. Defined for every
// input: values beyond the 16-bit range saturate at its ends and NaN gives 0, so no press
// position, however wild, can reach undefined behaviour.
std::int16_t toInt16(double value);

// A counter as the labels show it: plain decimal digits, no grouping.
std::string formatCounter(std::int64_t value);

// hits x 100 / shots with two decimals, halves rounded away from zero, and no digit before the
// separator when the whole part is 0 (".00", "3.13", "100.00"). Exact: integer arithmetic only,
// for every count up to the largest 64-bit one. With no shot or a negative count there is
// nothing to rate, and the text is ".00".
std::string formatRating(std::int64_t hits, std::int64_t shots,
                         std::string_view decimalSeparator = ".");

} // namespace varko
