/*
 * Shows a river network in a zoomable scene and turns mouse, key and menu input into changes of
 * it. The state, "move", "add" or "del", decides what a press does; edits go through commands on
 * the undo stack and are followed by signals, while a drag writes to the node at once and becomes
 * a command on release. The edits do not rebuild the scene themselves: display_update throws away
 * all items and makes them anew from the river. Item pointers therefore hold only until the next
 * rebuild, and whatever must outlast one is kept as a river node or reach.
 */
#include "gui/network/GraphWidget.h"

#include "core/model/reservoir/ReservoirList.h"
#include "core/tools/Logger.h"
#include "gui/network/GraphItems.h"
#include "gui/network/NetworkCommands.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainterPath>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>
#include <cmath>

using namespace network;

GraphWidget::GraphWidget(
    River* graph, QWidget* parent, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad, bool only_display)
    : QGraphicsView(parent)
    , _graph(graph)
    , _undo(undo)
    , _trad(std::move(trad))
    // Changes need an undo stack to go on.
    , _only_display(only_display || !undo)
{
    auto* scene = new QGraphicsScene(this);
    // No index to keep up to date while nodes are dragged; look-ups go through the items instead.
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    scene->setSceneRect(0, 0, scene_size, scene_size);
    setScene(scene);
    setCacheMode(CacheBackground);
    setViewportUpdateMode(BoundingRectViewportUpdate);
    setRenderHint(QPainter::Antialiasing);
    setTransformationAnchor(AnchorUnderMouse);
    setResizeAnchor(AnchorViewCenter);
    // Hover and the rubber band need move events with no button held.
    setMouseTracking(true);
    setMinimumSize(400, 400);
    if (_only_display) {
        // A small picture beside a table: all of it shows, nothing to scroll.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    create_items();
}

void GraphWidget::set_state(const QString& state)
{
    _state = state;
    forget_new_edge_src();
    // create_items works out the same flag, so that a rebuild keeps the nodes movable or fixed.
    const bool movable = _state == QLatin1String("move") && !_only_display;
    for (NodeItem* item : qAsConst(_node_items))
        item->setFlag(QGraphicsItem::ItemIsMovable, movable);
}

QString GraphWidget::text(const char* key) const
{
    if (_trad)
        if (auto value = (*_trad)[QString::fromLatin1(key)])
            return *value;
    return QString::fromLatin1(key);
}

// Building the scene

void GraphWidget::create_items()
{
    // Nodes come first, because a reach needs the items of both its ends; the node names are
    // placed last, once _edges_of_node is filled and shows which sides are taken.
    const bool movable = _state == QLatin1String("move") && !_only_display;
    for (const RiverNodePtr& node : _graph->nodes()) {
        auto* item = new NodeItem(node, this);
        item->setFlag(QGraphicsItem::ItemIsMovable, movable);
        // Worked out once per rebuild, since node_colour needs it at each paint; a change in the
        // river shows in these colours only after display_update.
        _kinds.insert(item,
            { _graph->is_enable_node(*node), _graph->is_upstream_node(*node), _graph->is_downstream_node(*node) });
        scene()->addItem(item);
        auto* label = new NodeText(item);
        // A drawing beside a table is small: its names keep the size of text.
        if (_only_display)
            label->keep_text_size();
        scene()->addItem(label);
        _node_items << item;
        _texts.insert(item, label);
        // The first node of a name wins, as the model's look-up by name does.
        _item_of_node.insert(node.get(), item);
    }
    const RiverReachPtr current = _graph->current_reach();
    for (const RiverReachPtr& edge : _graph->edges()) {
        NodeItem* src = _item_of_node.value(edge->node1().get());
        NodeItem* dest = _item_of_node.value(edge->node2().get());
        if (!src || !dest) {
            logger::warning(QStringLiteral("Reach '%1' has a node outside the network: not drawn").arg(edge->name()));
            continue;
        }
        auto* item = new EdgeItem(edge, src, dest, this);
        scene()->addItem(item);
        _edge_items << item;
        _edges_of_node[src] << item;
        // A reach from a node to itself is listed once, so that it is not handled twice.
        if (dest != src)
            _edges_of_node[dest] << item;
        if (edge == current)
            _current_edge = item;
        auto* name = new EdgeText(item);
        if (_only_display)
            name->keep_text_size();
        scene()->addItem(name);
        _edge_texts.insert(item, name);
    }
    for (NodeItem* item : qAsConst(_node_items))
        place_node_text(item);
}

void GraphWidget::place_node_text(NodeItem* item)
{
    QVector<QPointF> directions;
    for (EdgeItem* edge : _edges_of_node.value(item)) {
        NodeItem* other = edge->src() == item ? edge->dest() : edge->src();
        const QLineF line(item->pos(), other->pos());
        // Ends on the same spot give no direction and would divide by zero.
        if (line.length() > 0)
            directions << (line.p2() - line.p1()) / line.length();
    }
    NodeText* label = _texts.value(item);
    if (!label)
        return;
    const QPointF free = NodeText::free_side(directions);
    // These names keep their size in pixels, so a plate measured in scene units would not tell
    // whether they cross a reach.
    if (_only_display) {
        label->set_side(free);
        return;
    }
    // The free side first, then the others nearest it: the first whose
    // plate, kept within the scene as the label keeps it, is clear of the
    // node's reaches.
    const QRectF room = sceneRect();
    const double start = std::atan2(free.y(), free.x());
    for (int step = 0; step < 16; ++step) {
        // The integer division gives 0, 1, 1, 2, 2 and so on, so the turns run 0, +22.5, -22.5,
        // +45, -45 degrees up to +180 at step 15: sixteen different sides, nearest first.
        const double turn = (step + 1) / 2 * (M_PI / 8) * (step % 2 ? 1 : -1);
        const QPointF side(std::cos(start + turn), std::sin(start + turn));
        QRectF plate = label->plate_on(side);
        plate.translate(std::max(0.0, room.left() - plate.left()) - std::max(0.0, plate.right() - room.right()),
            std::max(0.0, room.top() - plate.top()) - std::max(0.0, plate.bottom() - room.bottom()));
        bool clear = true;
        for (EdgeItem* edge : _edges_of_node.value(item)) {
            // Taken from the nodes' positions, not the reach's stored line, which is still the old
            // one when node_moved calls this before adjust.
            QPainterPath line(edge->src()->pos());
            line.lineTo(edge->dest()->pos());
            clear = clear && !line.intersects(plate);
        }
        if (clear) {
            label->set_side(side);
            return;
        }
    }
    label->set_side(free);
}

void GraphWidget::clear_items()
{
    // scene()->clear() deletes the items, so every pointer to them is dropped first.
    _selected_item = nullptr;
    _selected_new_edge_src_node = nullptr;
    _tmp_line = nullptr;
    _current_edge = nullptr;
    _current_moved_node = nullptr;
    _node_items.clear();
    _edge_items.clear();
    _texts.clear();
    _edge_texts.clear();
    _item_of_node.clear();
    _edges_of_node.clear();
    _kinds.clear();
    scene()->clear();
}

void GraphWidget::display_update()
{
    // The start of a reach being drawn is remembered as a river node, because its item is about to
    // be deleted. If the node is no longer drawn, the look-up gives null and the start is
    // forgotten; the rubber band comes back with the next mouse move.
    const RiverNodePtr src = _selected_new_edge_src_node ? _selected_new_edge_src_node->node() : nullptr;
    clear_items();
    create_items();
    if (src)
        _selected_new_edge_src_node = node_item(src);
    viewport()->update();
}

NodeItem* GraphWidget::node_item(const NodePtr& node) const { return _item_of_node.value(node.get()); }

EdgeItem* GraphWidget::edge_item(const RiverReachPtr& edge) const
{
    for (EdgeItem* item : _edge_items)
        if (item->edge() == edge)
            return item;
    return nullptr;
}

void GraphWidget::rename_nodes()
{
    for (NodeItem* item : qAsConst(_node_items))
        _texts.value(item)->set_text(item->node()->name());
}

// Colours

QColor GraphWidget::node_colour(const NodeItem* item) const
{
    // The order is the priority: the chosen start and the hovered item show over the node's kind,
    // and disabled shows over upstream or downstream.
    if (item == _selected_new_edge_src_node)
        return Qt::darkRed;
    if (item == _selected_item)
        return Qt::red;
    const NodeKind kind = _kinds.value(item, { true, false, false });
    if (!kind.enabled)
        return Qt::darkGray;
    if (kind.upstream)
        return Qt::yellow;
    if (kind.downstream)
        return Qt::green;
    return Qt::darkBlue;
}

QColor GraphWidget::edge_colour(const EdgeItem* item) const
{
    if (item == _selected_item)
        return Qt::red;
    if (item == _current_edge)
        return Qt::blue;
    if (!item->edge()->is_enable())
        return Qt::darkGray;
    return Qt::black;
}

void GraphWidget::drawBackground(QPainter* painter, const QRectF&)
{
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::lightGray);
    painter->drawRect(sceneRect());
}

