#pragma once

#include "core/sql/SavedStatus.h"

#include <QString>
#include <QVariant>
#include <memory>

// One named parameter of a basic hydraulic structure. Its value is always
// held in its type, converted on every write.
class BHSValue {
public:
    enum class Type { Float, Int, Bool, Str };

    BHSValue(const QString& name, Type type, const QVariant& value, SavedStatusPtr status = nullptr);

    const QString& name() const { return _name; }
    Type type() const { return _type; }
    const QVariant& value() const { return _value; }
    // std::invalid_argument when the value does not convert.
    void set_value(const QVariant& value);

    // The stored type names "float", "int", "bool" and "str"; any other
    // name reads as text.
    static QString type_name(Type type);
    static Type type_of(const QString& name);
    // 0.0, 0, false or the empty text.
    static QVariant default_value(Type type);
    // The value as the file keeps it.
    QString stored_value() const;

private:
    static QVariant converted(Type type, const QVariant& value);

    QString _name;
    Type _type;
    QVariant _value;
    SavedStatusPtr _status;
};

using BHSValuePtr = std::shared_ptr<BHSValue>;
