#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

class GraphWidget;
class ReservoirListModel;
class ReservoirNodeDelegate;

// The study's reservoirs: their names and the internal node each one is
// attached to, at most one reservoir per node.
class ReservoirWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "ReservoirList";
    static constexpr const char* _tavelo_name = "Reservoir";
    static QVector<FormObject> form_objects();

    ReservoirWindow(Study* study, QWidget* parent = nullptr);

    ReservoirListModel* table_model() const { return _table_model; }
    ReservoirNodeDelegate* node_delegate() const { return _node_delegate; }
    GraphWidget* graph_widget() const { return _graph_widget; }

    void add();
    void delete_();
    // Opens the editor of each selected reservoir, or brings the open one
    // to the front.
    void edit();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;

private:
    void changed();

    ReservoirNodeDelegate* _node_delegate;
    ReservoirListModel* _table_model;
    GraphWidget* _graph_widget;
};
