#pragma once

#include "core/scripts/Scene3D.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

// An orthographic view of lines in space, painted by hand: dragging with
// the left button turns it, the wheel zooms. The axes box shows the
// scene's limits with a few graduations on each axis.
class View3D : public QWidget {
    Q_OBJECT
public:
    explicit View3D(Scene3D scene, QWidget* parent = nullptr);

    double azimuth() const { return _azimuth; }
    double elevation() const { return _elevation; }
    double zoom() const { return _zoom; }
    // Where a point of the scene lands in the widget.
    QPointF project(const std::array<double, 3>& point) const;

    QSize sizeHint() const override { return { 800, 600 }; }

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The scene's coordinates in the unit cube of the axes box, -1 … 1.
    std::array<double, 3> normalised(const std::array<double, 3>& point) const;
    QPointF project_unit(const std::array<double, 3>& unit) const;
    void paint_axes(class QPainter& painter) const;

    Scene3D _scene;
    double _azimuth = -60.0;
    double _elevation = 30.0;
    double _zoom = 1.0;
    std::optional<QPointF> _drag;
};

// Shows the scene in a window of its own and returns once the window is
// closed, or soon after `close_requested` turns true. Makes the
// application object when there is none yet.
void show_scene_3d(const Scene3D& scene, const std::function<bool()>& close_requested, int& argc, char** argv);
