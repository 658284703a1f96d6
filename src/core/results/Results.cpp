/*
 * Keeps what one reading of a solver's files gave: the river holds the values by reach, and a map
 * of variants the facts about the run. get throws for an absent key, while times returns none.
 */
#include "core/results/Results.h"

#include "core/solver/AbstractSolver.h"
#include "core/tools/TimeTools.h"

#include <stdexcept>

Results::Results(Study& study, AbstractSolver* solver, const QString& repertory, const QString& name)
    : _solver(solver)
    , _repertory(repertory)
    , _name(name)
    , _river(study)
{
    _meta.emplace(QStringLiteral("creation_date"), QDateTime::currentDateTime());
}

// The constructor stores this key, but set can replace it: anything other than a QDateTime makes
// std::get throw std::bad_variant_access.
QString Results::date() const { return date_time_iso(std::get<QDateTime>(get(QStringLiteral("creation_date")))); }

void Results::set(const QString& key, ResultsValue value) { _meta[key] = std::move(value); }

const ResultsValue& Results::get(const QString& key) const
{
    const auto it = _meta.find(key);
    if (it == _meta.end())
        throw std::out_of_range(QStringLiteral("no '%1' in the results").arg(key).toStdString());
    return it->second;
}

std::optional<std::set<double>> Results::times(const QString& key) const
{
    const auto it = _meta.find(key);
    if (it == _meta.end())
        return std::nullopt;
    if (const auto* set = std::get_if<std::set<double>>(&it->second))
        return *set;
    return std::nullopt;
}

std::shared_ptr<Results> Results::reload() const
{
    // Without a solver nothing can read the directory again, so callers must expect null.
    if (!_solver)
        return nullptr;
    return _solver->results(study(), _repertory);
}
