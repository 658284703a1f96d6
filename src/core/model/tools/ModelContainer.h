#pragma once

#include "core/sql/SQLSubModel.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/Exceptions.h"

#include <memory>

// What every generic container shares: the study's status, which each
// change marks, and the schema walk over `Derived::_sub_classes()` (the
// element classes whose tables the container owns). `Derived` gives its
// own `_db_load` and `_db_save`.
template <class Derived> class ModelContainer : public SQLSubModel {
public:
    explicit ModelContainer(SavedStatusPtr status)
        : _status(std::move(status))
    {
    }

    static bool _db_create(const SqlExec& execute) { return _create_submodel(execute, Derived::_sub_classes()); }
    static bool _db_update(const SqlExec& execute, const QString& version)
    {
        return _update_submodel(execute, version, Derived::_sub_classes());
    }
    static std::shared_ptr<Derived> _db_load(const SqlExec&, SqlData&)
    {
        throw NotImplementedMethodeError::of_class<Derived>(QStringLiteral("_db_load"));
    }

    const SavedStatusPtr& status() const { return _status; }

protected:
    void modified() const { mark_modified(_status); }

    SavedStatusPtr _status;
};
