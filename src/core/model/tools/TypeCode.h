#pragma once

#include "core/sql/SavedStatus.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// One code of a type-coded family (boundary conditions, lateral
// contributions, basic hydraulic structures): what the study file stores,
// what the editors show, and how to build an object of that type.
template <class Base> struct TypeCode {
    using Factory = std::shared_ptr<Base> (*)(std::optional<qint64> id, const QString& name, SavedStatusPtr status);

    QString code;
    // Source text of the family's translation context.
    const char* long_name;
    Factory make;
    // The sub-lists that may hold it; empty for a family without sub-lists.
    QStringList tabs = {};
};

template <class T, class Base>
std::shared_ptr<Base> make_typed(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
{
    return std::make_shared<T>(id, name, std::move(status));
}

// An object of the type `code`; a code the family does not know gives its
// first type, the "not defined" one.
template <class Base>
std::shared_ptr<Base> make_of_code(const std::vector<TypeCode<Base>>& types, const QString& code,
    std::optional<qint64> id, const QString& name, SavedStatusPtr status)
{
    for (const TypeCode<Base>& type : types)
        if (type.code == code)
            return type.make(id, name, std::move(status));
    return types.front().make(id, name, std::move(status));
}
