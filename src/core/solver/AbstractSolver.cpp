/*
 * Holds the name, type, description and status common to the solvers, and gives the fallback for
 * each operation. results() is the one operation with a working default; export, run, kill, start,
 * pause and stop throw until a subclass overrides them. Callers therefore need a subclass that
 * supports the operation they use.
 */
#include "core/solver/AbstractSolver.h"

#include "core/results/Results.h"
#include "core/tools/Exceptions.h"

AbstractSolver::AbstractSolver(const QString& name)
    : _name(name)
{
}

AbstractSolver::~AbstractSolver() = default;

QString AbstractSolver::to_string() const
{
    return _name + QStringLiteral(" : ") + _type + QStringLiteral(" : ") + _description;
}

// An unknown key gives an invalid QVariant, which differs from a known field that is merely empty.
QVariant AbstractSolver::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("description"))
        return _description;
    if (key == QLatin1String("type"))
        return _type;
    return {};
}

ParameterDefaults AbstractSolver::default_parameters() { return parameter_defaults(ParameterLevel::Abstract); }

bool AbstractSolver::export_(Study&, const QString&, OutputQueue*)
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("export"));
}

// Ignores the queue, the base name and the GRA choice, and reads no file itself.
std::shared_ptr<Results> AbstractSolver::results(
    Study& study, const QString& directory, OutputQueue*, const QString&, std::optional<bool>)
{
    return std::make_shared<Results>(study, this, directory);
}

void AbstractSolver::run(Study*, QProcess*, std::shared_ptr<OutputQueue>)
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("run"));
}

bool AbstractSolver::kill() { throw NotImplementedMethodeError::of(*this, QStringLiteral("kill")); }

bool AbstractSolver::start(Study*, QProcess*) { throw NotImplementedMethodeError::of(*this, QStringLiteral("start")); }

bool AbstractSolver::pause() { throw NotImplementedMethodeError::of(*this, QStringLiteral("pause")); }

bool AbstractSolver::stop() { throw NotImplementedMethodeError::of(*this, QStringLiteral("stop")); }
