#pragma once

#include <QString>

// The shortest decimal text that reads back as the same number, with at
// least one digit after the point ("35.0", "12.25"); an exponent only for
// very large or very small magnitudes ("1e+16", "1e-05").
QString decimal_text(double value);