// Changes

void GraphWidget::add_node(const QPointF& pos)
{
    if (_only_display)
        return;
    RiverNodePtr node = _graph->create_node(pos.x(), pos.y());
    // Pushing runs the command at once, so the signal below goes out after the change.
    _undo->push(new AddNodeCommand(_graph, node));
    forget_new_edge_src();
    emit changeNode();
}

void GraphWidget::del_node(NodeItem* item)
{
    if (_only_display || !item)
        return;
    _undo->push(new DelNodeCommand(_graph, item->node()));
    emit changeNode();
    emit changeEdge();
}

void GraphWidget::add_edge(NodeItem* src, NodeItem* dest)
{
    // A second press on the start node ends here and leaves it chosen.
    if (_only_display || !src || !dest || src == dest)
        return;
    RiverReachPtr edge = _graph->create_edge(src->node(), dest->node());
    _undo->push(new AddEdgeCommand(_graph, edge));
    remove_tmp_line();
    _selected_item = nullptr;
    // Cleared before the signal, so that a display_update in answer to it does not bring the start
    // back.
    _selected_new_edge_src_node = nullptr;
    emit changeEdge();
}

void GraphWidget::del_edge(EdgeItem* item)
{
    if (_only_display || !item)
        return;
    _undo->push(new DelEdgeCommand(_graph, item->edge()));
    emit changeNode();
    emit changeEdge();
}

