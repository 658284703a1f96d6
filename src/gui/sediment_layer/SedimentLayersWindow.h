#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class SedimentLayerListModel;
class SedimentLayerPlot;
class TaveloCanvas;

// The study's sediment layer sets, with a preview of the first selected one.
class SedimentLayersWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "SedimentLayersList";
    static constexpr const char* _tavelo_name = "Sediment Layers List";
    static QVector<FormObject> form_objects();

    SedimentLayersWindow(Study* study, QWidget* parent = nullptr);
    ~SedimentLayersWindow() override;

    SedimentLayerListModel* table_model() const { return _table; }
    // Null until a set was selected.
    SedimentLayerPlot* preview() const { return _preview.get(); }

    void add();
    void delete_();
    // Opens the editor of each selected set, or brings the open one to the front.
    void edit();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;

private:
    // Without a selection the preview keeps what it shows.
    void update_preview();

    SedimentLayerListModel* _table;
    TaveloCanvas* _preview_canvas;
    std::unique_ptr<SedimentLayerPlot> _preview;
};
