#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mesher {

// Both ignore the C locale: the library lives inside a host program that may
// have switched it to one with a decimal comma.
std::optional<double> parse_double(std::string_view text);
std::optional<int> parse_int(std::string_view text);

std::string format_fixed(double value, int decimals);
// The shortest text that reads back as the same value, for messages.
std::string format_shortest(double value);

} // namespace mesher
