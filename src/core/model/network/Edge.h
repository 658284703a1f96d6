#pragma once

#include "core/model/network/Node.h"

#include <QString>
#include <QVariant>
#include <memory>

// A reach of the network drawing, from an upstream to a downstream node.
class Edge {
public:
    // An id of -1 takes the next id of `counter`, the counter of the concrete
    // edge class.
    Edge(qint64 id, const QString& name, NodePtr node1, NodePtr node2, SavedStatusPtr status,
        IdCounter& counter = _id_cnt());
    virtual ~Edge() = default;

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    // The stored name, or "<upstream> -> <downstream>" when it is empty.
    QString name() const;
    const QString& stored_name() const { return _name; }
    const NodePtr& node1() const { return _node1; }
    const NodePtr& node2() const { return _node2; }

    bool is_enable() const { return _enable; }
    void enable(bool flag = true);
    void disable() { enable(false); }
    void reverse();

    // Keyed access for the network tables: "name", "id", "node1", "node2",
    // "enable"; nodes are read as their names and written as node objects.
    QVariant get(const QString& key) const;
    void set(const QString& key, const QVariant& value);
    void set_node1(NodePtr node);
    void set_node2(NodePtr node);

protected:
    qint64 _id;
    QString _name;
    NodePtr _node1;
    NodePtr _node2;
    bool _enable = true;
    SavedStatusPtr _status;
};

Q_DECLARE_METATYPE(NodePtr)
