/*
 * Loads, saves and extends the list of additional files. A save empties the table and writes the
 * whole list again, so removed files leave no row behind.
 */
#include "core/model/additional_file/AddFileList.h"

#include "core/sql/SqlReader.h"

const std::vector<SqlSchema>& AddFileList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<AddFile>() };
    return classes;
}

std::shared_ptr<AddFileList> AddFileList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<AddFileList>(data.status);
    execute.each(QStringLiteral("SELECT id, enabled, name, path, text FROM additional_files ORDER BY id"), {},
        [&](const SqlReader& row) {
            // The constructor takes the enabled flag after the texts, hence column 1 comes last;
            // only a stored 1 counts as enabled.
            list->_lst.push_back(std::make_shared<AddFile>(
                row.integer(0), row.text(2), row.text(3), row.text(4), row.integer(1) == 1, data.status));
        });
    return list;
}

bool AddFileList::_db_save(const SqlExec& execute, SqlData& data)
{
    const bool ok = execute(QStringLiteral("DELETE FROM additional_files"));
    // The objects come first in the condition so that they are written even when the DELETE
    // failed.
    return _save_objects(execute, _lst, data) && ok;
}

AddFileList::Element AddFileList::new_(int index)
{
    auto file = std::make_shared<AddFile>(std::nullopt, std::nullopt, QString(), QString(), true, _status);
    insert(index, file);
    return file;
}
