#pragma once

#include "core/results/River.h"

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <set>
#include <variant>

class AbstractSolver;
class Study;

// A text ("solver_version", "nb_reach", ...), the creation date, or a set of
// times in seconds ("timestamps", "sediment_timestamps").
using ResultsValue = std::variant<QString, QDateTime, std::set<double>>;

// What one reading of a solver's result files gave, attached to the study
// whose geometry it refers to.
class Results {
public:
    Results(Study& study, AbstractSolver* solver, const QString& repertory, const QString& name = QStringLiteral("0"));

    Study& study() const { return _river.study(); }
    AbstractSolver* solver() const { return _solver; }
    const QString& repertory() const { return _repertory; }
    const QString& name() const { return _name; }
    results::River& river() { return _river; }
    const results::River& river() const { return _river; }

    // The creation date, ISO 8601 with a blank between date and time.
    QString date() const;
    void set(const QString& key, ResultsValue value);
    // std::out_of_range for an absent key.
    const ResultsValue& get(const QString& key) const;
    bool has(const QString& key) const { return _meta.count(key) != 0; }
    // The set under `key`; none when absent or not a set.
    std::optional<std::set<double>> times(const QString& key) const;

    // A new reading of the same directory under the study's base name.
    std::shared_ptr<Results> reload() const;

private:
    AbstractSolver* _solver;
    QString _repertory;
    QString _name;
    results::River _river;
    std::map<QString, ResultsValue> _meta;
};

using ResultsPtr = std::shared_ptr<Results>;
