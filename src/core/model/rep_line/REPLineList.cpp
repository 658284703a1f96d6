/*
 * Loads, saves and creates the REP lines, treating the rep_lines table as a whole; each line built
 * here shares the list's status.
 */
#include "core/model/rep_line/REPLineList.h"

#include "core/sql/SqlReader.h"

const std::vector<SqlSchema>& REPLineList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<REPLine>() };
    return classes;
}

std::shared_ptr<REPLineList> REPLineList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<REPLineList>(data.status);
    execute.each(QStringLiteral("SELECT id, enabled, name, line, solvers FROM rep_lines ORDER BY id"), {},
        [&](const SqlReader& row) {
            // The columns follow the SELECT, not the constructor: enabled is column 1 but the
            // fifth argument.
            list->_lst.push_back(std::make_shared<REPLine>(row.integer(0), row.text(2), row.text(3),
                REPLine::split_solvers(row.text(4)), row.integer(1) == 1, data.status));
        });
    return list;
}

bool REPLineList::_db_save(const SqlExec& execute, SqlData& data)
{
    const bool ok = execute(QStringLiteral("DELETE FROM rep_lines"));
    // The call stands before ok so that the lines are written even when the delete failed, while
    // the result still reports that failure.
    return _save_objects(execute, _lst, data) && ok;
}

REPLineList::Element REPLineList::new_(int index)
{
    auto line = std::make_shared<REPLine>(std::nullopt, std::nullopt, QString(), REPLine::Solvers(), true, _status);
    insert(index, line);
    return line;
}
