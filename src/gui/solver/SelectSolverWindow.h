#pragma once

#include "core/config/Config.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// The choice of the configured solver to run, preset to the last one used.
class SelectSolverWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SelectSolver";
    static constexpr const char* _tavelo_name = "Select solver";
    static QVector<FormObject> form_objects();

    SelectSolverWindow(Study* study, Config* config, QWidget* parent);

    // Null until the dialog is accepted.
    const ConfigSolverPtr& solver() const { return _solver; }
    void accept() override;

private:
    ConfigSolverPtr _solver;
};
