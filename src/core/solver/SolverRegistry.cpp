/*
 * Maps type ids to the functions that make a solver, give its default parameters and give its
 * checkers. The list offered to users is a copy of one entry of the full table, while defaults are
 * looked up in the full table itself. The tables are built on first use and then kept, so the
 * returned references stay valid.
 */
#include "core/solver/SolverRegistry.h"

#include "core/solver/GenericSolver.h"
#include "core/solver/Orva8.h"

namespace {

template <class S> SolverClass solver_class()
{
    return { [](const QString& name) -> SolverPtr { return std::make_shared<S>(name); }, &S::default_parameters,
        &S::checkers };
}

// Every class, registered or not: a study may hold parameters of any.
const QMap<QString, SolverClass>& all_classes()
{
    static const QMap<QString, SolverClass> classes {
        { QStringLiteral("generic"), solver_class<GenericSolver>() },
        { QStringLiteral("orva"), solver_class<Orva>() },
        { QStringLiteral("orva7"), solver_class<Orva7>() },
        { QStringLiteral("orva8"), solver_class<Orva8>() },
        { QStringLiteral("orva_fake7"), solver_class<OrvaFake7>() },
    };
    return classes;
}

}

const QMap<QString, SolverClass>& solver_type_list()
{
    // value() gives an entry with null function pointers for an id it does not find, so an id
    // listed here must also be in all_classes().
    static const QMap<QString, SolverClass> registered {
        { QStringLiteral("orva8"), all_classes().value(QStringLiteral("orva8")) },
    };
    return registered;
}

const QMap<QString, QString>& solver_long_name()
{
    static const QMap<QString, QString> names { { QStringLiteral("orva8"), QStringLiteral("Orva v8") } };
    return names;
}

ParameterDefaults solver_default_parameters(const QString& type)
{
    const auto it = all_classes().constFind(type);
    return it == all_classes().constEnd() ? ParameterDefaults() : it->default_parameters();
}
