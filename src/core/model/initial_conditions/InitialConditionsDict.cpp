/*
 * Loads and saves the rows of the reaches as one entry per reach. Loading runs a single query,
 * groups its result by reach id and hands each range to that reach's entry, so the reaches must
 * already be in data.edges.
 */
#include "core/model/initial_conditions/InitialConditionsDict.h"

const std::vector<SqlSchema>& InitialConditionsDict::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<initial_conditions::Data>() };
    return classes;
}

std::shared_ptr<InitialConditionsDict> InitialConditionsDict::_db_load(const SqlExec& execute, SqlData& data)
{
    auto dict = std::make_shared<InitialConditionsDict>(data.status);
    if (!data.edges)
        return dict;
    // load_rows reads the first six columns by position, so their order must not change.
    const auto rows = execute.rows(
        QStringLiteral("SELECT ind, name, comment, kp, discharge, height, reach, id FROM initial_conditions "
                       "ORDER BY reach, ind"));
    // Column 6 is the reach. A failed query counts as no rows, which still gives each reach an
    // entry.
    const SqlGroupedRows grouped(rows ? *rows : SqlRows(), 6);
    for (const RiverReachPtr& reach : *data.edges) {
        auto entry = std::make_shared<InitialConditions>(reach.get(), data.status);
        const auto [begin, end] = grouped.range(reach->id());
        entry->load_rows(grouped.rows(), begin, end);
        dict->_dict.emplace_back(reach, std::move(entry));
    }
    return dict;
}

bool InitialConditionsDict::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = true;
    // A copy, so that setting the reach does not alter the caller's data.
    SqlData own = data;
    for (const auto& [reach, entry] : _dict) {
        own.reach = reach.get();
        ok = entry->_db_save(execute, own) && ok;
    }
    return ok;
}

InitialConditionsDict::Element InitialConditionsDict::new_(const Key& reach)
{
    return std::make_shared<InitialConditions>(reach.get(), _status);
}
