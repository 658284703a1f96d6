/*
 * Builds nodes and gives keyed access to their fields; setPos and set both mark the shared saved
 * status as modified.
 */
#include "core/model/network/Node.h"

// The default name reads _id, which is declared before _name and so already holds the assigned id:
// id 7 gives "Node 7".
Node::Node(qint64 id, const QString& name, double x, double y, SavedStatusPtr status, IdCounter& counter)
    : pos { x, y }
    , _id(counter.assign(id))
    , _name(name.isEmpty() ? QStringLiteral("Node %1").arg(_id) : name)
    , _status(std::move(status))
{
}

IdCounter& Node::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

void Node::setPos(double x, double y)
{
    pos.set_pos(x, y);
    mark_modified(_status);
}

QVariant Node::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("id"))
        return _id;
    if (key == QLatin1String("pos"))
        return QStringLiteral("(%1,%2)").arg(pos.x).arg(pos.y);
    return QVariant();
}

// "pos" can be read by key but matches no branch here; moves go through setPos.
void Node::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("name"))
        _name = value.toString();
    else if (key == QLatin1String("id"))
        _id = value.toLongLong();
    mark_modified(_status);
}
