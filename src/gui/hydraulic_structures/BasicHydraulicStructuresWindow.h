#pragma once

#include "core/model/hydraulic_structures/HydraulicStructure.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <functional>

class BasicHSParametersTableModel;
class BasicHydraulicStructuresTableModel;
template <class Model> class EditorTable;
class StructureSectionPlot;

class BasicHydraulicStructuresTranslate : public MainTranslate {
public:
    BasicHydraulicStructuresTranslate();
};

// The basic structures of one hydraulic structure, the parameters of the
// selected one, and the cross-section the structure stands at.
class BasicHydraulicStructuresWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "BasicHydraulicStructures";
    static constexpr const char* _tavelo_name = "Basic Hydraulic Structures";
    static QVector<FormObject> form_objects();

    BasicHydraulicStructuresWindow(HydraulicStructurePtr structure, Study* study, QWidget* parent = nullptr);
    ~BasicHydraulicStructuresWindow() override;

    const HydraulicStructurePtr& structure() const { return _structure; }
    BasicHydraulicStructuresTableModel* table_model() const { return _table_model; }
    BasicHSParametersTableModel* parameters_model() const { return _parameters_model; }
    StructureSectionPlot* section_plot() const { return _section_plot.get(); }

    // Asks whether the values may be reset by a type change.
    bool confirm_type_change();

    void _undo() override;
    void _redo() override;
    void _update() override;

private:
    // The check box and the parameter table follow the selected basic structure.
    void update_selection();

    HydraulicStructurePtr _structure;
    BasicHydraulicStructuresTableModel* _table_model;
    BasicHSParametersTableModel* _parameters_model;
    std::unique_ptr<EditorTable<BasicHydraulicStructuresTableModel>> _table;
    std::unique_ptr<StructureSectionPlot> _section_plot;
};
