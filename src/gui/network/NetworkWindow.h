#pragma once

#include "core/model/river/River.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

class EdgeTableModel;
class GraphWidget;
class NodeTableModel;
class QTableView;
class ReservoirList;

class NetworkTranslate : public MainTranslate {
public:
    NetworkTranslate();
};

// Where the river network is drawn: nodes and reaches on a canvas and in two
// tables, every change on one undo stack. Clicking a reach makes it the
// study's current reach.
class NetworkWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Network";
    static constexpr const char* _tavelo_name = "River network";
    static QVector<FormObject> form_objects();

    explicit NetworkWindow(Study* study, QWidget* parent = nullptr);

    GraphWidget* graph_widget() const { return _graph_widget; }
    NodeTableModel* nodes_model() const { return _nodes_model; }
    EdgeTableModel* reachs_model() const { return _reachs_model; }

    // Refreshes both tables and the canvas and tells the other windows.
    void _update() override;

    // The node's reservoir, from the canvas's menu.
    void add_node_reservoir(const RiverNodePtr& node);
    void del_node_reservoir(const RiverNodePtr& node);
    void edit_node_reservoir(const RiverNodePtr& node);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setup_tools();
    void delete_selected_rows(QTableView* view);

    River* _graph;
    std::shared_ptr<ReservoirList> _reservoir;
    GraphWidget* _graph_widget;
    NodeTableModel* _nodes_model;
    EdgeTableModel* _reachs_model;
};
