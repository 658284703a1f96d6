#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

class HydraulicStructuresTableModel;
template <class Model> class EditorTable;
class StructureProfilePlot;
class StructureSectionPlot;

class HydraulicStructuresTranslate : public MainTranslate {
public:
    HydraulicStructuresTranslate();
};

// The study's hydraulic structures, with two plots that locate the selected
// one: the long profile of its reach and the cross-section at its KP.
class HydraulicStructuresWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "HydraulicStructures";
    static constexpr const char* _tavelo_name = "Hydraulic Structures";
    static QVector<FormObject> form_objects();

    explicit HydraulicStructuresWindow(Study* study, QWidget* parent = nullptr);
    ~HydraulicStructuresWindow() override;

    HydraulicStructuresTableModel* table_model() const { return _table_model; }
    StructureProfilePlot* profile_plot() const { return _profile_plot.get(); }
    StructureSectionPlot* section_plot() const { return _section_plot.get(); }

    void edit();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _update() override;
    void _propagated_update(Modules key) override;

private:
    // The check box and the plots follow the selected structure.
    void update_selection();

    HydraulicStructuresTableModel* _table_model;
    std::unique_ptr<EditorTable<HydraulicStructuresTableModel>> _table;
    std::unique_ptr<StructureProfilePlot> _profile_plot;
    std::unique_ptr<StructureSectionPlot> _section_plot;
};
