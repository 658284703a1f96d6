/*
 * Gathers into one vector the tables of named objects that the program's windows, dialogs and
 * embedded widgets expect in their forms. Two templates build the entries from a class alone, with
 * no instance passed in: form_table_of serves the windows and dialogs, while the local
 * widget_form_table serves the widgets whose form name carries a "Widgets/" prefix. Nothing
 * registers itself, so a class is in the result only because the list names it, and that is why
 * the headers of so many unrelated windows are included. The vector is put together afresh on each
 * call and nothing is kept between calls.
 */
#include "gui/about/AboutWindow.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/boundary_condition/WD50Sigma.h"
#include "gui/additional_files/AddFileListWindow.h"
#include "gui/additional_files/EditAddFileWindow.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/checklist/WidgetChecker.h"
#include "gui/configure/ConfigureSolverWindow.h"
#include "gui/configure/ConfigureWindow.h"
#include "gui/debug/ReplWindow.h"
#include "gui/framework/DummyWindow.h"
#include "gui/framework/plot/FigureSizeDialog.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloExtendedDateTimeEdit.h"
#include "gui/framework/TaveloExtendedTimeEdit.h"
#include "gui/friction/FrictionsWindow.h"
#include "gui/friction/StricklersWindow.h"
#include "gui/initial_conditions/GeneratorDialog.h"
#include "gui/initial_conditions/InitialConditionsWindow.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/geometry/GeometryWindow.h"
#include "gui/geometry/MeshingDialog.h"
#include "gui/geometry/ProfileWindow.h"
#include "gui/gis/GisCrsDialog.h"
#include "gui/lateral_contribution/EditLateralContributionWindow.h"
#include "gui/lateral_contribution/LateralContributionWindow.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/mainwindow/WidgetInfo.h"
#include "gui/network/NetworkWindow.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirWindow.h"
#include "gui/rep_lines/EditREPLineWindow.h"
#include "gui/rep_lines/REPLineListWindow.h"
#include "gui/sediment_layer/EditSedimentLayersWindow.h"
#include "gui/sediment_layer/ProfileSedimentLayersWindow.h"
#include "gui/sediment_layer/ReachSedimentLayersWindow.h"
#include "gui/sediment_layer/SLDialog.h"
#include "gui/sediment_layer/SedimentLayersWindow.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/solver/SelectSolverWindow.h"
#include "gui/solver/SolverLogFileWindow.h"
#include "gui/solver/SolverLogWindow.h"
#include "gui/results/CustomPlotValuesSelectionDialog.h"
#include "gui/results/ResultsWindow.h"
#include "gui/solver_parameters/SolverParametersWindow.h"
#include "gui/study/NewStudyWindow.h"

namespace {

// Works at compile time on the class's static members: W must have _tavelo_ui and a static
// form_objects(), or the instantiation does not compile. No widget is created, so the table can be
// had before any form is loaded.
template <class W> FormTable widget_form_table()
{
    // The QString on the left turns + into string concatenation even where _tavelo_ui is a plain
    // char pointer; a _tavelo_ui of "X" gives the name "Widgets/X".
    return { QStringLiteral("Widgets/") + W::_tavelo_ui, W::form_objects() };
}

}

// Every window class adds its table here.
QVector<FormTable> form_catalogue()
{
    // The entries come out in the order written here. A new class needs its header included above
    // and the helper that suits its form: one kept under "Widgets/" goes through
    // widget_form_table, since the other helper is not given that prefix here. Leaving a class out
    // still compiles, because nothing in this function compares the list with the classes that
    // exist, so the entry has to be added together with the class.
    return {
        form_table_of<DummyWindow>(),
        form_table_of<ApplicationWindow>(),
        form_table_of<NewStudyWindow>(),
        form_table_of<ConfigureWindow>(),
        form_table_of<ConfigureSolverWindow>(),
        form_table_of<AboutWindow>(),
        form_table_of<ReplWindow>(),
        form_table_of<CheckListWindow>(),
        form_table_of<NetworkWindow>(),
        form_table_of<ReservoirWindow>(),
        form_table_of<EditReservoirWindow>(),
        form_table_of<LateralContributionWindow>(),
        form_table_of<EditLateralContributionWindow>(),
        form_table_of<AddFileListWindow>(),
        form_table_of<EditAddFileWindow>(),
        form_table_of<REPLineListWindow>(),
        form_table_of<EditREPLineWindow>(),
        form_table_of<SolverParametersWindow>(),
        form_table_of<InitialConditionsWindow>(),
        form_table_of<HeightDialog>(),
        form_table_of<DischargeDialog>(),
        form_table_of<HydraulicStructuresWindow>(),
        form_table_of<BasicHydraulicStructuresWindow>(),
        form_table_of<GeometryWindow>(),
        form_table_of<MeshingDialog>(),
        form_table_of<GisCrsDialog>(),
        form_table_of<ProfileWindow>(),
        form_table_of<BoundaryConditionWindow>(),
        form_table_of<EditBoundaryConditionWindow>(),
        widget_form_table<WD50Sigma>(),
        form_table_of<SedimentLayersWindow>(),
        form_table_of<EditSedimentLayersWindow>(),
        form_table_of<ReachSedimentLayersWindow>(),
        form_table_of<ProfileSedimentLayersWindow>(),
        form_table_of<SLDialog>(),
        form_table_of<SelectSolverWindow>(),
        form_table_of<SolverLogWindow>(),
        form_table_of<SolverLogFileWindow>(),
        form_table_of<ReadingResultsDialog>(),
        form_table_of<FrictionsWindow>(),
        form_table_of<StricklersWindow>(),
        form_table_of<ResultsWindow>(),
        form_table_of<CustomPlotValuesSelectionDialog>(),
        form_table_of<FigureSizeDialog>(),
        widget_form_table<WidgetInfo>(),
        widget_form_table<WidgetChecker>(),
        widget_form_table<TaveloExtendedTimeEdit>(),
        widget_form_table<TaveloExtendedDateTimeEdit>(),
    };
}
