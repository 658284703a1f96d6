/*
 * Paints polylines in a labelled axes box with plain QPainter calls, and can run the view in a
 * window of its own. A scene point goes through normalised() into a cube from -1 to 1, then
 * through project_unit(), which applies rotation, zoom and widget size. The mouse handlers change
 * only the angles and the zoom and ask for a repaint, so the points are projected anew at each
 * paint. Closing the window emits closed(), which ends the local event loop of show_scene_3d().
 */
#include "gui/view3d/View3D.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double degree = M_PI / 180.0;

// About four round graduations between the limits.
std::vector<double> graduations(double low, double high)
{
    const double range = high - low;
    // The negated test also catches NaN, so the logarithm below gets a positive, finite number.
    if (!(range > 0) || !std::isfinite(range))
        return { low };
    // Limits 0 to 10 give a rough step of 2.5 and a magnitude of 1; the step grows to 2, then 5,
    // and the ticks are 0, 5 and 10.
    const double rough = range / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    double step = magnitude;
    for (double factor : { 2.0, 5.0, 10.0 })
        if (step < rough)
            step = magnitude * factor;
    std::vector<double> ticks;
    // The tolerance keeps a last tick that rounding has pushed just past the upper limit, and
    // turns a near-zero remainder into a plain 0.
    for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9; t += step)
        ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
    return ticks;
}

}

View3D::View3D(Scene3D scene, QWidget* parent)
    : QWidget(parent)
    , _scene(std::move(scene))
{
    setWindowTitle(_scene.title);
    // Qt no longer clears the background, so paintEvent() has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::array<double, 3> View3D::normalised(const std::array<double, 3>& point) const
{
    std::array<double, 3> unit;
    for (size_t a = 0; a < 3; ++a) {
        const auto [low, high] = _scene.limits[a];
        // Limits 10 to 30 have the centre 20 and the half width 10, so 25 becomes 0.5. An axis
        // without extent puts its points at 0 instead of dividing by zero.
        const double half = (high - low) / 2;
        unit[a] = half > 0 ? (point[a] - (low + half)) / half : 0.0;
    }
    return unit;
}

QPointF View3D::project_unit(const std::array<double, 3>& unit) const
{
    // The azimuth turns the cube about its vertical axis, then the elevation tilts it: at 0 the
    // depth has no effect on the height, at 90 the view is from above.
    const double az = _azimuth * degree, el = _elevation * degree;
    const double across = unit[0] * std::cos(az) + unit[1] * std::sin(az);
    const double depth = -unit[0] * std::sin(az) + unit[1] * std::cos(az);
    const double up = unit[2] * std::cos(el) + depth * std::sin(el);
    // The cube's diagonal fits the widget at zoom 1, whatever the rotation.
    const double scale = _zoom * std::min(width(), height()) / (2 * std::sqrt(3.0)) * 0.9;
    // Widget y grows downwards, hence the minus.
    return { width() / 2.0 + across * scale, height() / 2.0 - up * scale };
}

QPointF View3D::project(const std::array<double, 3>& point) const { return project_unit(normalised(point)); }

void View3D::paint_axes(QPainter& painter) const
{
    // The box edges, then the graduated edges: X in front at the bottom,
    // Y on the right at the bottom, Z at the back left.
    painter.setPen(QPen(QColor(200, 200, 200), 1.0));
    for (double a : { -1.0, 1.0 })
        for (double b : { -1.0, 1.0 }) {
            painter.drawLine(project_unit({ -1, a, b }), project_unit({ 1, a, b }));
            painter.drawLine(project_unit({ a, -1, b }), project_unit({ a, 1, b }));
            painter.drawLine(project_unit({ a, b, -1 }), project_unit({ a, b, 1 }));
        }
    struct Edge {
        size_t axis;
        std::array<double, 3> from;
    };
    // Each edge starts at -1 on its own axis, so setting that coordinate to 1 gives its end.
    const Edge edges[] = { { 0, { -1, -1, -1 } }, { 1, { 1, -1, -1 } }, { 2, { -1, 1, -1 } } };
    const QFontMetrics metrics(painter.font());
    const QPointF centre(width() / 2.0, height() / 2.0);
    for (const Edge& edge : edges) {
        std::array<double, 3> to = edge.from;
        to[edge.axis] = 1;
        const QPointF start = project_unit(edge.from), end = project_unit(to);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawLine(start, end);
        // Labels go outwards, away from the middle of the view.
        QPointF out = (start + end) / 2 - centre;
        const double length = std::hypot(out.x(), out.y());
        // An edge whose middle falls on the centre has no outward direction; its labels go down.
        out = length > 0 ? out / length : QPointF(0, 1);
        const auto [low, high] = _scene.limits[edge.axis];
        for (double tick : graduations(low, high)) {
            std::array<double, 3> p = edge.from;
            p[edge.axis] = high > low ? (tick - low) / (high - low) * 2 - 1 : 0;
            const QPointF at = project_unit(p);
            painter.drawLine(at, at + out * 4);
            const QString text = QString::number(tick, 'g', 6);
            const QPointF label = at + out * (8 + metrics.horizontalAdvance(text) / 2.0);
            painter.drawText(QRectF(label.x() - 60, label.y() - 10, 120, 20), Qt::AlignCenter, text);
        }
        const QPointF title = (start + end) / 2 + out * 50;
        QFont bold = painter.font();
        bold.setBold(true);
        painter.save();
        painter.setFont(bold);
        painter.drawText(QRectF(title.x() - 30, title.y() - 10, 60, 20), Qt::AlignCenter, _scene.labels[edge.axis]);
        painter.restore();
    }
}

void View3D::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    paint_axes(painter);
    // There is no depth test: a later line covers an earlier one even where it lies behind it.
    for (const Polyline3D& line : _scene.lines) {
        QPolygonF polygon;
        polygon.reserve(int(line.points.size()));
        for (const auto& p : line.points)
            polygon << project(p);
        painter.setPen(QPen(QColor(line.color), line.width));
        painter.drawPolyline(polygon);
    }
}