void GraphWidget::enable_edge(EdgeItem* item, bool enabled)
{
    if (_only_display || !item)
        return;
    // The argument is the state the menu found, and the command is given its opposite.
    _undo->push(new EnableEdgeCommand(item->edge(), !enabled));
    emit changeNode();
    emit changeEdge();
}

void GraphWidget::reverse_edge(EdgeItem* item)
{
    if (_only_display || !item)
        return;
    _undo->push(new ReverseEdgeCommand(item->edge()));
    emit changeEdge();
}

void GraphWidget::set_current_edge(EdgeItem* item)
{
    // Choosing a reach is no undo step. A null item clears the choice, and the signal goes out
    // only when the item differs from the former one.
    EdgeItem* former = _current_edge;
    _current_edge = item;
    _graph->set_current_reach(item ? item->edge() : nullptr);
    if (former)
        former->update();
    if (item)
        item->update();
    if (item != former)
        emit currentEdgeChanged();
}

void GraphWidget::node_moved(NodeItem* item)
{
    // Runs at each step of a drag, without a command. The neighbours' names are placed again too,
    // since the directions of their reaches have changed.
    item->node()->setPos(item->x(), item->y());
    place_node_text(item);
    for (EdgeItem* edge : _edges_of_node.value(item)) {
        edge->adjust();
        if (EdgeText* name = _edge_texts.value(edge))
            name->follow_edge();
        place_node_text(edge->src() == item ? edge->dest() : edge->src());
    }
}

// The selection state of the tools

void GraphWidget::remove_tmp_line()
{
    if (!_tmp_line)
        return;
    // removeItem hands the line back to the caller, hence the delete.
    scene()->removeItem(_tmp_line);
    delete _tmp_line;
    _tmp_line = nullptr;
}

void GraphWidget::forget_new_edge_src()
{
    NodeItem* former = _selected_new_edge_src_node;
    _selected_new_edge_src_node = nullptr;
    remove_tmp_line();
    if (former)
        former->update();
}

void GraphWidget::reset_selection() { forget_new_edge_src(); }

void GraphWidget::set_hover(QGraphicsItem* item)
{
    // Mouse moves within one item end here and cost no repaint.
    if (item == _selected_item)
        return;
    QGraphicsItem* former = _selected_item;
    _selected_item = item;
    if (former)
        former->update();
    if (item)
        item->update();
}

QGraphicsItem* GraphWidget::graph_item_at(const QPointF& pos) const
{
    // The scene lists the topmost item first, so a disc wins over the reaches that end under it.
    // Node names and the rubber band are passed over.
    for (QGraphicsItem* item : scene()->items(pos)) {
        if (dynamic_cast<NodeItem*>(item) || dynamic_cast<EdgeItem*>(item))
            return item;
        // A reach's name stands for its reach.
        if (auto* name = dynamic_cast<EdgeText*>(item))
            return name->edge();
    }
    return nullptr;
}

