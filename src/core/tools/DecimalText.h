#pragma once

#include <QString>
#include <optional>

// The shortest decimal text that reads back as the same number, with at
// least one digit after the point ("35.0", "12.25"); an exponent only for
// very large or very small magnitudes ("1e+16", "1e-05").
QString decimal_text(double value);

// The room put_decimal_text may need.
constexpr int decimal_text_room = 40;
// Writes the text of decimal_text at `at` (no terminating NUL) and returns
// its end: for hot paths that build whole files in one buffer.
char* put_decimal_text(char* at, double value);

// A number as an engineer types it in any language: one and a half is
// "1.5" or "1,5" alike, with an optional sign and exponent ("-2,5e3",
// ".5"); "inf" and "nan" read as such. No value for anything else, "1.234,5"
// and "1,234.5" included: a text with a thousands separator cannot tell
// which mark is the decimal one, so it is refused rather than guessed.
std::optional<double> read_decimal(const QString& text);

// read_decimal's number; throws std::invalid_argument with a sentence for
// the user ("“abc” is not a number") for a text without one.
double decimal_value(const QString& text);