void View3D::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        _drag = event->localPos();
}

void View3D::mouseMoveEvent(QMouseEvent* event)
{
    if (!_drag || !(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = event->localPos() - *_drag;
    _drag = event->localPos();
    // Half a degree a pixel; the view never turns past the vertical.
    _azimuth = std::fmod(_azimuth - delta.x() * 0.5, 360.0);
    _elevation = std::clamp(_elevation + delta.y() * 0.5, -90.0, 90.0);
    update();
}

void View3D::mouseReleaseEvent(QMouseEvent*) { _drag.reset(); }

void View3D::wheelEvent(QWheelEvent* event)
{
    // An ordinary wheel notch reports 120, so one notch scales the zoom by 1.15 and two half
    // notches do the same.
    const double steps = event->angleDelta().y() / 120.0;
    _zoom = std::clamp(_zoom * std::pow(1.15, steps), 0.05, 100.0);
    update();
}

void View3D::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}

void show_scene_3d(const Scene3D& scene, const std::function<bool()>& close_requested, int& argc, char** argv)
{
    // Declared before the view so that it is destroyed after it: a widget needs a living
    // application.
    std::unique_ptr<QApplication> application;
    if (!QApplication::instance())
        application = std::make_unique<QApplication>(argc, argv);
    View3D view(scene);
    view.setWindowTitle(QCoreApplication::translate("View3D", "3D view"));
    view.resize(view.sizeHint());
    QEventLoop loop;
    QObject::connect(&view, &View3D::closed, &loop, &QEventLoop::quit);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &view, [&] {
        // Runs every 100 ms in the GUI thread, so the callback has to return quickly. It closes
        // the window the way a user does, through closeEvent().
        if (close_requested())
            view.close();
    });
    poll.start(100);
    view.show();
    loop.exec();
}
