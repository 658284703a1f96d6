#pragma once

#include "core/model/network/Edge.h"
#include "core/model/network/Node.h"
#include "core/sql/SavedStatus.h"

#include <QStringList>
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

// A directed graph of nodes and edges of the kinds N and E (the river uses
// river nodes and river reaches). N is built as N(id, name, x, y, status),
// E as E(id, name, node1, node2, status).
template <class N, class E> class GraphOf {
public:
    using NodePtr = std::shared_ptr<N>;
    using EdgePtr = std::shared_ptr<E>;

    explicit GraphOf(SavedStatusPtr status)
        : _status(std::move(status))
    {
    }
    virtual ~GraphOf() = default;

    const std::vector<NodePtr>& nodes() const { return _nodes; }
    const std::vector<EdgePtr>& edges() const { return _edges; }
    QStringList nodes_names() const { return names_of(_nodes); }
    QStringList edges_names() const { return names_of(_edges); }
    int nodes_counts() const { return int(_nodes.size()); }
    int edges_counts() const { return int(_edges.size()); }

    std::vector<EdgePtr> enable_edges() const
    {
        std::vector<EdgePtr> result;
        std::copy_if(
            _edges.begin(), _edges.end(), std::back_inserter(result), [](const EdgePtr& e) { return e->is_enable(); });
        return result;
    }
    int enable_edges_counts() const { return int(enable_edges().size()); }
    int enable_nodes_counts() const
    {
        return int(std::count_if(_nodes.begin(), _nodes.end(), [&](const NodePtr& n) { return is_enable_node(*n); }));
    }
    bool is_enable_node(const Node& node) const
    {
        return any_enabled([&](const E& e) { return e.node1().get() == &node || e.node2().get() == &node; });
    }
    bool is_enable_edge(const Edge& edge) const { return edge.is_enable(); }

    bool is_node_exists(const QString& name) const { return node(name) != nullptr; }
    bool is_edge_exists(const QString& name) const { return edge(name) != nullptr; }
    NodePtr node(const QString& name) const { return first_named(_nodes, name); }
    EdgePtr edge(const QString& name) const { return first_named(_edges, name); }

    // A node no enabled edge touches is both upstream and downstream.
    bool is_upstream_node(const Node& node) const
    {
        return !any_enabled([&](const E& e) { return e.node2().get() == &node; });
    }
    bool is_downstream_node(const Node& node) const
    {
        return !any_enabled([&](const E& e) { return e.node1().get() == &node; });
    }
    bool is_internal_node(const Node& node) const { return !is_upstream_node(node) && !is_downstream_node(node); }

    // The position of the reach among the enabled edges, the solver's reach
    // number; a reach that is not enabled has none.
    int get_edge_id(const Edge& reach) const
    {
        int position = 0;
        for (const EdgePtr& e : _edges) {
            if (!e->is_enable())
                continue;
            if (e->id() == reach.id())
                return position;
            ++position;
        }
        throw std::invalid_argument("the reach is not an enabled reach of the river");
    }

    // Not added: the graph is unchanged until add or insert.
    NodePtr create_node(double x = 0.0, double y = 0.0) { return std::make_shared<N>(-1, QString(), x, y, _status); }
    NodePtr add_node(double x = 0.0, double y = 0.0)
    {
        NodePtr node = create_node(x, y);
        insert_node(node);
        return node;
    }
    void insert_node(NodePtr node)
    {
        _nodes.push_back(std::move(node));
        mark_modified(_status);
    }
    // Removes every node of that name and every edge that starts or ends at one.
    void remove_node(const QString& name)
    {
        erase_if(_nodes, [&](const NodePtr& n) { return n->name() == name; });
        erase_if(_edges, [&](const EdgePtr& e) { return e->node1()->name() == name || e->node2()->name() == name; });
        mark_modified(_status);
    }

    // The element's place in its list, compared by identity; -1 when absent.
    int node_index(const NodePtr& node) const { return index_of(_nodes, node); }
    int edge_index(const EdgePtr& edge) const { return index_of(_edges, edge); }
    // At that place of the list (clamped), so that an undone removal puts
    // the element back where it was: the solver numbers reaches by place.
    void insert_node_at(int index, NodePtr node)
    {
        insert_at(_nodes, index, std::move(node));
        mark_modified(_status);
    }
    // None when an edge with the same upstream and downstream nodes exists.
    EdgePtr insert_edge_at(int index, EdgePtr edge)
    {
        if (has_twin(*edge))
            return nullptr;
        insert_at(_edges, index, edge);
        mark_modified(_status);
        return edge;
    }
    // That very node or edge, whatever its name: names need not be unique.
    // Removing a node leaves its edges to the caller.
    void erase_node(const NodePtr& node)
    {
        erase_if(_nodes, [&](const NodePtr& n) { return n == node; });
        mark_modified(_status);
    }
    void erase_edge(const EdgePtr& edge)
    {
        erase_if(_edges, [&](const EdgePtr& e) { return e == edge; });
        mark_modified(_status);
    }

    EdgePtr create_edge(const NodePtr& upstream, const NodePtr& downstream)
    {
        return std::make_shared<E>(-1, QString(), upstream, downstream, _status);
    }
    // None when an edge with the same upstream and downstream nodes exists.
    EdgePtr add_edge(const NodePtr& upstream, const NodePtr& downstream)
    {
        return insert_edge(create_edge(upstream, downstream));
    }
    EdgePtr insert_edge(EdgePtr edge) { return insert_edge_at(edges_counts(), std::move(edge)); }
    void remove_edge(const QString& name)
    {
        erase_if(_edges, [&](const EdgePtr& e) { return e->name() == name; });
        mark_modified(_status);
    }

    const SavedStatusPtr& status() const { return _status; }

protected:
    bool has_twin(const E& edge) const
    {
        return std::any_of(_edges.begin(), _edges.end(),
            [&](const EdgePtr& e) { return e->node1() == edge.node1() && e->node2() == edge.node2(); });
    }
    template <class Seq> static int index_of(const Seq& seq, const typename Seq::value_type& element)
    {
        const auto it = std::find(seq.begin(), seq.end(), element);
        return it == seq.end() ? -1 : int(it - seq.begin());
    }
    template <class Seq> static void insert_at(Seq& seq, int index, typename Seq::value_type element)
    {
        index = std::clamp(index, 0, int(seq.size()));
        seq.insert(seq.begin() + index, std::move(element));
    }
    template <class F> bool any_enabled(F&& test) const
    {
        return std::any_of(_edges.begin(), _edges.end(), [&](const EdgePtr& e) { return e->is_enable() && test(*e); });
    }
    template <class Seq> static QStringList names_of(const Seq& seq)
    {
        QStringList names;
        for (const auto& element : seq)
            names << element->name();
        return names;
    }
    template <class Seq> static typename Seq::value_type first_named(const Seq& seq, const QString& name)
    {
        const auto it = std::find_if(seq.begin(), seq.end(), [&](const auto& e) { return e->name() == name; });
        return it == seq.end() ? nullptr : *it;
    }
    template <class Seq, class P> static void erase_if(Seq& seq, P&& pred)
    {
        seq.erase(std::remove_if(seq.begin(), seq.end(), pred), seq.end());
    }

    SavedStatusPtr _status;
    std::vector<NodePtr> _nodes;
    std::vector<EdgePtr> _edges;
};

using Graph = GraphOf<Node, Edge>;
