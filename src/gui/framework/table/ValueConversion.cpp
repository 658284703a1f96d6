/*
 * Turns the value committed by a cell into the text, real or whole number that a field takes.
 * Values already of a fitting numeric type are converted directly, and the others are read through
 * their text.
 */
#include "gui/framework/table/ValueConversion.h"

#include "core/tools/DecimalText.h"

#include <QCoreApplication>
#include <QString>
#include <stdexcept>

namespace {

[[noreturn]] void refuse_integer(const QVariant& value)
{
    throw std::invalid_argument(QCoreApplication::translate("Table", "“%1” is not a whole number")
                                    .arg(value.toString().trimmed().left(40))
                                    .toStdString());
}

}

QVariant to_text(const QVariant& value) { return value.toString(); }

QVariant to_real(const QVariant& value)
{
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Int
        || value.userType() == QMetaType::LongLong)
        return value.toDouble();
    // Both decimal marks in every language: the locale's own reading would
    // take the other mark for a thousands separator, "1,5" for 15.
    return decimal_value(value.toString());
}

QVariant to_integer(const QVariant& value)
{
    // A double is not taken directly, which would round it: 2.0 becomes the text "2" and passes,
    // while 2.5 is refused. Blank text is refused too.
    if (value.userType() == QMetaType::Int || value.userType() == QMetaType::LongLong)
        return value.toLongLong();
    bool ok = false;
    const qlonglong integer = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        refuse_integer(value);
    return integer;
}
