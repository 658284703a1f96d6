#pragma once

#include "core/sql/SQL.h"
#include "core/sql/SQLSubModel.h"
#include "core/tools/Logger.h"

#include <vector>

// The database of a whole model (the study): it owns the connection and
// walks its top-level classes to create, migrate and save.
class SQLModel : public SQL {
public:
    using Progress = SqlExec::Progress;
    using SQL::_save;

    void _create() override;
    void _update() override;
    virtual bool _save(const Progress& progress);
    virtual int _count();

protected:
    bool _update_submodel(const QString& version, const std::vector<SqlSchema>& classes);

    template <class Objects> int _save_count(const Objects& objects, SqlData& data)
    {
        SaveCounts counts;
        SQLSubModel::_save_objects(SqlExec::counting(counts), objects, data);
        logger::debug(QStringLiteral("Save count: insert %1, update %2, delete %3, other %4")
                          .arg(counts.insert)
                          .arg(counts.update)
                          .arg(counts.delete_)
                          .arg(counts.other));
        return counts.total();
    }
};
