#pragma once

#include "core/model/solver_parameters/SolverParametersList.h"
#include "core/model/tools/ModelContainer.h"

#include <QMap>

// A study's solver parameters: one list per solver type it was used with.
class SolverParametersDict : public ModelContainer<SolverParametersDict> {
public:
    using ModelContainer::ModelContainer;

    static const std::vector<SqlSchema>& _sub_classes();
    // Lists only of registered solver types: the others are dropped.
    static std::shared_ptr<SolverParametersDict> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const QMap<QString, SolverParametersListPtr>& lists() const { return _lists; }
    // The type's list, created with its defaults on first use.
    SolverParametersListPtr get_params(const QString& solver);

private:
    QMap<QString, SolverParametersListPtr> _lists;
};
