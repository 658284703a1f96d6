#pragma once

#include "core/solver/CommandLineSolver.h"

// The Orva solver family: its files are named after the study.
class Orva : public CommandLineSolver {
public:
    explicit Orva(const QString& name);

    static ParameterDefaults default_parameters();
    static Checkers checkers() { return checkers_of(QStringLiteral("orva")); }

    QStringList cmd_args(Study& study) override;
    QString input_param() const override;
    QString output_param() const override;
    QString log_file() const override;

    bool export_(Study& study, const QString& directory, OutputQueue* queue) override;
    // The results object under the study's base name when `name` is empty;
    // this type reads no file.
    std::shared_ptr<Results> results(Study& study, const QString& directory,
        OutputQueue* queue = nullptr, const QString& name = QString(),
        std::optional<bool> with_gra = std::nullopt) override;

protected:
    // The checks of the family, labelled with the type id.
    static Checkers checkers_of(const QString& version);
    // The study name as the solver's file names use it.
    QString file_stem() const;
    std::shared_ptr<Results> new_results(
        Study& study, const QString& directory, const QString& name);
};

class Orva7 : public Orva {
public:
    explicit Orva7(const QString& name);
    static Checkers checkers() { return checkers_of(QStringLiteral("orva7")); }
};
