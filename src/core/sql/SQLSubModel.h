#pragma once

#include "core/sql/SqlData.h"
#include "core/sql/SqlExec.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A persisted class's schema operations: create its tables (and those of its
// own sub-classes), migrate them from a stored version.
struct SqlSchema {
    bool (*create)(const SqlExec& execute);
    bool (*update)(const SqlExec& execute, const QString& version);
};

// When a member loads relative to the others: referenced data first, so the
// objects that point at it can resolve their references.
enum class LoadPhase { Referenced, Network, Dependent };

// One member in an owner's sub-class table: the class's schema operations
// and how the owner loads that member into itself and saves it. The table's
// order is the order of table creation, migration and save; loading follows
// the phases, in table order within each phase.
template <class Owner> struct SubClass {
    SqlSchema schema;
    void (*load)(Owner& owner, const SqlExec& execute, SqlData& data);
    bool (*save)(Owner& owner, const SqlExec& execute, SqlData& data);
    LoadPhase phase = LoadPhase::Dependent;
};

// The usual member: a `std::shared_ptr<T> Owner::*` field that T's own
// class operations load and its object saves. Taken inside Owner (the
// member may be private).
template <class Owner, class T, std::shared_ptr<T> Owner::*Member>
SubClass<Owner> member_of(LoadPhase phase = LoadPhase::Dependent)
{
    return { { &T::_db_create, &T::_db_update },
        [](Owner& owner, const SqlExec& execute, SqlData& data) { owner.*Member = T::_db_load(execute, data); },
        [](Owner& owner, const SqlExec& execute, SqlData& data) { return (owner.*Member)->_db_save(execute, data); },
        phase };
}

// The persistence protocol every persisted model class follows. The class
// operations (_db_create, _db_update, _db_load) are static: a derived class
// hides them with its own; one it does not provide raises
// NotImplementedMethodeError when the walk reaches it.
class SQLSubModel {
public:
    virtual ~SQLSubModel() = default;

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // Writes this object's rows and those of the objects it owns; true when
    // nothing failed.
    virtual bool _db_save(const SqlExec& execute, SqlData& data);

    template <class C> static SqlSchema schema_of() { return { &C::_db_create, &C::_db_update }; }

    static bool _create_submodel(const SqlExec& execute, const std::vector<SqlSchema>& classes);
    static bool _update_submodel(const SqlExec& execute, const QString& version, const std::vector<SqlSchema>& classes);

    template <class Owner> static std::vector<SqlSchema> schemas(const std::vector<SubClass<Owner>>& classes)
    {
        std::vector<SqlSchema> result;
        for (const SubClass<Owner>& c : classes)
            result.push_back(c.schema);
        return result;
    }

    template <class Owner>
    static void _load_submodel(
        Owner& owner, const SqlExec& execute, SqlData& data, const std::vector<SubClass<Owner>>& classes)
    {
        for (LoadPhase phase : { LoadPhase::Referenced, LoadPhase::Network, LoadPhase::Dependent })
            for (const SubClass<Owner>& c : classes)
                if (c.phase == phase)
                    c.load(owner, execute, data);
    }

    template <class Owner>
    static bool _save_submodel(
        Owner& owner, const SqlExec& execute, SqlData& data, const std::vector<SubClass<Owner>>& classes)
    {
        bool ok = true;
        for (const SubClass<Owner>& c : classes)
            ok = c.save(owner, execute, data) && ok;
        return ok;
    }

    // Saves each object in order; true when all succeeded.
    template <class Objects> static bool _save_objects(const SqlExec& execute, const Objects& objects, SqlData& data)
    {
        bool ok = true;
        for (const auto& object : objects)
            ok = object->_db_save(execute, data) && ok;
        return ok;
    }

    // The release of a stored version "0.0.<release>"; no value for a version
    // of another major or minor part (a newer file: no migration runs).
    static std::optional<int> release_of(const QString& version);
};
