/*
 * Reads table cells straight from the river graph and turns each cell edit into one undoable
 * command. setData() passes the row, column key and value to the subclass's make_set_command(),
 * which answers with a command, with null when nothing would change, or with an exception when the
 * edit is refused. Only the undo stack then alters the graph, so a refused edit leaves it
 * untouched. The models hold no rows of their own, so update() has to follow changes made to the
 * graph elsewhere.
 */
#include "gui/network/NetworkTableModels.h"

#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"
#include "gui/framework/Refusal.h"
#include "gui/framework/table/Commands.h"
#include "gui/network/NetworkCommands.h"

#include <QCoreApplication>
#include <QTableView>
#include <QUndoStack>

using namespace network;

namespace {

const QString name_key = QStringLiteral("name");

}

NetworkTableModel::NetworkTableModel(River* graph, QTableView* view, const OrderedTexts& headers,
    QStringList editable, QMap<QString, QAbstractItemDelegate*> delegates, QUndoStack* undo)
    : TaveloTableModel(view, headers, std::move(editable), std::move(delegates), nullptr, undo)
    , _graph(graph)
{
}

bool NetworkTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An index can outlive its row when the graph shrinks before the views are reset, hence the
    // check against the current row count.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    try {
        if (auto command = make_set_command(index.row(), column_key(index.column()), value)) {
            // The stack takes ownership and runs redo() inside push(), so the graph already holds
            // the new value when edited() goes out.
            _undo->push(command.release());
            emit edited();
        }
        clear_refusal(_table_view);
    } catch (const std::exception& error) {
        show_refused_edit(_table_view, error);
        logger::debug(current_stack_trace());
    }
    // Sent after a refusal too, so that the view reads the cell again and shows what the graph
    // really holds.
    emit dataChanged(index, index);
    return true;
}

void NetworkTableModel::update()
{
    // Nothing happens between the two calls because the graph has already changed; the reset alone
    // makes the views ask for rows and cells anew.
    beginResetModel();
    endResetModel();
}

NodeTableModel::NodeTableModel(River* graph, QTableView* view, const OrderedTexts& headers, QUndoStack* undo)
    : NetworkTableModel(graph, view, headers, { name_key }, {}, undo)
{
}

int NodeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _graph->nodes_counts();
}

QString NodeTableModel::node_type(const River& graph, const Node& node)
{
    if (!graph.is_enable_node(node))
        return QCoreApplication::translate("Network", "disable");
    if (graph.is_upstream_node(node))
        return QCoreApplication::translate("Network", "upstream");
    if (graph.is_downstream_node(node))
        return QCoreApplication::translate("Network", "downstream");
    return QCoreApplication::translate("Network", "internal");
}

QVariant NodeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return QVariant();
    const RiverNodePtr& node = _graph->nodes()[size_t(index.row())];
    if (column_key(index.column()) == QLatin1String("type"))
        return node_type(*_graph, *node);
    return node->name();
}

std::unique_ptr<QUndoCommand> NodeTableModel::make_set_command(int row, const QString& key, const QVariant& value)
{
    const RiverNodePtr node = _graph->nodes()[size_t(row)];
    if (key != name_key || value.toString() == node->name())
        return nullptr;
    // The functions capture the node, not its row, so undo still reaches the right node after rows
    // have shifted.
    return SetCommand<QVariant>::make([node] { return node->get(name_key); },
        [node](const QVariant& v) { node->set(name_key, v); }, value.toString());
}

EdgeTableModel::EdgeTableModel(River* graph, QTableView* view, const OrderedTexts& headers, QUndoStack* undo)
    : NetworkTableModel(graph, view, headers, headers.keys(),
        { { QStringLiteral("node1"), new NodeComboBoxDelegate(graph, view) },
            { QStringLiteral("node2"), new NodeComboBoxDelegate(graph, view) } },
        undo)
{
}

int EdgeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : _graph->edges_counts();
}

QVariant EdgeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return QVariant();
    return _graph->edges()[size_t(index.row())]->get(column_key(index.column()));
}

std::unique_ptr<QUndoCommand> EdgeTableModel::make_set_command(int row, const QString& key, const QVariant& value)
{
    const RiverReachPtr edge = _graph->edges()[size_t(row)];
    if (key == name_key) {
        // The name already shown changes nothing: a reach named after its
        // nodes keeps following them.
        if (value.toString() == edge->name())
            return nullptr;
        // Undo must bring back the stored name, not the displayed one, or a reach named after its
        // nodes would be left with a fixed name.
        return SetCommand<QVariant>::make([edge] { return QVariant(edge->stored_name()); },
            [edge](const QVariant& v) { edge->set(name_key, v); }, value.toString());
    }
    const RiverNodePtr node = _graph->node(value.toString());
    if (!node)
        throw std::invalid_argument(QCoreApplication::translate("Network", "the network has no node named “%1”")
                                        .arg(value.toString())
                                        .toStdString());
    // Any key other than the name and "node1" is handled as the end node.
    const bool source = key == QLatin1String("node1");
    if ((source ? edge->node1() : edge->node2()) == node)
        return nullptr;
    // The rules of the drawing hold in the table too.
    const NodePtr other = source ? edge->node2() : edge->node1();
    if (other == node)
        throw std::invalid_argument(
            QCoreApplication::translate("Network", "a reach cannot start and end at one node").toStdString());
    // Builds the pair of ends the reach would have after the edit. Changing node2 of A→B to C
    // gives A→C, which is refused if such a reach exists; C→A does not count, as direction
    // matters. The edited reach cannot match itself, since an unchanged end has already returned
    // null.
    const NodePtr from = source ? NodePtr(node) : other;
    const NodePtr to = source ? other : NodePtr(node);
    for (const RiverReachPtr& e : _graph->edges())
        if (e->node1() == from && e->node2() == to)
            throw std::invalid_argument(
                QCoreApplication::translate("Network", "a reach between these nodes exists already").toStdString());
    return std::make_unique<SetNodeCommand>(edge, key, node);
}

NodeComboBoxDelegate::NodeComboBoxDelegate(River* graph, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _graph(graph)
{
}

// Asked of the graph on each call, so added or renamed nodes appear without rebuilding the
// delegate.
QStringList NodeComboBoxDelegate::choices(const QModelIndex&) const { return _graph->nodes_names(); }
