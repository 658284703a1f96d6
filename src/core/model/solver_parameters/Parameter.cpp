/*
 * Gives keyed and direct access to a parameter's name and value; a successful write marks the
 * study modified, even when the new text equals the old one.
 */
#include "core/model/solver_parameters/Parameter.h"

void Parameter::set_value(const QString& value)
{
    _value = value;
    mark_modified(_status);
}

QVariant Parameter::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("value"))
        return _value;
    return {};
}

void Parameter::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("name"))
        _name = value.toString();
    else if (key == QLatin1String("value"))
        _value = value.toString();
    else
        return;
    mark_modified(_status);
}
