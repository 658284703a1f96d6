#pragma once

#include "core/model/initial_conditions/InitialConditions.h"
#include "core/model/river/RiverReach.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/initial_conditions/GenerateCommand.h"

#include <memory>

class GeneratorDialog;
class InitialConditionTableModel;
class PlotDischarge;
class PlotInitialConditions;

class ICTranslate : public MainTranslate {
public:
    ICTranslate();
};

// The initial state of one reach: its rows of KP, discharge, elevation and
// depth, the two generators, and the water line and discharge along the
// reach, redrawn after every change.
class InitialConditionsWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "InitialConditions";
    static constexpr const char* _tavelo_name = "Initial condition";
    static QVector<FormObject> form_objects();

    // Without a reach, the river's current one; the study must have one.
    InitialConditionsWindow(Study* study, Config* config, RiverReachPtr reach = nullptr, QWidget* parent = nullptr);
    ~InitialConditionsWindow() override;

    const RiverReachPtr& reach() const { return _reach; }
    const std::shared_ptr<InitialConditions>& initial_conditions() const { return _ics; }
    InitialConditionTableModel* table_model() const { return _table; }
    PlotInitialConditions* plot_water_line() const { return _plot_water_line.get(); }
    PlotDischarge* plot_discharge() const { return _plot_discharge.get(); }

    void add();
    void delete_();
    void sort();
    // Ask for the depth, or the discharge, then generate the rows.
    void generate_height();
    void generate_discharge();
    // Rows at the reach's cross-sections from the present ones, undoable.
    void follow_sections();

    void _undo() override;
    void _redo() override;
    void _propagated_update(Modules key) override;

private:
    void ask_and_generate(
        GeneratorDialog& dialog, void (InitialConditions::*generator)(double, const HydraulicStructureList*));
    void generate(const GenerateCommand::Generator& generator);
    void update_plots();
    // The banner over the table while rows stand where no cross-section is.
    void show_unmatched();
    void changed();

    RiverReachPtr _reach;
    std::shared_ptr<InitialConditions> _ics;
    InitialConditionTableModel* _table;
    std::unique_ptr<PlotInitialConditions> _plot_water_line;
    std::unique_ptr<PlotDischarge> _plot_discharge;
};
