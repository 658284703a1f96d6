/*
 * Holds one parameter list per solver type in a map keyed by the type's name. All lists share the
 * solver_parameter table: loading reads it once and hands each row to its list, and saving lets
 * each list replace its own rows.
 */
#include "core/model/solver_parameters/SolverParametersDict.h"

#include "core/solver/SolverRegistry.h"

const std::vector<SqlSchema>& SolverParametersDict::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<SolverParametersList>() };
    return classes;
}

std::shared_ptr<SolverParametersDict> SolverParametersDict::_db_load(const SqlExec& execute, SqlData& data)
{
    auto dict = std::make_shared<SolverParametersDict>(data.status);
    const auto rows = execute.rows(QStringLiteral("SELECT solver, name, value FROM solver_parameter ORDER BY id"));
    if (!rows)
        return dict;
    const auto registered = solver_type_list();
    for (int r = 0; r < rows->size(); ++r) {
        const QString solver = rows->at(r, 0).toString();
        if (!registered.contains(solver))
            continue;
        // For a new key operator[] inserts a null pointer, and the reference lets the next lines
        // fill that slot with a list of defaults that the rows then override.
        SolverParametersListPtr& list = dict->_lists[solver];
        if (!list)
            list = std::make_shared<SolverParametersList>(data.status, solver);
        list->set_value(rows->at(r, 1).toString(), rows->at(r, 2).toString());
    }
    // Waits until every row is in, since it needs both the arguments and the computation
    // parameter, whatever their order.
    for (const SolverParametersListPtr& list : dict->_lists)
        list->take_steady_argument();
    return dict;
}

bool SolverParametersDict::_db_save(const SqlExec& execute, SqlData& data)
{
    return _save_objects(execute, _lists, data);
}

SolverParametersListPtr SolverParametersDict::get_params(const QString& solver)
{
    SolverParametersListPtr& list = _lists[solver];
    if (!list) {
        list = std::make_shared<SolverParametersList>(_status, solver);
        modified();
    }
    return list;
}
