/*
 * Turns the value of an edited cell into text, a real or an integer; text that does not parse ends
 * in refuse(), which throws with the value in its message.
 */
#include "gui/framework/table/ValueConversion.h"

#include <QLocale>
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
    // The plain form first, then the user's own: a French engineer types
    // "2,5" and reads "2,5" on the axes.
    const QString text = value.toString().trimmed();
    bool ok = false;
    double real = text.toDouble(&ok);
    // Under a French locale "2.5" passes the first attempt and "2,5" this one; empty text fails
    // both.
    if (!ok)
        real = QLocale().toDouble(text, &ok);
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
    // "12" passes, while "12.5" is refused rather than rounded.
    if (!ok)
        refuse("integer", value);
    return integer;
}
