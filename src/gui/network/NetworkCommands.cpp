/*
 * Undoable edits to the nodes and reaches of a river graph. Pushing a command on a QUndoStack runs
 * its redo(), so redo() makes the change the first time as well as after an undo. Removals note
 * the place of what they take out in redo(), just before it goes, and undo() depends on that note.
 * Commands that change a value hold the old and the new one from construction.
 */
#include "gui/network/NetworkCommands.h"

namespace network {

AddNodeCommand::AddNodeCommand(River* graph, RiverNodePtr node)
    : _graph(graph)
    , _node(std::move(node))
{
}

void AddNodeCommand::redo() { _graph->insert_node(_node); }

void AddNodeCommand::undo() { _graph->erase_node(_node); }

DelNodeCommand::DelNodeCommand(River* graph, RiverNodePtr node)
    : _graph(graph)
    , _node(std::move(node))
{
}

void DelNodeCommand::redo()
{
    // Places are read while the graph is still whole; after the first removal they would have
    // shifted.
    _node_index = _graph->node_index(_node);
    _edges.clear();
    const auto& edges = _graph->edges();
    for (int i = 0; i < int(edges.size()); ++i)
        if (edges[size_t(i)]->node1() == _node || edges[size_t(i)]->node2() == _node)
            _edges << std::make_pair(i, edges[size_t(i)]);
    for (const auto& [index, edge] : _edges)
        _graph->erase_edge(edge);
    _graph->erase_node(_node);
}

void DelNodeCommand::undo()
{
    if (_node_index < 0)
        return;
    _graph->insert_node_at(_node_index, _node);
    // Ascending order makes each saved index fit again: A B C D E without B (1) and D (3) is A C
    // E, then A B C E, then A B C D E.
    for (const auto& [index, edge] : _edges)
        _graph->insert_edge_at(index, edge);
}

SetNodePosCommand::SetNodePosCommand(NodePtr node, Point new_pos, Point old_pos)
    : _node(std::move(node))
    , _new(new_pos)
    , _old(old_pos)
{
}

void SetNodePosCommand::redo() { _node->setPos(_new.x, _new.y); }

void SetNodePosCommand::undo() { _node->setPos(_old.x, _old.y); }

AddEdgeCommand::AddEdgeCommand(River* graph, RiverReachPtr edge)
    : _graph(graph)
    , _edge(std::move(edge))
{
}

void AddEdgeCommand::redo() { _added = _graph->insert_edge(_edge) != nullptr; }

void AddEdgeCommand::undo()
{
    if (_added)
        _graph->erase_edge(_edge);
}

DelEdgeCommand::DelEdgeCommand(River* graph, RiverReachPtr edge)
    : _graph(graph)
    , _edge(std::move(edge))
{
}

void DelEdgeCommand::redo()
{
    _index = _graph->edge_index(_edge);
    _graph->erase_edge(_edge);
}

void DelEdgeCommand::undo()
{
    if (_index >= 0)
        _graph->insert_edge_at(_index, _edge);
}

// Any end other than "node1" counts as the second node. _source is declared before _old, so it is
// set when the old node is picked.
SetNodeCommand::SetNodeCommand(RiverReachPtr edge, const QString& end, NodePtr node)
    : _edge(std::move(edge))
    , _source(end == QLatin1String("node1"))
    , _new(std::move(node))
    , _old(_source ? _edge->node1() : _edge->node2())
{
}

void SetNodeCommand::redo() { set(_new); }

void SetNodeCommand::undo() { set(_old); }

void SetNodeCommand::set(const NodePtr& node)
{
    if (_source)
        _edge->set_node1(node);
    else
        _edge->set_node2(node);
}

EnableEdgeCommand::EnableEdgeCommand(RiverReachPtr edge, bool enable)
    : _edge(std::move(edge))
    , _new(enable)
    , _old(_edge->is_enable())
{
}

void EnableEdgeCommand::redo() { _edge->enable(_new); }

void EnableEdgeCommand::undo() { _edge->enable(_old); }

ReverseEdgeCommand::ReverseEdgeCommand(RiverReachPtr edge)
    : _edge(std::move(edge))
{
}

}
