#pragma once

#include "core/model/sediment_layer/SedimentLayer.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class LayerTableModel;
class SedimentLayerPlot;

// The layers of one set, top first, with their lines under a flat bed.
class EditSedimentLayersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "EditSedimentLayers";
    static constexpr const char* _tavelo_name = "Edit Sediment Layers";
    static QVector<FormObject> form_objects();

    EditSedimentLayersWindow(Study* study, SedimentLayerPtr sl, QWidget* parent = nullptr);
    ~EditSedimentLayersWindow() override;

    const SedimentLayerPtr& sediment_layer() const { return _sl; }
    LayerTableModel* table_model() const { return _table; }
    SedimentLayerPlot* plot() const { return _plot.get(); }

    void add();
    void delete_();
    void move_up();
    void move_down();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    // The set's name in the title may have changed in the list.
    void _update() override;
    void _propagated_update(Modules key) override;

private:
    QString make_title() const;
    void changed();
    int first_selected_row() const;

    SedimentLayerPtr _sl;
    LayerTableModel* _table;
    std::unique_ptr<SedimentLayerPlot> _plot;
};
