#pragma once

#include "core/solver/AbstractSolver.h"

#include <QMap>
#include <QString>
#include <functional>

// What the program knows of one solver class.
struct SolverClass {
    std::function<SolverPtr(const QString& name)> make;
    ParameterDefaults (*default_parameters)();
    Checkers (*checkers)();
};

// The types a user may declare, by type id: only "orva8".
const QMap<QString, SolverClass>& solver_type_list();
const QMap<QString, QString>& solver_long_name();

// The defaults of any solver class, registered or not; none for an unknown id.
ParameterDefaults solver_default_parameters(const QString& type);
