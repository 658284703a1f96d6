#pragma once

#include "core/model/river/River.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>

class GraphWidget;

// The items of the network drawing. Their colours depend on the canvas's
// state (hover, chosen start, current reach), so they ask the canvas at
// each paint.

class NodeItem : public QGraphicsItem {
public:
    static constexpr double radius = 10.0;

    NodeItem(RiverNodePtr node, GraphWidget* graph);

    const RiverNodePtr& node() const { return _node; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    RiverNodePtr _node;
    GraphWidget* _graph;
};

// A node's name on a half-transparent plate beside it, on the side its
// reaches leave free, and within the scene.
class NodeText : public QGraphicsItem {
public:
    // Between the node's disc and the plate.
    static constexpr double gap = 4.0;

    explicit NodeText(NodeItem* node);

    void set_text(const QString& text);
    // Keeps the size of text at any zoom.
    void keep_text_size();
    // The unit direction from the node to the plate; upwards by default.
    void set_side(const QPointF& side);
    void follow_node();
    // Where the plate would be in the scene on that side, before it is kept
    // within the scene.
    QRectF plate_on(const QPointF& side) const;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The middle of the widest angle between the directions (unit vectors)
    // of a node's reaches; upwards without any.
    static QPointF free_side(const QVector<QPointF>& directions);

private:
    void place_rect();

    NodeItem* _node;
    QString _text;
    QRectF _rect;
    QPointF _side { 0, -1 };
    bool _text_size = false;
};

// A reach as a line with an arrowhead at its middle pointing downstream.
class EdgeItem : public QGraphicsItem {
public:
    EdgeItem(RiverReachPtr edge, NodeItem* src, NodeItem* dest, GraphWidget* graph);

    const RiverReachPtr& edge() const { return _edge; }
    NodeItem* src() const { return _src; }
    NodeItem* dest() const { return _dest; }
    // Follows its nodes after one of them moved.
    void adjust();

    QRectF boundingRect() const override;
    // A band along the line, a little longer than the line, so that a reach
    // is easy to hit.
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The arrowhead of a line: its tip at the middle, its other corners 10
    // units back at 30° on each side.
    static QPolygonF arrow_head(const QLineF& line);

private:
    RiverReachPtr _edge;
    NodeItem* _src;
    NodeItem* _dest;
    GraphWidget* _graph;
    QLineF _line;
};

// A reach's name beside the middle of its line, on its left looking
// downstream, where the arrowhead leaves room.
class EdgeText : public QGraphicsItem {
public:
    explicit EdgeText(EdgeItem* edge);

    EdgeItem* edge() const { return _edge; }
    const QString& text() const { return _text; }
    // Keeps the size of text at any zoom.
    void keep_text_size();
    void follow_edge();
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    EdgeItem* _edge;
    QString _text;
    QRectF _rect;
    bool _text_size = false;
};

// The rubber band of a reach being drawn.
class NewEdgeLine : public QGraphicsLineItem {
public:
    explicit NewEdgeLine(const QLineF& line);
};
