/*
 * Exercises the plot framework from its constants and tick labels up to a whole section plot
 * driven by mouse clicks and table selections. A small plot subclass takes stations and elevations
 * from a point list, draws them as one line and hooks up two pick objects, one for Shift+click
 * read-outs and one for picking table rows. Tests that click lay the canvas out first and only
 * then turn data coordinates into pixels, because that conversion depends on the current axis
 * ranges and the size of the axis rectangle.
 */
#include "core/tools/Exceptions.h"
#include "core/tools/TimeTools.h"
#include "gui/framework/plot/OnpickEvent.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlot.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "support/PointList.h"
#include "support/QtPrinters.h"

#include <QMainWindow>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QUndoStack>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A cross-section plot as the editors write theirs.
class SectionPlot : public TaveloPlot {
public:
    // The table may be null, as in the test without a window; it is handed on to the pick objects
    // as it is.
    SectionPlot(std::shared_ptr<PointList> data, TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QTableView* table)
        : TaveloPlot(std::make_shared<UnitTranslate>(), canvas, 4, 5, 100, toolbar, table)
        , _data(std::move(data))
    {
        // Filled in the constructor so that they are there when draw() labels the axes. A key the
        // translator lacks gives an empty label instead of an error.
        _label_x = UnitTranslate()[QStringLiteral("unit_kp")].value_or(QString());
        _label_y = UnitTranslate()[QStringLiteral("unit_elevation")].value_or(QString());
    }

    // May be called again: each call reads the points as they are at that moment and makes a new
    // line and new pick objects. _init is set last, once the whole drawing is done.
    void draw() override
    {
        init_axes();
        QVector<double> x, z;
        // Both arrays are filled in one pass, so index i in x, in z and in the point list is the
        // same station; picks rely on that to find the table row.
        for (const PointPtr& p : _data->lst()) {
            x << p->kp;
            z << p->z;
        }
        _line = _canvas->addGraph();
        // The third argument declares the data already sorted, so QCustomPlot keeps the order
        // given instead of sorting by x.
        _line->setData(x, z, true);
        apply_default_style(_line, color_plot);
        // The section is drawn in station order, not sorted by x.
        _line->setLineStyle(QCPGraph::lsLine);
        idle();
        // The new object is built before the assignment destroys the previous one, so on a second
        // draw() both exist on the canvas for a moment.
        _onclick = std::make_unique<OnpickEvent>(_canvas, x, z, x, z, _table);
        _onclick->attach_click();
        _onpick = std::make_unique<OnpickEvent>(_canvas, x, z, x, z, _table);
        _onpick->attach_pick();
        _init = true;
    }

    QCPGraph* line() const { return _line; }
    OnpickEvent* onclick() const { return _onclick.get(); }

private:
    std::shared_ptr<PointList> _data;
    // Owned by the canvas, which created it in addGraph(); null until the first draw().
    QCPGraph* _line = nullptr;
    std::unique_ptr<OnpickEvent> _onclick;
    std::unique_ptr<OnpickEvent> _onpick;
};

TEST(Plot, BaseOperationsAreAbstract)
{
    // The base class can be instantiated: its operations are not pure virtual but throw when
    // called, so a subclass that forgets one fails at run time, not when compiled.
    APlot plot;
    EXPECT_THROW(plot.draw(), NotImplementedMethodeError);
    EXPECT_THROW(plot.update(), NotImplementedMethodeError);
}

TEST(Plot, LookAndPalette)
{
    EXPECT_EQ(TaveloPlot::colors.size(), 10);
    EXPECT_EQ(TaveloPlot::colors.first().name(), QStringLiteral("#1f77b4"));
    EXPECT_EQ(TaveloPlot::colors.last().name(), QStringLiteral("#17becf"));
    EXPECT_EQ(TaveloPlot::color_plot_river_water_zone, QColor(135, 206, 235));
    EXPECT_EQ(TaveloCanvas::coordinates_text(1.5, -2.0), QStringLiteral("(x = 1.5000, \t y = -2.0000)"));

    TaveloCanvas canvas;
    EXPECT_EQ(canvas.sizeHint(), QSize(500, 400));
    EXPECT_EQ(canvas.xAxis->upperEnding().style(), QCPLineEnding::esSpikeArrow);
    EXPECT_EQ(canvas.yAxis->upperEnding().style(), QCPLineEnding::esSpikeArrow);
    EXPECT_FALSE(canvas.xAxis2->visible());
    EXPECT_FALSE(canvas.yAxis2->visible());
}