QGraphicsItem* GraphWidget::first_item_at(const QPointF& pos) const
{
    // Unlike graph_item_at this also returns node names, so that context_menu offers no new node
    // on top of one.
    for (QGraphicsItem* item : scene()->items(pos))
        if (item != _tmp_line) {
            if (auto* name = dynamic_cast<EdgeText*>(item))
                return name->edge();
            return item;
        }
    return nullptr;
}

// Mouse, keys and wheel

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::RightButton || _only_display) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    const QPointF pos = mapToScene(event->pos());
    _last_pointer = event->pos();
    _button_held = true;
    QGraphicsItem* item = graph_item_at(pos);
    auto* node = dynamic_cast<NodeItem*>(item);
    if (_state == QLatin1String("move")) {
        forget_new_edge_src();
        if (auto* edge = dynamic_cast<EdgeItem*>(item))
            set_current_edge(edge);
        else if (node) {
            _current_moved_node = node;
            // Kept for the undo step, because the drag overwrites the node's position as it goes.
            _moved_node_start = node->node()->pos;
        }
    } else if (_state == QLatin1String("add")) {
        // A press on empty ground adds a node, the first press on a node chooses the start, and a
        // press on another node makes the reach.
        if (!node)
            add_node(pos);
        else if (!_selected_new_edge_src_node) {
            _selected_new_edge_src_node = node;
            node->update();
        } else
            add_edge(_selected_new_edge_src_node, node);
    } else if (_state == QLatin1String("del")) {
        forget_new_edge_src();
        if (node)
            del_node(node);
        else if (auto* edge = dynamic_cast<EdgeItem*>(item))
            del_edge(edge);
    }
    viewport()->update();
    // The base class starts the drag of a movable node.
    QGraphicsView::mousePressEvent(event);
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = mapToScene(event->pos());
    QGraphicsItem* item = graph_item_at(pos);
    // While a button is held, empty ground does not clear the hover: a node that lags behind the
    // pointer stays selected, and the view does not start to scroll below.
    if (item || !_button_held)
        set_hover(item);
    if (_selected_new_edge_src_node) {
        const QLineF line(_selected_new_edge_src_node->pos(), pos);
        if (!_tmp_line) {
            _tmp_line = new NewEdgeLine(line);
            scene()->addItem(_tmp_line);
        } else
            _tmp_line->setLine(line);
    }
    if (_state == QLatin1String("move") && !_only_display) {
        if (!_selected_item && (event->buttons() & Qt::LeftButton)) {
            // The scroll bars go against the pointer, so the drawing follows it: 10 pixels to the
            // right lower the horizontal value by 10.
            const QPoint delta = event->pos() - _last_pointer;
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - delta.x());
            verticalScrollBar()->setValue(verticalScrollBar()->value() - delta.y());
        }
        _last_pointer = event->pos();
        // The items repaint what they change: a full repaint at each step
        // would cost a big network its fluid drag.
        QGraphicsView::mouseMoveEvent(event);
    }
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QGraphicsView::mouseReleaseEvent(event);
    _button_held = false;
    NodeItem* moved = _current_moved_node;
    _current_moved_node = nullptr;
    if (_only_display || _state != QLatin1String("move") || !moved)
        return;
    // The node's own positions, not the pointer's: a node grabbed off its
    // centre must come back exactly where it was.
    const Point now = moved->node()->pos;
    // A click without a move leaves no undo step.
    if (now.x == _moved_node_start.x && now.y == _moved_node_start.y)
        return;
    _undo->push(new SetNodePosCommand(moved->node(), now, _moved_node_start));
    emit changeNode();
}

