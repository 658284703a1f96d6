#include "gui/framework/plot/OnpickEvent.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "support/QtPrinters.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A canvas with fixed axes, so that data and pixels map as the test says.
struct Section : public ::testing::Test {
    TaveloCanvas canvas;
    QTableView table;
    QStandardItemModel rows;
    std::unique_ptr<OnpickEvent> pick;
    std::unique_ptr<OnpickEvent> click;

    void build(const QVector<double>& x, const QVector<double>& z, QSize size = QSize(600, 400))
    {
        rows.setRowCount(x.size());
        rows.setColumnCount(2);
        table.setModel(&rows);
        table.setSelectionBehavior(QAbstractItemView::SelectRows);
        canvas.resize(size);
        canvas.show();
        canvas.addGraph()->setData(x, z);
        canvas.xAxis->setRange(0, 4);
        canvas.yAxis->setRange(0, 4);
        canvas.replot();
        pick = std::make_unique<OnpickEvent>(&canvas, x, z, x, z, &table);
        pick->attach_pick();
        click = std::make_unique<OnpickEvent>(&canvas, x, z, x, z, &table);
        click->attach_click();
    }
    QPoint pixel(double x, double y) const
    {
        return QPoint(qRound(canvas.xAxis->coordToPixel(x)), qRound(canvas.yAxis->coordToPixel(y)));
    }
    // The elevation the canvas reads at a pixel row: clicks land on pixels.
    double elevation_at(double y) const { return canvas.yAxis->pixelToCoord(pixel(0, y).y()); }
};

QString expected_read_out(double level, double area, double perimeter, double width)
{
    return QStringLiteral("Z = %1 m, A = %2 m², p = %3 m, L = %4 m")
        .arg(level, 0, 'f', 3)
        .arg(area, 0, 'f', 3)
        .arg(perimeter, 0, 'f', 3)
        .arg(width, 0, 'f', 3);
}

TEST_F(Section, ShiftClickReadsTheVShapedSection)
{
    build({ 0, 2, 4 }, { 2, 0, 4 });
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, pixel(1.0, 1.0));
    const double h = elevation_at(1.0);
    // Crossings at x = 2 - h and x = 2 + h / 2, bed at x = 2.
    const double width = 1.5 * h;
    const double perimeter = std::hypot(h, h) + std::hypot(h / 2, h);
    EXPECT_EQ(click->annotation_text(), expected_read_out(h, width * h / 2, perimeter, width));
    EXPECT_TRUE(click->annotation_visible());
    EXPECT_EQ(click->wet_polygon_count(), 1);
    EXPECT_EQ(click->top_width_line(), (QVector<QPointF> { { 0, h }, { 4, h } }));
    // The pick object ignores Shift+clicks.
    EXPECT_FALSE(pick->annotation_visible());

    // Above the lower bank (2 m) the read-out is the bank's, and the fill is replaced.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, pixel(1.0, 3.5));
    EXPECT_EQ(click->annotation_text(), expected_read_out(2, 3.0 * 2 / 2, std::hypot(2, 2) + std::hypot(1, 2), 3));
    EXPECT_EQ(click->wet_polygon_count(), 1);
    EXPECT_EQ(click->top_width_line(), (QVector<QPointF> { { 0, 2 }, { 4, 2 } }));

    // A click without Shift reads nothing.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, pixel(1.0, 1.0));
    EXPECT_TRUE(click->annotation_text().startsWith(QStringLiteral("Z = 2.000")));
}

TEST_F(Section, ShiftClickAtTheBedShowsZeros)
{
    build({ 0, 2, 4 }, { 2, 0.5, 4 });
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, pixel(2.0, 0.2));
    EXPECT_FALSE(click->annotation_visible());
    EXPECT_EQ(click->wet_polygon_count(), 0);
}

TEST_F(Section, CtrlClickSelectsTheRowNearestOnScreen)
{
    // A wide plot: one x unit is twice as many pixels as one y unit, so the
    // point 0.1 to the right of the pointer is farther on screen than the
    // one 0.15 above it.
    build({ 3.0, 1.1, 1.0 }, { 3.0, 1.0, 1.15 }, QSize(800, 400));
    const QRect rect = canvas.axisRect()->rect();
    ASSERT_GT(rect.width(), 1.5 * rect.height());
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, pixel(1.0, 1.0));
    ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table.selectionModel()->selectedRows().first().row(), 2);
    EXPECT_EQ(pick->selected_point(), QPointF(1.0, 1.15));
    EXPECT_TRUE(pick->selected_point_visible());

    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, pixel(1.06, 1.0));
    EXPECT_EQ(table.selectionModel()->selectedRows().value(0).row(), 1);
    // Far from every point: the selection stays; Shift is not a pick.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ControlModifier, pixel(2.0, 2.5));
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, pixel(1.0, 1.15));
    EXPECT_EQ(table.selectionModel()->selectedRows().value(0).row(), 1);
}

TEST_F(Section, TableSelectionMovesTheMarkers)
{
    build({ 0, 1, 2, 3 }, { 3, 1, 0, 3 });
    table.selectAll();
    EXPECT_EQ(pick->extra_marker_count(), 4);
    EXPECT_EQ(pick->selected_point(), QPointF(3, 3));
    table.selectionModel()->select(rows.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(pick->extra_marker_count(), 0);
    EXPECT_EQ(pick->selected_point(), QPointF(1, 1));
    EXPECT_TRUE(pick->selected_point_visible());
}

}