TEST(Plot, TimeTicksShowDurations)
{
    TaveloPlot plot(nullptr);
    plot.set_ticks_time_formater();
    QVector<double> ticks, sub;
    QVector<QString> labels;
    // Calls the ticker directly, so no window or replot is needed. Each generate() call replaces
    // the contents of the three vectors, which is why they can be reused below.
    plot.canvas()->xAxis->ticker()->generate(QCPRange(0, 200000), QLocale::c(), 'g', 6, ticks, &sub, &labels);
    ASSERT_FALSE(ticks.isEmpty());
    for (int i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(labels[i], timestamp_to_old_tavelo_date(static_cast<qint64>(std::floor(ticks[i]))));
    EXPECT_EQ(plot.canvas()->xAxis->tickLabelRotation(), 45);
    // Before the first time (an axis padded to the left) the ticks count back.
    plot.canvas()->xAxis->ticker()->generate(QCPRange(-7200, 7200), QLocale::c(), 'g', 6, ticks, &sub, &labels);
    ASSERT_TRUE(ticks.contains(-3600)) << ticks.size();
    // 3600 s before zero is one hour, which lands in the second field, with the sign in front of
    // the whole text.
    EXPECT_EQ(labels[ticks.indexOf(-3600)], QStringLiteral("-000:01:00:00"));
}

// Plan coordinates of a national grid read as they are surveyed.
TEST(Plot, AxesWriteLargeCoordinatesInFull)
{
    TaveloPlot plot(nullptr);
    plot.init_axes();
    QCPAxis* axis = plot.canvas()->yAxis;
    // Fixes the number format, so the labels compared below do not depend on the language of the
    // machine.
    plot.canvas()->setLocale(QLocale::c());
    // Seven digits are the point here: with six significant digits in general notation, 6519200
    // would read 6.5192e+06.
    axis->setRange(6519000, 6520000);
    plot.canvas()->resize(400, 400);
    // The tick vector and its labels are computed during a replot; read before it, they would not
    // reflect the new range.
    plot.canvas()->replot();
    const QVector<double> ticks = axis->tickVector();
    ASSERT_GE(ticks.size(), 2);
    for (int i = 0; i < ticks.size(); ++i)
        EXPECT_EQ(axis->tickVectorLabels()[i], QString::number(qint64(ticks[i])));
}

TEST(Plot, DrawSetsUpAxesAndIsometricScales)
{
    auto points = make_points({});
    for (const auto& [kp, z] : { std::pair { 0.0, 4.0 }, { 10.0, 0.0 }, { 20.0, 0.5 }, { 40.0, 3.0 } })
        points->insert(points->size(), std::make_shared<Point>(QString(), kp, z));
    TaveloCanvas canvas;
    canvas.resize(500, 400);
    canvas.show();
    TaveloPlotToolbar toolbar(&canvas);
    SectionPlot plot(points, &canvas, &toolbar, nullptr);
    EXPECT_FALSE(plot.initialized());
    plot.draw();
    EXPECT_TRUE(plot.initialized());
    EXPECT_EQ(canvas.xAxis->label(), QStringLiteral("KP (m)"));
    EXPECT_EQ(canvas.yAxis->label(), QStringLiteral("Elevation (m)"));
    EXPECT_EQ(plot.line()->dataCount(), 4);
    // Equal scales: as many pixels per metre on both axes, all data in view.
    const QRect rect = canvas.axisRect()->rect();
    // Pixels per unit on x against pixels per unit on y. The two ranges may differ in length as
    // long as these ratios agree.
    EXPECT_NEAR(rect.width() / canvas.xAxis->range().size(), rect.height() / canvas.yAxis->range().size(), 1e-6);
    EXPECT_TRUE(canvas.xAxis->range().contains(0) && canvas.xAxis->range().contains(40));
    EXPECT_TRUE(canvas.yAxis->range().contains(0) && canvas.yAxis->range().contains(4));
    // A second drawing replaces the first.
    plot.draw();
    // The section line plus four more graphs. A section line left over from the first drawing
    // would raise the count.
    EXPECT_EQ(canvas.graphCount(), 1 + 2 * 2);
    // The new read-out works; the old one's leftovers took nothing with them.
    canvas.replot();
    // Level 1.0 meets the left bank at x = 7.5 (4 falling to 0 over 10) and the right bank at x =
    // 24 (0.5 rising to 3 over 20). The bed between stays below it, hence one polygon.
    const QPoint water(qRound(canvas.xAxis->coordToPixel(15)), qRound(canvas.yAxis->coordToPixel(1.0)));
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::ShiftModifier, water);
    EXPECT_TRUE(plot.onclick()->annotation_visible());
    EXPECT_EQ(plot.onclick()->wet_polygon_count(), 1);
}

