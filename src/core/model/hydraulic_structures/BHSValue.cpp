/*
 * Holds a parameter value in one of four types and turns it into the text a file keeps. The
 * constructor and set_value() both pass their input through converted(), so the QVariant inside
 * matches the declared type and stored_value() can read it without checking.
 */
#include "core/model/hydraulic_structures/BHSValue.h"

#include "core/model/tools/ValueTable.h"
#include "core/tools/DecimalText.h"

#include <cmath>
#include <stdexcept>

BHSValue::BHSValue(const QString& name, Type type, const QVariant& value, SavedStatusPtr status)
    : _name(name)
    , _type(type)
    , _value(converted(type, value))
    , _status(std::move(status))
{
}

void BHSValue::set_value(const QVariant& value)
{
    // Conversion comes before the assignment and the mark: if it throws, the old value and the
    // saved status stay as they were.
    _value = converted(_type, value);
    mark_modified(_status);
}

QVariant BHSValue::converted(Type type, const QVariant& value)
{
    switch (type) {
    case Type::Float:
        return to_float_value(value);
    case Type::Int: {
        // Going through a double accepts numeric text with a fraction and cuts it towards zero:
        // "2.9" gives 2 and -2.9 gives -2. NaN and infinity have no integer counterpart and throw.
        const double number = to_float_value(value).toDouble();
        if (!std::isfinite(number))
            throw std::invalid_argument("not an integer");
        return qint64(std::trunc(number));
    }
    case Type::Bool: {
        // Text is compared here because QVariant::toBool() takes any text but "", "0" and "false"
        // as true. This way the "True" written by stored_value() reads back as true, while "no"
        // reads as false.
        if (value.userType() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toLower();
            return text == QLatin1String("true") || text == QLatin1String("1");
        }
        return value.toBool();
    }
    case Type::Str:
        break;
    }
    return value.toString();
}

QString BHSValue::type_name(Type type)
{
    switch (type) {
    case Type::Float:
        return QStringLiteral("float");
    case Type::Int:
        return QStringLiteral("int");
    case Type::Bool:
        return QStringLiteral("bool");
    case Type::Str:
        break;
    }
    return QStringLiteral("str");
}

BHSValue::Type BHSValue::type_of(const QString& name)
{
    if (name == QLatin1String("float"))
        return Type::Float;
    if (name == QLatin1String("int"))
        return Type::Int;
    if (name == QLatin1String("bool"))
        return Type::Bool;
    return Type::Str;
}

QString BHSValue::stored_value() const
{
    switch (_type) {
    case Type::Float:
        return decimal_text(_value.toDouble());
    case Type::Bool:
        return _value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Type::Int:
    case Type::Str:
        break;
    }
    return _value.toString();
}

QVariant BHSValue::default_value(Type type)
{
    switch (type) {
    case Type::Float:
        return 0.0;
    case Type::Int:
        return qint64(0);
    case Type::Bool:
        return false;
    case Type::Str:
        break;
    }
    return QString();
}
