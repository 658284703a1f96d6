#pragma once

#include <QVariant>
#include <functional>

// Conversions of an edited cell to a field's type; they throw
// std::invalid_argument for a value that does not convert, so that no
// command is built for it.
using Conversion = std::function<QVariant(const QVariant&)>;

QVariant to_text(const QVariant& value);
QVariant to_real(const QVariant& value);
QVariant to_integer(const QVariant& value);
