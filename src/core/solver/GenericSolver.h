#pragma once

#include "core/solver/CommandLineSolver.h"

// Any program the user declares, with no input or output file of its own:
// "@input" and "@output" stand for nothing.
class GenericSolver : public CommandLineSolver {
public:
    explicit GenericSolver(const QString& name);

    QString input_param() const override { return QString(); }
    QString output_param() const override { return QString(); }
    QString log_file() const override { return QString(); }
};
