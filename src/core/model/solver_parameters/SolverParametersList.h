#pragma once

#include "core/model/solver_parameters/Parameter.h"
#include "core/model/tools/TaveloModelList.h"

#include <optional>

// The parameters of one solver type in a study, starting from the type's
// defaults.
class SolverParametersList : public TaveloModelList<SolverParametersList, Parameter> {
public:
    SolverParametersList(SavedStatusPtr status, const QString& solver);

    static const std::vector<SqlSchema>& _sub_classes();
    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const QString& solver() const { return _solver; }
    const std::vector<Element>& parameters() const { return lst(); }
    Element new_(int index) override;

    // The value of the first parameter of that name.
    std::optional<QString> get_by_key(const QString& name) const;
    // Appends the parameter when no parameter has that name.
    void set_value(const QString& name, const QString& value);

    // Whether the computation row asks for steady profiles. A list without
    // that row (a solver type that has no such choice) never does.
    bool steady() const;
    // Studies asked for steady profiles by typing "--steady" among the
    // command-line arguments before the computation had its own row: the
    // word leaves the arguments and the row says "steady", so that the two
    // never disagree. Lists without the row keep their arguments. True when
    // it changed the list.
    bool take_steady_argument();

private:
    QString _solver;
};

using SolverParametersListPtr = std::shared_ptr<SolverParametersList>;
