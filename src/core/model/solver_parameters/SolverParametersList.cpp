/*
 * Starts a solver type's list from the registered defaults, lets stored values override them by
 * name, and writes the list back as that solver's rows. Lookups and changes by name go through
 * get_by_key and set_value, which both stop at the first match, so a later duplicate is neither
 * read nor changed. The steady choice is read from the computation parameter, to which
 * take_steady_argument moves it from the old command-line word.
 */
#include "core/model/solver_parameters/SolverParametersList.h"

#include "core/solver/ParameterTable.h"
#include "core/solver/SolverRegistry.h"

#include <QStringList>

SolverParametersList::SolverParametersList(SavedStatusPtr status, const QString& solver)
    : TaveloModelList(std::move(status))
    , _solver(solver)
{
    for (const ParameterDefault& p : solver_default_parameters(solver))
        _lst.push_back(std::make_shared<Parameter>(_status, p.name, p.value));
}

const std::vector<SqlSchema>& SolverParametersList::_sub_classes()
{
    static const std::vector<SqlSchema> none;
    return none;
}

bool SolverParametersList::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE solver_parameter("
                                  "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                  "ind INTEGER NOT NULL, "
                                  "name TEXT NOT NULL, "
                                  "value TEXT NOT NULL, "
                                  "solver TEXT NOT NULL)"));
}

bool SolverParametersList::_db_update(const SqlExec& execute, const QString& version)
{
    const auto release = release_of(version);
    if (!release || *release >= 3)
        return true;
    // The names are changed in the table before any row is loaded; otherwise set_value would find
    // no default under the old name and append a second parameter beside it.
    const QString rename = QStringLiteral("UPDATE solver_parameter SET name = ? WHERE name = ?");
    bool ok = execute(rename, { QStringLiteral("orva_implicitation"), QStringLiteral("orva_implication") });
    // The call stands before "&& ok" so that the second rename runs even when the first fails; the
    // save loop does the same.
    return execute(rename, { QStringLiteral("orva_iteration_type"), QStringLiteral("orva_iter_type") }) && ok;
}

bool SolverParametersList::_db_save(const SqlExec& execute, SqlData&)
{
    // Clears only this solver's rows, as the other lists share the table. The inserts then follow
    // list order, so the growing ids, by which loading sorts, keep that order.
    bool ok = execute(QStringLiteral("DELETE FROM solver_parameter WHERE solver = ?"), { _solver });
    const QString insert = QStringLiteral("INSERT INTO solver_parameter(ind, name, value, solver) VALUES (?, ?, ?, ?)");
    for (size_t i = 0; i < _lst.size(); ++i)
        ok = execute(insert, { int(i), _lst[i]->name(), _lst[i]->value(), _solver }) && ok;
    return ok;
}

SolverParametersList::Element SolverParametersList::new_(int index)
{
    auto parameter = std::make_shared<Parameter>(_status);
    insert(index, parameter);
    return parameter;
}

std::optional<QString> SolverParametersList::get_by_key(const QString& name) const
{
    for (const Element& p : _lst)
        if (p->name() == name)
            return p->value();
    return std::nullopt;
}

void SolverParametersList::set_value(const QString& name, const QString& value)
{
    for (const Element& p : _lst)
        if (p->name() == name) {
            p->set_value(value);
            return;
        }
    _lst.push_back(std::make_shared<Parameter>(_status, name, value));
    modified();
}

bool SolverParametersList::steady() const
{
    // An absent parameter gives an empty optional, which equals no text, so the result is false.
    return get_by_key(QLatin1String(computation_parameter)) == QStringLiteral("steady");
}

bool SolverParametersList::take_steady_argument()
{
    const QString key = QStringLiteral("all_command_line_arguments");
    const std::optional<QString> arguments = get_by_key(key);
    if (!arguments || !get_by_key(QLatin1String(computation_parameter)))
        return false;
    QStringList words = arguments->split(QLatin1Char(' '));
    // Only whole words match. "-a --steady  -b" splits into "-a", "--steady", "" and "-b", and
    // ends as "-a -b"; without the word, the text keeps its spacing.
    if (words.removeAll(QLatin1String(steady_argument)) == 0)
        return false;
    words.removeAll(QString());
    set_value(key, words.join(QLatin1Char(' ')));
    set_value(QLatin1String(computation_parameter), QStringLiteral("steady"));
    return true;
}
