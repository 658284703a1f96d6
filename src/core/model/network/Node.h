#pragma once

#include "core/model/tools/IdCounter.h"
#include "core/sql/SavedStatus.h"

#include <QString>
#include <QVariant>
#include <memory>

// A node's place on the network drawing.
struct Point {
    double x = 0.0;
    double y = 0.0;
    void set_pos(double new_x, double new_y)
    {
        x = new_x;
        y = new_y;
    }
};

class Node {
public:
    // An id of -1 takes the next id of `counter`, the counter of the concrete
    // node class; an empty name becomes "Node <id>".
    Node(qint64 id, const QString& name, double x, double y, SavedStatusPtr status, IdCounter& counter = _id_cnt());
    virtual ~Node() = default;

    static IdCounter& _id_cnt();

    qint64 id() const { return _id; }
    QString name() const { return _name; }
    double x() const { return pos.x; }
    double y() const { return pos.y; }
    void setPos(double x, double y);

    // Keyed access for the network tables: "name", "id", "pos".
    QVariant get(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    Point pos;

protected:
    qint64 _id;
    QString _name;
    SavedStatusPtr _status;
};

using NodePtr = std::shared_ptr<Node>;
