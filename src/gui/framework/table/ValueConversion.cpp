#include "gui/framework/table/ValueConversion.h"

#include <QString>
#include <stdexcept>

namespace {

[[noreturn]] void refuse(const char* kind, const QVariant& value)
{
    throw std::invalid_argument(
        QStringLiteral("could not convert '%1' to %2").arg(value.toString(), QString::fromLatin1(kind)).toStdString());
}

}

QVariant to_text(const QVariant& value) { return value.toString(); }

QVariant to_real(const QVariant& value)
{
    if (value.userType() == QMetaType::Double || value.userType() == QMetaType::Int
        || value.userType() == QMetaType::LongLong)
        return value.toDouble();
    bool ok = false;
    const double real = value.toString().trimmed().toDouble(&ok);
    if (!ok)
        refuse("real", value);
    return real;
}

QVariant to_integer(const QVariant& value)
{
    if (value.userType() == QMetaType::Int || value.userType() == QMetaType::LongLong)
        return value.toLongLong();
    bool ok = false;
    const qlonglong integer = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        refuse("integer", value);
    return integer;
}
