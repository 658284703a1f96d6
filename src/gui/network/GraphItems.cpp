/*
 * Draws a river network as scene items: a disc for a node, a line with an arrowhead for a reach,
 * and an item of its own for a name. Discs and names have their own positions, while a reach stays
 * at the scene's origin and holds its line in scene coordinates. A disc that moves tells the
 * canvas, which then has the reaches and names around it take up their new places.
 */
#include "gui/network/GraphItems.h"

#include "gui/network/GraphWidget.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// A broken file may hold a position that is no number: draw it at the origin
// rather than hand the scene a NaN.
double drawable(double value) { return std::isfinite(value) ? value : 0.0; }

constexpr double edge_width = 2.0;
constexpr double hit_half_width = 5.0;
constexpr double hit_overhang = 5.0;
constexpr double arrow_size = 10.0;

}

NodeItem::NodeItem(RiverNodePtr node, GraphWidget* graph)
    : _node(std::move(node))
    , _graph(graph)
{
    setPos(drawable(_node->x()), drawable(_node->y()));
    // Reaches stay at the default 0, so discs cover their ends; reach names at 1.5 and node names
    // at 2 lie above both.
    setZValue(1);
    // Set after setPos, so that placing the disc here does not call node_moved, which would write
    // the position back into the river node.
    setFlag(ItemSendsGeometryChanges);
}

QRectF NodeItem::boundingRect() const { return QRectF(-radius, -radius, 2 * radius, 2 * radius); }

QPainterPath NodeItem::shape() const
{
    QPainterPath path;
    path.addEllipse(boundingRect());
    return path;
}

void NodeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(_graph->node_colour(this));
    painter->drawEllipse(boundingRect());
}

QVariant NodeItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged)
        _graph->node_moved(this);
    return QGraphicsItem::itemChange(change, value);
}

NodeText::NodeText(NodeItem* node)
    : _node(node)
{
    setZValue(2);
    set_text(node->node()->name());
    follow_node();
}

void NodeText::set_text(const QString& text)
{
    prepareGeometryChange();
    _text = text;
    const QFontMetricsF metrics { QFont() };
    _rect = QRectF(QPointF(0, 0), metrics.size(Qt::TextSingleLine, _text) + QSizeF(6, 2));
    place_rect();
}

void NodeText::keep_text_size()
{
    // Set before follow_node, which then puts the item right on its node and drops any shift made
    // to stay in the scene.
    _text_size = true;
    setFlag(ItemIgnoresTransformations);
    set_text(_text);
    follow_node();
}

void NodeText::set_side(const QPointF& side)
{
    _side = side;
    follow_node();
}

// The plate's centre goes along the side just far enough for the plate to
// clear the disc.
void NodeText::place_rect()
{
    prepareGeometryChange();
    // plate_on answers in scene coordinates and takes only the size from _rect, so repeated calls
    // do not make the plate drift.
    _rect = plate_on(_side).translated(-_node->pos());
}

QRectF NodeText::plate_on(const QPointF& side) const
{
    // Half the plate's extent along the side is added to the clearance: for a plate 16 high
    // straight above, 10 + 4 + 8 = 22, which leaves its lower edge 14 from the node's centre.
    const double reach_out
        = NodeItem::radius + gap + std::abs(side.x()) * _rect.width() / 2 + std::abs(side.y()) * _rect.height() / 2;
    QRectF plate(QPointF(), _rect.size());
    plate.moveCenter(_node->pos() + side * reach_out);
    return plate;
}

void NodeText::follow_node()
{
    place_rect();
    QPointF pos = _node->pos();
    // A name near the edge of the scene stays in it: the view shows no more.
    if (!_text_size)
        if (const QGraphicsScene* graph = _node->scene()) {
            // Moves the item, not _rect, by the overlap: a plate whose right edge is 10 past the
            // scene's shifts 10 to the left.
            const QRectF room = graph->sceneRect();
            const QRectF plate = _rect.translated(pos);
            pos.rx() += std::max(0.0, room.left() - plate.left()) - std::max(0.0, plate.right() - room.right());
            pos.ry() += std::max(0.0, room.top() - plate.top()) - std::max(0.0, plate.bottom() - room.bottom());
        }
    setPos(pos);
}

QPointF NodeText::free_side(const QVector<QPointF>& directions)
{
    if (directions.isEmpty())
        return { 0, -1 };
    QVector<double> angles;
    for (const QPointF& d : directions)
        angles << std::atan2(d.y(), d.x());
    std::sort(angles.begin(), angles.end());
    // Starts with the gap that wraps from the last angle round to the first, which the loop does
    // not see. With reaches at 0 and 90 degrees it is 270 wide and its middle is at 225, up and to
    // the left; a single reach gives the opposite side.
    double widest = 2 * M_PI - (angles.back() - angles.front());
    double middle = angles.back() + widest / 2;
    for (int i = 1; i < angles.size(); ++i)
        if (angles[i] - angles[i - 1] > widest) {
            widest = angles[i] - angles[i - 1];
            middle = angles[i - 1] + widest / 2;
        }
    return { std::cos(middle), std::sin(middle) };
}

