/*
 * Converts between text and numbers with the charconv functions. The two parsers share
 * without_plus and accept a text only when the whole of it is one number, returning nullopt for
 * anything else.
 */
#include "Numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace mesher {

namespace {

// from_chars takes a leading minus but refuses a plus, so one plus is dropped first: "+5" is read
// as 5, while "+-5" and a lone "+" keep theirs and are refused.
std::string_view without_plus(std::string_view text)
{
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<double> parse_double(std::string_view text)
{
    text = without_plus(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" parses as 12 but stops before the end, so it is refused. from_chars also reads "inf"
    // and "nan", which isfinite keeps out.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parse_int(std::string_view text)
{
    text = without_plus(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string format_fixed(double value, int decimals)
{
    // Large enough for the widest finite double in fixed notation.
    std::array<char, 400> buffer;
    const auto result
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

std::string format_shortest(double value)
{
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace mesher
