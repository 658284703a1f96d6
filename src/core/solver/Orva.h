#pragma once

#include "core/solver/CommandLineSolver.h"

#include <functional>

class OrvaInputWriter;
class SolverMessages;

// The Orva solver family: its files are named after the study.
class Orva : public CommandLineSolver {
public:
    explicit Orva(const QString& name);

    static ParameterDefaults default_parameters();
    static Checkers checkers() { return checkers_of(QStringLiteral("orva")); }

    QStringList cmd_args(Study& study) override;
    // The solver's own options only ("-r", "-c=N", "--steady", "-o NAME"),
    // its output a file name inside the working directory.
    std::optional<QString> refused_arguments(Study& study) const override;
    QString input_param() const override;
    QString output_param() const override;
    QString log_file() const override;

    bool export_(Study& study, const QString& directory, OutputQueue* queue) override;
    // The results object under the study's base name when `name` is empty;
    // this type reads no file.
    std::shared_ptr<Results> results(Study& study, const QString& directory, OutputQueue* queue = nullptr,
        const QString& name = QString(), std::optional<bool> with_gra = std::nullopt) override;

protected:
    // The checks of the family, labelled with the type id.
    static Checkers checkers_of(const QString& version);
    // The study name as the solver's file names use it.
    QString file_stem() const;

    using ExportSteps = std::function<void(OrvaInputWriter&)>;
    // Runs the steps; any error stops them, is logged as this type's failed
    // export and gives false. The files written before it stay. The names of
    // the codes the steps wrote are published once they all succeed.
    bool guarded_export(Study& study, const QString& directory, OutputQueue* queue, const ExportSteps& steps);
    // One ST file per enabled reach, in "net"; it records the codes of the
    // reaches, their cross-sections and the nodes.
    void export_st_files(OrvaInputWriter& writer, Study& study);
    // The user's additional files and the study description, not listed.
    void export_unlisted_files(Study& study, const QString& directory, OutputQueue* queue);
    std::shared_ptr<Results> new_results(Study& study, const QString& directory, const QString& name);

private:
    std::shared_ptr<SolverMessages> _export_names;
};

class Orva7 : public Orva {
public:
    explicit Orva7(const QString& name);
    static Checkers checkers() { return checkers_of(QStringLiteral("orva7")); }
};
