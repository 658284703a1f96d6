#pragma once

#include "core/geometry/Reach.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class ReachSLModel;
class ReachSedimentLayerPlot;

// The set of each cross-section of a reach, with the layers along the reach.
class ReachSedimentLayersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "ReachSedimentLayers";
    static constexpr const char* _tavelo_name = "Reach sediment layers";
    static QVector<FormObject> form_objects();

    // Without a reach, the geometry of the river's current reach.
    ReachSedimentLayersWindow(Study* study, std::shared_ptr<Reach> reach = nullptr, QWidget* parent = nullptr);
    ~ReachSedimentLayersWindow() override;

    const std::shared_ptr<Reach>& reach() const { return _reach; }
    ReachSLModel* table_model() const { return _table; }
    ReachSedimentLayerPlot* plot() const { return _plot.get(); }

    // The point editor of each selected cross-section.
    void edit_profiles();
    void edit_sediment_layers();
    // Asks for one set and gives it to every cross-section.
    void apply_sl();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;

private:
    void changed();

    std::shared_ptr<Reach> _reach;
    ReachSLModel* _table;
    std::unique_ptr<ReachSedimentLayerPlot> _plot;
};
