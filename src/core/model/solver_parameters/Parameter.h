#pragma once

#include "core/sql/SavedStatus.h"

#include <QString>
#include <QVariant>
#include <memory>

// One named solver parameter; the value is the text the solver reads.
class Parameter {
public:
    Parameter(SavedStatusPtr status, const QString& name = QString(), const QString& value = QString())
        : _status(std::move(status))
        , _name(name)
        , _value(value)
    {
    }

    const QString& name() const { return _name; }
    const QString& value() const { return _value; }
    void set_value(const QString& value);

    // "name" or "value"; nothing for any other key.
    QVariant get(const QString& key) const;
    // Stores the value as text; an unknown key changes nothing.
    void set(const QString& key, const QVariant& value);

private:
    SavedStatusPtr _status;
    QString _name;
    QString _value;
};

using ParameterPtr = std::shared_ptr<Parameter>;
