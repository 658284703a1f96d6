/*
 * Turns doubles into text and typed text back into doubles. Writing goes through a caller's
 * buffer, which the QString form takes from the stack. Reading first rewrites the text into the
 * plain ASCII that std::from_chars accepts, and the throwing form only adds a message to a
 * refusal.
 */
#include "core/tools/DecimalText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include <QByteArray>
#include <QCoreApplication>
#include <stdexcept>

char* put_decimal_text(char* at, double value)
{
    // std::to_chars gives the shortest round-trip digits without a locale or
    // a second pass.
    const double magnitude = std::fabs(value);
    // Zero is kept out of this branch, which its magnitude would otherwise select, so that it
    // comes out as "0.0".
    if (std::isfinite(value) && magnitude != 0.0 && (magnitude < 1e-4 || magnitude >= 1e16))
        return std::to_chars(at, at + decimal_text_room, value, std::chars_format::scientific).ptr;
    char* end = std::to_chars(at, at + decimal_text_room, value, std::chars_format::fixed).ptr;
    // Fixed form writes 35 as "35", so the point and a zero are added; "inf" and "nan" get none.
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

std::optional<double> read_decimal(const QString& text)
{
    const QString trimmed = text.trimmed();
    QByteArray plain;
    plain.reserve(trimmed.size());
    int marks = 0;
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        if (u == u',' || u == u'.') {
            // Both marks share one count, so "1,234.5" reaches 2 and is refused below.
            ++marks;
            plain += '.';
        } else if (u < 128 && (std::isalnum(int(u)) || u == u'+' || u == u'-')) {
            plain += char(u);
        } else {
            return std::nullopt;
        }
    }
    if (plain.isEmpty() || marks > 1)
        return std::nullopt;
    const QByteArray lower = plain.toLower();
    const char* begin = lower.constData();
    const char* end = begin + lower.size();
    // from_chars takes no "+" sign and no hexadecimal: strip the one, refuse
    // the other, so that "0x10" is no 16.
    const bool negative = *begin == '-';
    if (*begin == '+' || negative)
        ++begin;
    // A second sign is refused here, since from_chars would accept the "-" left over from "+-5".
    if (begin == end || *begin == '+' || *begin == '-' || lower.contains('x'))
        return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Refuses a tail such as the "m" of "12m", and a number beyond double's range such as "1e999".
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return negative ? -value : value;
}

double decimal_value(const QString& text)
{
    if (const std::optional<double> value = read_decimal(text))
        return *value;
    throw std::invalid_argument(QCoreApplication::translate("Table", "“%1” is not a number (type 1.5 or 1,5)")
                                    .arg(text.trimmed().left(40))
                                    .toStdString());
}