// A series constant but for rounding (a generated discharge) is shown around
// its value; a varying one keeps its own range, however small.
TEST(Plot, NearlyConstantSeriesGetsARangeAroundItsValue)
{
    // Expected limits: 9.48683 less and plus 5 % gives 9.01249 and 9.96117. Around zero a
    // percentage would give no width, so the range is half a unit each way. The last series spans
    // only 0.002 but really varies, so its own limits stay.
    const struct {
        std::vector<double> y;
        double low, high;
    } cases[] = {
        { { 9.486832980505138, 9.486832980505140, 9.486832980505136 }, 9.0124913, 9.9611746 },
        { { 1e-17, -1e-17, 0.0 }, -0.5, 0.5 },
        { { 100.001, 100.002, 100.003 }, 100.001, 100.003 },
    };
    for (const auto& c : cases) {
        TaveloCanvas canvas;
        QVector<double> x { 0, 1, 2 };
        canvas.addGraph()->setData(x, QVector<double>(c.y.begin(), c.y.end()));
        canvas.rescale();
        EXPECT_NEAR(canvas.yAxis->range().lower, c.low, 1e-6) << c.y[0];
        EXPECT_NEAR(canvas.yAxis->range().upper, c.high, 1e-6) << c.y[0];
        // The widening concerns y alone; x keeps exactly the span of its data, 0 to 2.
        EXPECT_DOUBLE_EQ(canvas.xAxis->range().size(), 2.0);
    }
}

// A window with a table and a plot built from the framework. With
// TAVELO_DEMO_SECONDS set it stays on screen that long (for screenshots).
TEST(Plot, DemoWindowWithTableAndPlot)
{
    auto points = make_points({});
    const double section[][2] = { { 0, 6 }, { 4, 5.5 }, { 8, 2 }, { 12, 0.5 }, { 16, 1 }, { 20, 3.2 }, { 24, 2.5 },
        { 28, 0.8 }, { 34, 0 }, { 40, 2.8 }, { 46, 5 }, { 50, 6.5 } };
    for (const auto& p : section)
        points->insert(points->size(), std::make_shared<Point>(QStringLiteral("p%1").arg(points->size()), p[0], p[1]));

    // Declared before the undo stack and the plot, so it is destroyed after them: the plot still
    // finds its canvas, a child of this window, when it goes.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tavelo framework demo"));
    auto* splitter = new QSplitter(&window);
    auto* table = new QTableView(splitter);
    auto* right = new QWidget(splitter);
    auto* layout = new QVBoxLayout(right);
    auto* canvas = new TaveloCanvas(5, 4, 100, right);
    auto* toolbar = new TaveloPlotToolbar(canvas, right,
        { QStringLiteral("home"), QStringLiteral("back/forward"), QStringLiteral("move"), QStringLiteral("zoom"),
            QStringLiteral("iso"), QStringLiteral("save") });
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    window.setCentralWidget(splitter);
    window.resize(1100, 560);

    QUndoStack undo;
    OrderedTexts headers;
    for (const char* key : { "name", "kp", "z" })
        headers.insert(QString::fromLatin1(key), QString::fromLatin1(key));
    auto* model = make_table_model<TaveloTableModelOf<PointList>>(points, table, headers,
        QStringList { QStringLiteral("kp"), QStringLiteral("z") },
        QMap<QString, Conversion> { { QStringLiteral("kp"), &to_real }, { QStringLiteral("z"), &to_real } }, &undo);
    window.show();
    splitter->setSizes({ 380, 720 });
    SectionPlot plot(points, canvas, toolbar, table);
    plot.draw();
    // Waits for the window to be on screen with its final layout; the replot that follows brings
    // the axis rectangle up to date for the pixel conversions below.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    canvas->replot();

    EXPECT_EQ(model->rowCount(), 12);
    EXPECT_EQ(plot.line()->dataCount(), 12);
    // Only the height of the click sets the level. At 2.0 the water reaches from station 8 to
    // about 17.8 and from about 25.2 to 38.3; the ground at station 20 stands at 3.2.
    const QPoint water(qRound(canvas->xAxis->coordToPixel(25)), qRound(canvas->yAxis->coordToPixel(2.0)));
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::ShiftModifier, water);
    EXPECT_EQ(plot.onclick()->wet_polygon_count(), 2); // the island at station 20 splits the water
    // Compares a prefix because the click lands on a whole pixel, whose elevation is close to 2.0
    // but seldom exactly that.
    EXPECT_TRUE(plot.onclick()->annotation_text().startsWith(QStringLiteral("Z = 2.0")))
        << plot.onclick()->annotation_text().toStdString();
    // Rows 2 to 4 over all three columns: three selected rows, three extra markers.
    table->selectionModel()->select(
        QItemSelection(model->index(2, 0), model->index(4, 2)), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(plot.onclick()->extra_marker_count(), 3);

    // Gives 0 when the variable is unset or not a number, so an ordinary run does not wait.
    const int seconds = qEnvironmentVariableIntValue("TAVELO_DEMO_SECONDS");
    if (seconds > 0)
        QTest::qWait(seconds * 1000);
}

}
