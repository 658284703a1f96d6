#pragma once

#include <QString>

// The shortest decimal text that reads back as the same number, with at
// least one digit after the point ("35.0", "12.25"); an exponent only for
// very large or very small magnitudes ("1e+16", "1e-05").
QString decimal_text(double value);

// The room put_decimal_text may need.
constexpr int decimal_text_room = 40;
// Writes the text of decimal_text at `at` (no terminating NUL) and returns
// its end: for hot paths that build whole files in one buffer.
char* put_decimal_text(char* at, double value);
