/*
 * Implements the directed link between two nodes, with direct setters and access by key. Changes
 * mark the shared status. Reading an unnamed edge's name, or either node by key, dereferences the
 * nodes, so both must be set by then.
 */
#include "core/model/network/Edge.h"

Edge::Edge(qint64 id, const QString& name, NodePtr node1, NodePtr node2, SavedStatusPtr status, IdCounter& counter)
    : _id(counter.assign(id))
    , _name(name)
    , _node1(std::move(node1))
    , _node2(std::move(node2))
    , _status(std::move(status))
{
}

IdCounter& Edge::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

QString Edge::name() const
{
    if (!_name.isEmpty())
        return _name;
    // Built on each call, so it follows renamed nodes, and "A -> B" reads "B -> A" after reverse.
    return _node1->name() + QStringLiteral(" -> ") + _node2->name();
}

void Edge::enable(bool flag)
{
    _enable = flag;
    mark_modified(_status);
}

void Edge::reverse()
{
    // Only the nodes trade places; the id and a stored name stay.
    std::swap(_node1, _node2);
    mark_modified(_status);
}

void Edge::set_node1(NodePtr node)
{
    _node1 = std::move(node);
    mark_modified(_status);
}

void Edge::set_node2(NodePtr node)
{
    _node2 = std::move(node);
    mark_modified(_status);
}

QVariant Edge::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return name();
    if (key == QLatin1String("id"))
        return _id;
    if (key == QLatin1String("node1"))
        return _node1->name();
    if (key == QLatin1String("node2"))
        return _node2->name();
    if (key == QLatin1String("enable"))
        return _enable;
    return QVariant();
}

void Edge::set(const QString& key, const QVariant& value)
{
    // The node keys need a variant holding a NodePtr; one that cannot convert, such as a node's
    // name, yields a null pointer.
    if (key == QLatin1String("name"))
        _name = value.toString();
    else if (key == QLatin1String("id"))
        _id = value.toLongLong();
    else if (key == QLatin1String("node1"))
        _node1 = value.value<NodePtr>();
    else if (key == QLatin1String("node2"))
        _node2 = value.value<NodePtr>();
    else if (key == QLatin1String("enable"))
        _enable = value.toBool();
    mark_modified(_status);
}
