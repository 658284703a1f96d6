/*
 * Formats a double with std::to_chars straight into the caller's buffer, and wraps the same
 * routine to return a QString.
 */
#include "core/tools/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstring>

char* put_decimal_text(char* at, double value)
{
    // std::to_chars gives the shortest round-trip digits without a locale or
    // a second pass.
    const double magnitude = std::fabs(value);
    // Zero is excluded because it lies below 1e-4 and would come out as "0e+00".
    if (std::isfinite(value) && magnitude != 0.0 && (magnitude < 1e-4 || magnitude >= 1e16))
        return std::to_chars(at, at + decimal_text_room, value, std::chars_format::scientific).ptr;
    char* end = std::to_chars(at, at + decimal_text_room, value, std::chars_format::fixed).ptr;
    // 35 is written as "35" and becomes "35.0"; infinities and NaN keep their bare names.
    if (std::isfinite(value) && !std::memchr(at, '.', size_t(end - at))) {
        *end++ = '.';
        *end++ = '0';
    }
    return end;
}

QString decimal_text(double value)
{
    char buffer[decimal_text_room];
    return QString::fromLatin1(buffer, int(put_decimal_text(buffer, value) - buffer));
}