// The frame is drawn centred on the edge of _rect, so half its stroke falls outside.
QRectF NodeText::boundingRect() const { return _rect.adjusted(-0.5, -0.5, 0.5, 0.5); }

void NodeText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(QColor(255, 255, 255, 128));
    painter->drawRect(_rect);
    painter->drawText(_rect, Qt::AlignCenter, _text);
}

EdgeText::EdgeText(EdgeItem* edge)
    : _edge(edge)
    , _text(edge->edge()->name())
{
    setZValue(1.5);
    // Measured in italics, as paint draws it, or the name could outgrow its box.
    QFont font;
    font.setItalic(true);
    _rect = QRectF(QPointF(0, 0), QFontMetricsF(font).size(Qt::TextSingleLine, _text) + QSizeF(4, 0));
    follow_edge();
}

void EdgeText::keep_text_size()
{
    _text_size = true;
    setFlag(ItemIgnoresTransformations);
    follow_edge();
}

void EdgeText::follow_edge()
{
    prepareGeometryChange();
    const QLineF line(_edge->src()->pos(), _edge->dest()->pos());
    QPointF across(0, -1);
    if (line.length() > 0) {
        const QPointF along = (line.p2() - line.p1()) / line.length();
        // Left of the flow on screen, where y grows downwards.
        across = QPointF(along.y(), -along.x());
    }
    // Clear of the line and of its arrowhead.
    const double reach_out
        = 12.0 + std::abs(across.x()) * _rect.width() / 2 + std::abs(across.y()) * _rect.height() / 2;
    // The offset is kept in _rect and the item itself sits on the line's midpoint, so with a fixed
    // text size the distance from the line stays the same in pixels.
    _rect.moveCenter(across * reach_out);
    setPos(line.pointAt(0.5));
}

QRectF EdgeText::boundingRect() const { return _rect; }

void EdgeText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    QFont font = painter->font();
    font.setItalic(true);
    painter->setFont(font);
    painter->setPen(QColor(0, 0, 128));
    painter->drawText(_rect, Qt::AlignCenter, _text);
}

EdgeItem::EdgeItem(RiverReachPtr edge, NodeItem* src, NodeItem* dest, GraphWidget* graph)
    : _edge(std::move(edge))
    , _src(src)
    , _dest(dest)
    , _graph(graph)
{
    setAcceptedMouseButtons(Qt::NoButton);
    adjust();
}

void EdgeItem::adjust()
{
    // Must come before _line changes, because boundingRect is worked out from it.
    prepareGeometryChange();
    _line = QLineF(_src->pos(), _dest->pos());
}

QRectF EdgeItem::boundingRect() const
{
    // 17 units, enough for the hit band, the arrowhead and the stroke; normalized copes with lines
    // that run left or up.
    const double margin = arrow_size + hit_overhang + edge_width;
    return QRectF(_line.p1(), _line.p2()).normalized().adjusted(-margin, -margin, margin, margin);
}

QPainterPath EdgeItem::shape() const
{
    QPainterPath path;
    // Two nodes on one spot give no direction to divide out, so such a reach cannot be hit.
    if (_line.length() <= 0)
        return path;
    const QPointF along = (_line.p2() - _line.p1()) / _line.length();
    const QPointF across(-along.y(), along.x());
    const QPointF start = _line.p1() - along * hit_overhang;
    const QPointF end = _line.p2() + along * hit_overhang;
    path.addPolygon(QPolygonF({ start + across * hit_half_width, end + across * hit_half_width,
        end - across * hit_half_width, start - across * hit_half_width }));
    path.closeSubpath();
    return path;
}

QPolygonF EdgeItem::arrow_head(const QLineF& line)
{
    // For a line from (0, 0) to (100, 0) the tip is at (50, 0) and the other corners are near
    // (41.3, 5) and (41.3, -5).
    const QPointF tip = line.pointAt(0.5);
    // The direction pointing back to the source, as an angle.
    const double back = std::atan2(line.p1().y() - line.p2().y(), line.p1().x() - line.p2().x());
    const double spread = qDegreesToRadians(30.0);
    const auto corner = [&](double angle) {
        return tip + QPointF(std::cos(angle), std::sin(angle)) * arrow_size;
    };
    return QPolygonF({ tip, corner(back + spread), corner(back - spread) });
}

void EdgeItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (_line.length() <= 0)
        return;
    const QColor colour = _graph->edge_colour(this);
    painter->setPen(QPen(colour, edge_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawLine(_line);
    painter->setBrush(colour);
    painter->drawPolygon(arrow_head(_line));
}

NewEdgeLine::NewEdgeLine(const QLineF& line)
    : QGraphicsLineItem(line)
{
    setPen(QPen(Qt::darkGray, edge_width));
    // The band ends under the pointer and must not take the press meant for a node.
    setAcceptedMouseButtons(Qt::NoButton);
}
