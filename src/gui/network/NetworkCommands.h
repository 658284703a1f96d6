#pragma once

#include "core/model/river/River.h"

#include <QUndoCommand>
#include <QVector>
#include <utility>

namespace network {

// The network editor's changes. Each keeps the very nodes and reaches it
// changes, and an undone removal puts them back at their former places: the
// solver numbers the reaches by their place, and a save after undo must
// write what was there before.

class AddNodeCommand : public QUndoCommand {
public:
    AddNodeCommand(River* graph, RiverNodePtr node);
    void redo() override;
    void undo() override;

private:
    River* _graph;
    RiverNodePtr _node;
};

class DelNodeCommand : public QUndoCommand {
public:
    DelNodeCommand(River* graph, RiverNodePtr node);
    void redo() override;
    void undo() override;

private:
    River* _graph;
    RiverNodePtr _node;
    int _node_index = -1;
    // The reaches that start or end at the node, with their places, in
    // ascending order of place.
    QVector<std::pair<int, RiverReachPtr>> _edges;
};

class SetNodePosCommand : public QUndoCommand {
public:
    SetNodePosCommand(NodePtr node, Point new_pos, Point old_pos);
    void redo() override;
    void undo() override;

private:
    NodePtr _node;
    Point _new;
    Point _old;
};

class AddEdgeCommand : public QUndoCommand {
public:
    AddEdgeCommand(River* graph, RiverReachPtr edge);
    // The graph refuses a twin of an existing reach: the command then
    // changes nothing.
    void redo() override;
    void undo() override;

private:
    River* _graph;
    RiverReachPtr _edge;
    bool _added = false;
};

class DelEdgeCommand : public QUndoCommand {
public:
    DelEdgeCommand(River* graph, RiverReachPtr edge);
    void redo() override;
    void undo() override;

private:
    River* _graph;
    RiverReachPtr _edge;
    int _index = -1;
};

// One end of a reach ("node1" or "node2") moved to another node.
class SetNodeCommand : public QUndoCommand {
public:
    SetNodeCommand(RiverReachPtr edge, const QString& end, NodePtr node);
    void redo() override;
    void undo() override;

private:
    void set(const NodePtr& node);

    RiverReachPtr _edge;
    bool _source;
    NodePtr _new;
    NodePtr _old;
};

class EnableEdgeCommand : public QUndoCommand {
public:
    EnableEdgeCommand(RiverReachPtr edge, bool enable);
    void redo() override;
    void undo() override;

private:
    RiverReachPtr _edge;
    bool _new;
    bool _old;
};

class ReverseEdgeCommand : public QUndoCommand {
public:
    explicit ReverseEdgeCommand(RiverReachPtr edge);
    // The same swap undoes itself.
    void redo() override { _edge->reverse(); }
    void undo() override { _edge->reverse(); }

private:
    RiverReachPtr _edge;
};

}