QMenu* GraphWidget::context_menu(const QPointF& pos)
{
    if (_only_display)
        return nullptr;
    QGraphicsItem* item = first_item_at(pos);
    // The caller owns the menu. The result is null where there is nothing to offer, as on a node's
    // name.
    auto* menu = new QMenu(this);
    if (!item) {
        menu->addAction(text("menu_add_node"), this, [this, pos] { add_node(pos); });
        return menu;
    }
    if (auto* node_item = dynamic_cast<NodeItem*>(item)) {
        // The actions hold the river node and look up its item only when triggered, as a rebuild
        // may have replaced it; the edit methods ignore a null item.
        const RiverNodePtr node = node_item->node();
        menu->addAction(text("menu_del_node"), this, [this, node] { del_node(this->node_item(node)); });
        if (_graph->is_internal_node(*node)) {
            if (_graph->reservoir()->get_assoc_to_node(node)) {
                menu->addAction(text("menu_edit_res_node"), this, [this, node] { emit editNodeReservoir(node); });
                menu->addAction(text("menu_del_res_node"), this, [this, node] { emit delNodeReservoir(node); });
            } else
                menu->addAction(text("menu_add_res_node"), this, [this, node] { emit addNodeReservoir(node); });
        }
        return menu;
    }
    if (auto* edge_item = dynamic_cast<EdgeItem*>(item)) {
        const RiverReachPtr edge = edge_item->edge();
        menu->addAction(text("menu_rev_edge"), this, [this, edge] { reverse_edge(this->edge_item(edge)); });
        menu->addAction(text("menu_del_edge"), this, [this, edge] { del_edge(this->edge_item(edge)); });
        const bool enabled = edge->is_enable();
        menu->addAction(text(enabled ? "menu_dis_edge" : "menu_ena_edge"), this,
            [this, edge, enabled] { enable_edge(this->edge_item(edge), enabled); });
        return menu;
    }
    delete menu;
    return nullptr;
}

void GraphWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // exec returns once the menu is closed, and only then is it deleted.
    std::unique_ptr<QMenu> menu(context_menu(mapToScene(event->pos())));
    if (menu)
        menu->exec(event->globalPos());
}

void GraphWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
        scale_view(1.2);
        break;
    case Qt::Key_Minus:
        scale_view(1 / 1.2);
        break;
    case Qt::Key_Escape:
        reset_selection();
        break;
    default:
        QGraphicsView::keyPressEvent(event);
    }
}

// A common wheel notch of 120 scales by 2 to the power -0.5, about 0.71, so two notches forward
// halve the drawing and two back double it.
void GraphWidget::wheelEvent(QWheelEvent* event) { scale_view(std::pow(2.0, -event->angleDelta().y() / 240.0)); }

double GraphWidget::view_scale() const { return transform().mapRect(QRectF(0, 0, 1, 1)).width(); }

bool GraphWidget::scale_view(double factor)
{
    const double scale = view_scale() * factor;
    // A step past the limits is refused whole, not cut short; written this way the test also
    // refuses a NaN.
    if (!(scale >= min_scale && scale <= max_scale))
        return false;
    QGraphicsView::scale(factor, factor);
    return true;
}

void GraphWidget::fit_network()
{
    // Pixels beside and above the nodes for names of the size of text.
    constexpr double name_room = 30;
    QRectF nodes;
    for (NodeItem* item : qAsConst(_node_items)) {
        // The margin gives even a single node an area, so the divisions below have a width and a
        // height.
        nodes |= QRectF(item->pos(), QSizeF(0, 0)).adjusted(-60, -60, 60, 60);
        // Names that scale with the drawing must show whole.
        if (!_only_display)
            nodes |= _texts.value(item)->sceneBoundingRect();
    }
    if (!_only_display)
        for (EdgeText* name : qAsConst(_edge_texts))
            nodes |= name->sceneBoundingRect();
    nodes &= sceneRect();
    // Without nodes, or with all of them outside the scene, the whole scene is shown.
    if (nodes.isEmpty())
        nodes = sceneRect();
    // A few pixels spare: a name at the very edge would lose its frame.
    QRectF room = QRectF(viewport()->rect()).adjusted(4, 4, -4, -4);
    // Names that keep their size need room round the nodes at any scale.
    if (_only_display)
        room.adjust(0, 0, -2 * name_room, -name_room);
    // The smaller ratio lets both directions fit: 800 by 400 units in 392 by 392 pixels give 0.49,
    // not 0.98, if the limits allow it.
    const double scale = std::clamp(std::min(room.width() / nodes.width(), room.height() / nodes.height()),
        min_scale, max_scale);
    // Replaces the earlier zoom instead of multiplying it.
    setTransform(QTransform::fromScale(scale, scale));
    centerOn(nodes.center());
}

void GraphWidget::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    // Fitted at the first show only, so that hiding and showing the view again keeps the user's
    // zoom.
    if (!_fitted) {
        _fitted = true;
        fit_network();
    }
}
