#pragma once

#include "core/model/river/River.h"
#include "gui/framework/TaveloTranslate.h"

#include <QColor>
#include <QGraphicsView>
#include <QHash>
#include <QMenu>
#include <QPointF>
#include <QVector>
#include <memory>

class EdgeItem;
class EdgeText;
class NewEdgeLine;
class NodeItem;
class NodeText;
class QUndoStack;

// The drawing of the river network. With the tools it adds and deletes
// nodes and reaches and drags nodes, every change through the undo stack;
// read-only, it only shows the network.
class GraphWidget : public QGraphicsView {
    Q_OBJECT
public:
    static constexpr double scene_size = 2000.0;
    static constexpr double min_scale = 0.05;
    static constexpr double max_scale = 1.5;

    GraphWidget(River* graph, QWidget* parent = nullptr, QUndoStack* undo = nullptr,
        std::shared_ptr<const TaveloTranslate> trad = nullptr, bool only_display = false);

    River* graph() const { return _graph; }
    bool only_display() const { return _only_display; }

    // "move", "add" or "del".
    QString state() const { return _state; }
    void set_state(const QString& state);

    void add_node(const QPointF& pos);
    void del_node(NodeItem* item);
    void add_edge(NodeItem* src, NodeItem* dest);
    void del_edge(EdgeItem* item);
    void enable_edge(EdgeItem* item, bool enabled);
    void reverse_edge(EdgeItem* item);
    void rename_nodes();
    // Rebuilds every item from the model; the chosen start of a new reach
    // is kept when its node is still there.
    void display_update();
    void set_current_edge(EdgeItem* item);
    void reset_selection();
    // Scales the view, unless a scene unit would leave the zoom limits.
    bool scale_view(double factor);
    // Shows the nodes (within the scene) as large as the zoom limits allow.
    void fit_network();
    double view_scale() const;

    // The right-click menu at a scene position; null where none is offered.
    // The caller owns it.
    QMenu* context_menu(const QPointF& pos);

    const QVector<NodeItem*>& node_items() const { return _node_items; }
    const QVector<EdgeItem*>& edge_items() const { return _edge_items; }
    NodeText* text_of(NodeItem* item) const { return _texts.value(item); }
    EdgeText* text_of(EdgeItem* item) const { return _edge_texts.value(item); }
    EdgeItem* current_edge() const { return _current_edge; }
    NodeItem* new_edge_src() const { return _selected_new_edge_src_node; }
    NewEdgeLine* tmp_line() const { return _tmp_line; }
    QGraphicsItem* hover_item() const { return _selected_item; }
    NodeItem* node_item(const NodePtr& node) const;
    EdgeItem* edge_item(const RiverReachPtr& edge) const;

    // The item's colour by the first rule that applies.
    QColor node_colour(const NodeItem* item) const;
    QColor edge_colour(const EdgeItem* item) const;
    // A dragged node moves its model position, its label and its reaches.
    void node_moved(NodeItem* item);

signals:
    void changeNode();
    void changeEdge();
    // The study's current reach is another one; nothing in the model changed.
    void currentEdgeChanged();
    void addNodeReservoir(const RiverNodePtr& node);
    void delNodeReservoir(const RiverNodePtr& node);
    void editNodeReservoir(const RiverNodePtr& node);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void create_items();
    // Each name of a node goes where its reaches leave room.
    void place_node_text(NodeItem* item);
    void clear_items();
    // The topmost node or reach item at a scene position.
    QGraphicsItem* graph_item_at(const QPointF& pos) const;
    QGraphicsItem* first_item_at(const QPointF& pos) const;
    void set_hover(QGraphicsItem* item);
    void forget_new_edge_src();
    void remove_tmp_line();
    QString text(const char* key) const;

    River* _graph;
    QUndoStack* _undo;
    std::shared_ptr<const TaveloTranslate> _trad;
    bool _only_display;
    QString _state = QStringLiteral("move");

    QGraphicsItem* _selected_item = nullptr;
    NodeItem* _selected_new_edge_src_node = nullptr;
    NewEdgeLine* _tmp_line = nullptr;
    EdgeItem* _current_edge = nullptr;
    NodeItem* _current_moved_node = nullptr;
    Point _moved_node_start;
    QPoint _last_pointer;
    bool _button_held = false;
    bool _fitted = false;

    QVector<NodeItem*> _node_items;
    QVector<EdgeItem*> _edge_items;
    QHash<NodeItem*, NodeText*> _texts;
    QHash<EdgeItem*, EdgeText*> _edge_texts;
    QHash<const Node*, NodeItem*> _item_of_node;
    QHash<NodeItem*, QVector<EdgeItem*>> _edges_of_node;
    // The node kinds, worked out once per rebuild: painting asks often.
    struct NodeKind {
        bool enabled, upstream, downstream;
    };
    QHash<const NodeItem*, NodeKind> _kinds;
};
