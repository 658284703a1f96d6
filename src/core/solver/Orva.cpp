#include "core/solver/Orva.h"

#include "core/checker/OrvaNetworkGraphChecker.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/tools/Timers.h"

namespace {

Timer export_timer("Orva", "export");

}

Orva::Orva(const QString& name)
    : CommandLineSolver(name) {
    _type = QStringLiteral("orva");
    _cmd_solver = QStringLiteral("@path @input -o @output");
}

ParameterDefaults Orva::default_parameters() {
    return parameter_defaults(ParameterLevel::Orva);
}

// The guide-line check joins these once cross-sections exist.
Checkers Orva::checkers_of(const QString& version) {
    return { std::make_shared<OrvaNetworkGraphChecker>(true, version),
        std::make_shared<OrvaNetworkGraphChecker>(false, version) };
}

QStringList Orva::cmd_args(Study& study) {
    return CommandLineSolver::cmd_args(study) << QStringLiteral("-r");
}

QString Orva::file_stem() const {
    return _study ? QString(_study->name()).replace(QLatin1Char(' '), QLatin1Char('_')) : QString();
}

QString Orva::input_param() const {
    return file_stem() + QStringLiteral(".REP");
}
QString Orva::output_param() const {
    return file_stem() + QStringLiteral(".BIN");
}
QString Orva::log_file() const {
    return file_stem() + QStringLiteral(".TRA");
}

// The geometry and the additional files are written once their models
// exist; until then the export writes the one file it can fill.
bool Orva::export_(Study& study, const QString& directory, OutputQueue*) {
    _study = &study;
    const auto done = export_timer([&] {
        export_study_description(study, directory);
        return true;
    });
    return done.value_or(false);
}

std::shared_ptr<Results> Orva::new_results(
    Study& study, const QString& directory, const QString& name) {
    _study = &study;
    return std::make_shared<Results>(study, this, directory, name.isEmpty() ? file_stem() : name);
}

std::shared_ptr<Results> Orva::results(
    Study& study, const QString& directory, OutputQueue*, const QString& name, std::optional<bool>) {
    return new_results(study, directory, name);
}

Orva7::Orva7(const QString& name)
    : Orva(name) {
    _type = QStringLiteral("orva7");
}
