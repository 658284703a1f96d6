#include "core/tools/DecimalText.h"

#include <charconv>
#include <cmath>

QString decimal_text(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Saves write one of these per stored number: std::to_chars gives the
    // shortest round-trip digits without a locale or a second pass.
    char buffer[64];
    const double magnitude = std::fabs(value);
    const bool fixed = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16);
    const auto end = std::to_chars(
        buffer, buffer + sizeof buffer, value, fixed ? std::chars_format::fixed : std::chars_format::scientific)
                         .ptr;
    QString text = QString::fromLatin1(buffer, int(end - buffer));
    if (fixed && !text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}
