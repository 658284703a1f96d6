/*
 * Tests the 3D view of a reach, from imported geometry text to mouse handling and the closing of
 * the window. Each test starts from the same scene, made by writing sample sections to a file,
 * importing them and computing guide lines. The first test checks the scene as plain data. The
 * second sends events to a shown View3D and measures the result through project(). The third
 * checks that show_scene_3d blocks until its window is closed or a request ends it.
 */
#include "core/geometry/Reach.h"
#include "core/scripts/Script3DST.h"
#include "gui/view3d/View3D.h"
#include "support/TwoSectionsSt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>

namespace {

Scene3D scene_of_file()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reach.ST"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(two_sections_st);
    // Closing flushes the text to disk; the import is given only the path and could otherwise find
    // the file short.
    file.close();
    Reach reach(std::make_shared<SavedStatus>());
    reach.import_geometry(path);
    reach.compute_guidelines();
    return Script3DST::scene_of(reach);
}

TEST(Scene3D, RedSectionsBlueGuideLinesEqualScales)
{
    const Scene3D scene = scene_of_file();
    ASSERT_EQ(scene.lines.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(scene.lines[i].color, i < 2 ? QStringLiteral("red") : QStringLiteral("blue"));
        EXPECT_EQ(scene.lines[i].width, 1.0);
        EXPECT_EQ(scene.lines[i].points.size(), i < 2 ? 3u : 2u);
    }
    EXPECT_EQ(scene.lines[1].points[1], (std::array<double, 3> { 12.5, 1000, -1 }));
    // A guide line joins the points of one name, upstream to downstream.
    EXPECT_EQ(scene.lines[2].points[0][1], 0.0);
    EXPECT_EQ(scene.lines[2].points[1][1], 1000.0);
    EXPECT_EQ(scene.labels, (std::array<QString, 3> { "X", "Y", "Z" }));
    // Every axis as long as the longest, Y, about its own middle.
    using Limits = std::array<std::pair<double, double>, 3>;
    // X has its middle at 10 and Z at 4.5. Y spans 1000, so each axis gets 500 on both sides: 10 -
    // 500 = -490 and 10 + 500 = 510.
    EXPECT_EQ(scene.limits, (Limits { { { -490, 510 }, { 0, 1000 }, { 4.5 - 500, 4.5 + 500 } } }));
    EXPECT_EQ(equal_limits({}), (Limits { { { 0, 1 }, { 0, 1 }, { 0, 1 } } }));
}

TEST(View3D, MouseTurnsAndZoomsWithEqualScales)
{
    Scene3D scene = scene_of_file();
    View3D view(scene);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.windowTitle(), scene.title);

    // Dragging left turns the view about the vertical, dragging up lowers the eye.
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
    // QTest moves without buttons held.
    QMouseEvent drag(QEvent::MouseMove, QPointF(280, 240), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The pointer goes 120 pixels left and 60 up, which must land on azimuth 0 and elevation 0,
    // the pose the projection checks below depend on.
    QApplication::sendEvent(&view, &drag);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(280, 240));
    EXPECT_DOUBLE_EQ(view.azimuth(), 0.0);
    EXPECT_DOUBLE_EQ(view.elevation(), 0.0);
    // Facing Y from the front: X runs across, Z up, at one scale.
    const QPointF origin = view.project({ 0, 500, 0 });
    const QPointF along_x = view.project({ 10, 500, 0 });
    const QPointF along_z = view.project({ 0, 500, 10 });
    EXPECT_NEAR(along_x.y(), origin.y(), 1e-9);
    EXPECT_NEAR(along_z.x(), origin.x(), 1e-9);
    EXPECT_NEAR(along_x.x() - origin.x(), origin.y() - along_z.y(), 1e-9);
    EXPECT_GT(along_x.x(), origin.x());

    const double before = view.zoom();
    // An angle delta of 240 is two wheel notches of 120, each a factor of 1.15, so the zoom grows
    // by 1.3225.
    QWheelEvent wheel(QPointF(400, 300), QPointF(view.mapToGlobal(QPoint(400, 300))), QPoint(), QPoint(0, 240),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_NEAR(view.zoom(), before * 1.15 * 1.15, 1e-12);
    EXPECT_NEAR(view.project({ 10, 500, 0 }).x() - view.project({ 0, 500, 0 }).x(),
        (along_x.x() - origin.x()) * 1.15 * 1.15, 1e-6);
}

TEST(View3D, ShowingReturnsOnceTheWindowIsClosed)
{
    const Scene3D scene = scene_of_file();
    int argc = 0;
    const struct {
        const char* label;
        bool by_request;
    } cases[] = { { "closed window", false }, { "close request", true } };
    for (const auto& c : cases) {
        bool requested = false;
        // Set before the blocking call, the timer fires while that call handles events. In the
        // request case the window is left alone, so only the polled flag can end the show.
        QTimer::singleShot(300, [&] {
            if (c.by_request) {
                requested = true;
                return;
            }
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<View3D*>(w) && w->isVisible())
                    w->close();
        });
        QElapsedTimer clock;
        clock.start();
        show_scene_3d(
            scene, [&] { return requested; }, argc, nullptr);
        // The bound is 50 ms under the timer's delay, to allow for timer slack.
        EXPECT_GE(clock.elapsed(), 250) << c.label;
        EXPECT_LT(clock.elapsed(), 20000) << c.label;
    }
}

}
