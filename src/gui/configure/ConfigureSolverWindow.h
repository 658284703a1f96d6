#pragma once

#include "core/config/Config.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloDialog.h"

// One solver declaration: its type, name, description and the path and
// command of its three steps. The caller takes the solver it builds.
class ConfigureSolverWindow : public TaveloDialog {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "ConfigureAddSolverDialog";
    static constexpr const char* _tavelo_name = "Add/Edit Solver";
    static QVector<FormObject> form_objects();

    ConfigureSolverWindow(const ConfigSolverPtr& solver, Config* config, QWidget* parent = nullptr);

    // The solver built on accept; null before.
    const ConfigSolverPtr& solver() const { return _built; }

    void accept() override;

private:
    void browse(const QString& line_edit);

    ConfigSolverPtr _built;
};
