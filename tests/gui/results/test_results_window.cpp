/*
 * Drives the results window over small floods written as result files, and checks what its tables,
 * plots, status text and exported files show. A window test writes its files first, then reads
 * them and opens the window on what was read, so files written later count after a reload. From
 * there the tests move the sliders, press buttons or select rows and look at the plots and tables
 * that must follow. The expected numbers come from the flood's pattern: water at the time's index
 * plus 1 m, and a discharge of the time's index plus ten times the section's index. One test needs
 * no window and checks the French words, and the last goes through the dialogs and a background
 * export to a map read back with GDAL.
 */
#include "ResultsFixture.h"

#include "core/results/ResultsCsv.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/geometry/PlotLines.h"
#include "gui/results/CustomPlot.h"
#include "gui/results/PlotAC.h"
#include "gui/results/PlotH.h"
#include "gui/results/PlotKPC.h"
#include "gui/results/PlotXY.h"
#include "gui/results/ResultsTableModel.h"
#include "gui/results/ResultsTranslate.h"

#include "core/tools/Exceptions.h"
#include "gui/gis/CrsDialogAnswer.h"
#include "gui/mainwindow/MainWindowFixture.h"

#include <QAction>
#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

// The values alone, in the order of their keys, since a graph keeps its data sorted by key: along
// the reach they come by rising KP, over time by rising time.
std::vector<double> graph_values(QCPGraph* graph)
{
    std::vector<double> values;
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        values.push_back(it->value);
    return values;
}

// A curve sorts its points by their running parameter and not by x, so they come in the order they
// are drawn even where the line turns back.
std::vector<QPointF> curve_points(QCPCurve* curve)
{
    std::vector<QPointF> points;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        points.emplace_back(it->key, it->value);
    return points;
}

// The text the table displays, so numbers are compared as formatted, with four decimals: 3 m is
// "3.0000". In the raw data, column 0 is the name or KP, 1 the water and 2 the discharge.
QString cell(ResultsTableModel* model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

TEST_F(ResultsTest, OpensAtTheLastTimeOnTheFirstReachAndFollowsTheTimeSlider)
{
    write_flood({ 0, 60, 120 });
    // Kept in a variable because the stations of the first section are looked up in it below.
    const ResultsPtr results = read();
    auto w = window(results);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Results - Flood study - default-orva"));
    EXPECT_EQ(w->timestamps(), (std::vector<double> { 0, 60, 120 }));
    EXPECT_EQ(w->time_slider()->maximum(), 2);
    EXPECT_EQ(w->time_slider()->value(), 2);
    EXPECT_FALSE(w->button("playButton")->isChecked());

    ResultsTableModel* raw = w->table(QStringLiteral("raw_data"));
    EXPECT_EQ(w->table(QStringLiteral("reach"))->rowCount(), 2);
    ASSERT_EQ(raw->rowCount(), 3);
    // No name: the KP stands for it.
    EXPECT_EQ(cell(raw, 1, 0), QStringLiteral("100.0000"));
    // Last time, index 2: the water is at 2 + 1 = 3 m and the second section carries 2 + 10 × 1 =
    // 12 m³/s.
    EXPECT_EQ(cell(raw, 1, 1), QStringLiteral("3.0000"));
    EXPECT_EQ(cell(raw, 1, 2), QStringLiteral("12.0000"));
    EXPECT_EQ(cell(w->table(QStringLiteral("profile")), 2, 1), QStringLiteral("200.0000"));

    // The largest water stays drawn whatever the time; the rest follows it.
    const std::vector<double> max_before = graph_values(w->plot_kpc()->max_water());
    // The slider signals its new value before setValue returns, so the checks below need no event
    // loop.
    w->time_slider()->setValue(0);
    EXPECT_EQ(cell(raw, 1, 1), QStringLiteral("1.0000"));
    EXPECT_EQ(cell(raw, 1, 2), QStringLiteral("10.0000"));
    EXPECT_EQ(graph_values(w->plot_kpc()->water()), (std::vector<double> { 1, 1, 1 }));
    EXPECT_EQ(graph_values(w->plot_kpc()->max_water()), max_before);
    EXPECT_EQ(max_before, (std::vector<double> { 3, 3, 3 }));
    // The water of the cross-section plot is a level line of two points, from the smallest station
    // to the largest, at the 1 m of the first time.
    const auto level = curve_points(w->plot_ac()->water());
    ASSERT_EQ(level.size(), 2u);
    const std::vector<double> stations = *results->river().reach(0)->profile(0)->geometry()->get_station();
    EXPECT_EQ(level[0], QPointF(*std::min_element(stations.begin(), stations.end()), 1));
    EXPECT_EQ(level[1], QPointF(*std::max_element(stations.begin(), stations.end()), 1));
    EXPECT_FALSE(w->plot_ac()->wet_areas().isEmpty());
    // The mark of the current time is a graph of one point on the hydrograph: time 0, where the
    // first section's discharge is 0.
    const auto marker = w->plot_h()->current_time()->data();
    ASSERT_EQ(marker->size(), 1);
    EXPECT_EQ(marker->constBegin()->key, 0.0);
    EXPECT_EQ(marker->constBegin()->value, 0.0);
    // Water at 1 m meets the trough's sides at x = 2/3 and x = 3 + 1/6.
    const auto polygon = curve_points(w->plot_xy()->water());
    // Two banks for three sections make six points; the first and the last are the two sides of
    // the first section, 3 1/6 - 2/3 = 2.5 m apart.
    ASSERT_EQ(polygon.size(), 6u);
    EXPECT_NEAR(polygon[0].x(), 1.0 / 3.0 * 2.0, 1e-6);
    EXPECT_NEAR(polygon[5].x(), 3.0 + 1.0 / 6.0, 1e-6);
}

TEST_F(ResultsTest, SelectingTheSecondReachShowsItFromItsFirstCrossSectionEverywhere)
{
    write_flood({ 0, 60 });
    auto w = window(read());
    // Moves off the first section before changing reach, else the return to section 0 checked
    // below would hold without any reset. The nullopt leaves the reach as it is.
    w->update(std::nullopt, 2);
    ASSERT_EQ(w->plot_ac()->profile_index(), 2);
    auto* reaches = w->findChild<QTableView*>(QStringLiteral("tableView_reach"));
    // Selects the whole second row through the view's selection model, so the change of reach
    // comes from the table and not from a direct call to update.
    reaches->selectionModel()->setCurrentIndex(
        reaches->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(w->current_reach(), 1);
    // The list's type is spelled out because the four pointers are of different classes and share
    // just this base.
    for (results::ResultsPlot* plot : std::initializer_list<results::ResultsPlot*> {
             w->plot_xy(), w->plot_kpc(), w->plot_ac(), w->plot_h() }) {
        EXPECT_EQ(plot->reach_index(), 1);
        EXPECT_EQ(plot->profile_index(), 0);
    }
    EXPECT_EQ(w->table(QStringLiteral("profile"))->rowCount(), 4);
    EXPECT_EQ(w->table(QStringLiteral("raw_data"))->rowCount(), 4);
    EXPECT_EQ(cell(w->table(QStringLiteral("profile")), 0, 1), QStringLiteral("1000.0000"));
    EXPECT_EQ(w->plot_kpc()->water()->dataCount(), 4);
    // The slider reaches the fourth section of this longer reach.
    EXPECT_EQ(w->profile_slider()->maximum(), 3);
    // Moving the section slider must reach the plots, the current row of the raw data table and
    // the status text alike.
    w->profile_slider()->setValue(3);
    EXPECT_EQ(w->plot_h()->profile_index(), 3);
    EXPECT_EQ(w->findChild<QTableView*>(QStringLiteral("tableView_raw_data"))->currentIndex().row(), 3);
    // Compares the beginning alone; the time that follows has its own test below.
    EXPECT_TRUE(w->status_text().startsWith(QStringLiteral("Reach: Lower reach | Profile: 1300 |")))
        << w->status_text().toStdString();
}

TEST_F(ResultsTest, PlayAdvancesEveryTenthOfASecondAndWrapsWhileTheStepsAreDisabled)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    const char* steps[] = { "backButton", "nextButton", "firstButton", "lastButton" };
    w->button("playButton")->click();
    EXPECT_TRUE(w->play_timer()->isActive());
    // Ten steps a second, hence 1000 / 10 = 100 ms between two ticks.
    EXPECT_EQ(w->play_timer()->interval(), 100);
    for (const char* name : steps)
        EXPECT_FALSE(w->button(name)->isEnabled()) << name;
    // From the last time the next tick goes back to the first.
    ASSERT_EQ(w->time_slider()->value(), 2);
    // Long enough for the tick at 100 ms and short of the one at 200 ms, so the slider stands at 0
    // and not yet at 1.
    QTest::qWait(150);
    EXPECT_EQ(w->time_slider()->value(), 0);
    EXPECT_EQ(w->plot_h()->timestamp(), 0.0);
    w->button("playButton")->click();
    EXPECT_FALSE(w->play_timer()->isActive());
    for (const char* name : steps)
        EXPECT_TRUE(w->button(name)->isEnabled()) << name;

    // Read once the timer is stopped, so that nothing but the buttons moves the slider from here
    // on.
    const int at = w->time_slider()->value();
    w->button("nextButton")->click();
    EXPECT_EQ(w->time_slider()->value(), at + 1);
    w->button("backButton")->click();
    EXPECT_EQ(w->time_slider()->value(), at);
    w->button("lastButton")->click();
    EXPECT_EQ(w->time_slider()->value(), 2);
    w->button("firstButton")->click();
    EXPECT_EQ(w->time_slider()->value(), 0);
}

// Durations read as in the tables and the parameters: ddd:hh:mm:ss.
TEST_F(ResultsTest, StatusShowsDaysHoursMinutesAndSeconds)
{
    // 90061 s is 86400 + 3600 + 60 + 1: one of each unit, so a swapped or dropped field would
    // show. The window opens at this last time.
    write_flood({ 0, 90061 });
    auto w = window(read());
    EXPECT_EQ(w->status_text(), QStringLiteral("Reach: Upper reach | Profile: 0 | Timestamp : 001:01:01:01 (90061 sec)"));
}

TEST_F(ResultsTest, ExportWritesAReachFileAndOneFilePerCrossSection)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    const QString out = path(QStringLiteral("csv"));
    w->export_to(out);
    // The space of "Upper reach" becomes an underscore in the names of its file and its folder.
    QFile reach(out + QStringLiteral("/reach_Upper_reach.csv"));
    ASSERT_TRUE(reach.open(QIODevice::ReadOnly));
    // Rows end in CR LF; skipping empty parts drops the empty text after the last one, which
    // leaves the header and three sections.
    const QStringList rows = QString::fromUtf8(reach.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], QStringLiteral("name,kp,data-file"));
    // The sections have no names: their files are named by their KPs, in
    // the reach's folder, relative to the chosen one.
    EXPECT_EQ(rows[1], QStringLiteral(",0.0,Upper_reach/KP_0.0.csv"));
    // Everything from the third field on, which is the data file's path: the first field, the
    // name, is empty but still counts.
    QFile data(out + QLatin1Char('/') + rows[1].section(QLatin1Char(','), 2));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QStringList series = QString::fromUtf8(data.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One row per time for the first section: water 1, 2, 3 m and discharge 0, 1, 2 m³/s.
    EXPECT_EQ(series, (QStringList { QStringLiteral("timestamp,z,q"), QStringLiteral("0.0,1.0,0.0"),
                          QStringLiteral("60.0,2.0,1.0"), QStringLiteral("120.0,3.0,2.0") }));
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/reach_Lower_reach.csv")));
    // The last of the second reach's four sections, so the export covers more than the reach shown
    // in the window.
    EXPECT_TRUE(QFile::exists(out + QStringLiteral("/Lower_reach/KP_1300.0.csv")));
}

// Water above 3 m stands on the first point of every section (its left
// bank): the largest water overflows, the first time does not.
TEST_F(ResultsTest, OverflowsAreMarkedWhereTheWaterReachesTheEndOfTheSection)
{
    // The functions get the index of the time and of the section and give the water, then the
    // discharge. The second section alone rises to 4 m, at the middle time; everywhere else the
    // water stays at 1 m.
    write(QStringLiteral("run.BIN"),
        bin({ 0, 60, 120 }, [](int t, int g) { return g == 1 && t == 1 ? 4.0f : 1.0f; },
            [](int, int) { return 5.0f; }));
    auto w = window(read());
    // The window opens at the last time, when the water is back at 1 m, so this mark must come
    // from the peak and not from the time shown.
    QCPGraph* x_marks = w->plot_xy()->max_overflow();
    ASSERT_EQ(x_marks->dataCount(), 1);
    EXPECT_EQ(x_marks->data()->constBegin()->key, 0.0); // the first point's x
    EXPECT_EQ(x_marks->data()->constBegin()->value, 100.0); // its y: the section's KP
    EXPECT_EQ(x_marks->scatterStyle().shape(), QCPScatterStyle::ssCross);
    // In the long profile the same overflow is placed by its KP, 100, and the height of the water
    // there, 4 m.
    QCPGraph* kp_marks = w->plot_kpc()->overflow();
    ASSERT_EQ(kp_marks->dataCount(), 1);
    EXPECT_EQ(kp_marks->data()->constBegin()->key, 100.0);
    EXPECT_EQ(kp_marks->data()->constBegin()->value, 4.0);

    // The "o" marks follow the time.
    EXPECT_EQ(w->plot_xy()->overflow()->dataCount(), 0);
    w->time_slider()->setValue(1);
    ASSERT_EQ(w->plot_xy()->overflow()->dataCount(), 1);
    EXPECT_EQ(w->plot_xy()->overflow()->scatterStyle().shape(), QCPScatterStyle::ssCircle);
    w->time_slider()->setValue(2);
    EXPECT_EQ(w->plot_xy()->overflow()->dataCount(), 0);
}

// Two layers of 1 m and 2 m under every bed; at the last time the top
// layer of the second section has lost 0.2 m.
TEST_F(ResultsTest, SedimentLayersGiveTheirLinesAndErosionLowersTheBed)
{
    with_sediment();
    write_flood({ 0, 60 });
    // The thicknesses of the layers from the top one down, for a time and a section; they total 3
    // m except for 2.8 m at the second section at the last time.
    write(QStringLiteral("run.GRA"), gra({ 0, 60 }, [](int t, int g) {
        return std::vector<double> { t == 1 && g == 1 ? 0.8 : 1.0, 2.0 };
    }));
    const ResultsPtr results = read();
    ASSERT_TRUE(results->has(QStringLiteral("sediment_timestamps")));
    auto w = window(results);
    const results::PlotKPC& kpc = *w->plot_kpc();
    ASSERT_EQ(kpc.layer_lines().size(), 2);
    EXPECT_EQ(kpc.layer_lines()[0]->pen().color(), TaveloPlot::colors[0]);
    EXPECT_EQ(kpc.layer_lines()[1]->pen().color(), TaveloPlot::colors[1]);
    EXPECT_EQ(kpc.layer_lines()[0]->pen().style(), Qt::DashLine);
    EXPECT_EQ(kpc.bed()->pen().style(), Qt::SolidLine);
    // Lines run from the lowest up: the bottom of the second layer at 0 - 1 - 2 = -3 m, then the
    // bottom of the top one at -1 m. Erosion of the top layer moves neither.
    EXPECT_EQ(graph_values(kpc.layer_lines()[0]), (std::vector<double> { -3, -3, -3 }));
    EXPECT_EQ(graph_values(kpc.layer_lines()[1]), (std::vector<double> { -1, -1, -1 }));
    // The bed is the pile of what is left on those lines: -3 + 2 + 0.8 = -0.2 m at the second
    // section. The sum is inexact in floating point, hence the tolerance.
    const std::vector<double> bed = graph_values(kpc.bed());
    ASSERT_EQ(bed.size(), 3u);
    EXPECT_DOUBLE_EQ(bed[0], 0.0);
    EXPECT_NEAR(bed[1], -0.2, 1e-9);
    // Back at the first time no layer has lost anything, so the bed returns to 0 m everywhere.
    w->time_slider()->setValue(0);
    EXPECT_EQ(graph_values(kpc.bed()), (std::vector<double> { 0, 0, 0 }));
}

TEST_F(ResultsTest, CustomPlotsPutDischargeOnTheirOwnAxisAndAChoiceHasOneTab)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabWidget"));
    const int before = tabs->count();
    w->add_custom_plot(QStringLiteral("kp"), { QStringLiteral("water_elevation"), QStringLiteral("discharge") });
    // A custom plot is found by the title of its tab: the x quantity, a colon, then the y
    // quantities joined by commas.
    results::CustomPlot* both = w->custom_plot(QStringLiteral("kp: water_elevation,discharge"));
    ASSERT_NE(both, nullptr);
    EXPECT_TRUE(both->canvas()->yAxis2->visible());
    EXPECT_EQ(both->canvas()->yAxis2->label(), QStringLiteral("Discharge (m³/s)"));
    EXPECT_EQ(both->canvas()->yAxis->label(), QStringLiteral("Water elevation (m)"));
    EXPECT_EQ(both->canvas()->xAxis->label(), QStringLiteral("KP (m)"));
    EXPECT_EQ(both->line(QStringLiteral("discharge"))->valueAxis(), both->canvas()->yAxis2);
    EXPECT_EQ(both->line(QStringLiteral("water_elevation"))->valueAxis(), both->canvas()->yAxis);
    // The discharges at the last time, 2, 12 and 22, with a twentieth of
    // their span on each side.
    EXPECT_EQ(both->canvas()->yAxis2->range(), QCPRange(1, 23));

    // With no elevation beside it, the discharge takes the left axis and the right one stays
    // hidden.
    w->add_custom_plot(QStringLiteral("time"), { QStringLiteral("discharge") });
    results::CustomPlot* alone = w->custom_plot(QStringLiteral("time: discharge"));
    ASSERT_NE(alone, nullptr);
    EXPECT_FALSE(alone->canvas()->yAxis2->visible());
    EXPECT_EQ(alone->line(QStringLiteral("discharge"))->valueAxis(), alone->canvas()->yAxis);
    EXPECT_EQ(alone->canvas()->yAxis->label(), QStringLiteral("Discharge (m³/s)"));
    EXPECT_EQ(alone->canvas()->xAxis->label(), QStringLiteral("Time (sec)"));
    // The time axis ends exactly at the first and last times, without the margin the discharge
    // axis has.
    EXPECT_EQ(alone->canvas()->xAxis->range(), QCPRange(0, 120));

    EXPECT_EQ(tabs->count(), before + 2);
    // Asking again for the first choice adds no tab but brings its existing one to the front, from
    // behind the plot over time.
    w->add_custom_plot(QStringLiteral("kp"), { QStringLiteral("water_elevation"), QStringLiteral("discharge") });
    EXPECT_EQ(tabs->count(), before + 2);
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("kp: water_elevation,discharge"));

    // Along the reach the plot follows the time.
    w->time_slider()->setValue(0);
    EXPECT_EQ(graph_values(both->line(QStringLiteral("discharge"))), (std::vector<double> { 0, 10, 20 }));
}

TEST_F(ResultsTest, EveryPlotWritesItsFigureInEachFormat)
{
    write_flood({ 0, 60 });
    auto w = window(read());
    w->resize(1200, 800);
    w->show();
    for (TaveloPlot* plot : std::initializer_list<TaveloPlot*> { w->plot_xy(), w->plot_kpc(), w->plot_ac(), w->plot_h() })
        for (const char* ext : { "png", "jpg", "pdf", "svg" }) {
            // The plot's address makes the name unique among the four live plots, so none can pass
            // on a file another one wrote.
            const QString file = path(QStringLiteral("%1.%2").arg(quintptr(plot)).arg(QLatin1String(ext)));
            plot->toolbar()->write_figure(file);
            // A file that does not exist has size 0 too, so this also fails when nothing was
            // written.
            EXPECT_GT(QFileInfo(file).size(), 0) << ext;
        }
}

TEST_F(ResultsTest, ReloadReadsTheSameFilesAgain)
{
    write_flood({ 0, 60 });
    auto w = window(read());
    // Replaces the files under the open window, which keeps its three or fewer times until it is
    // told to reload.
    write_flood({ 0, 60, 120, 180 });
    w->_reload();
    EXPECT_EQ(w->timestamps().size(), 4u);
    EXPECT_EQ(w->time_slider()->maximum(), 3);
    // The window goes to the new last time, index 3, where the water is at 3 + 1 = 4 m.
    EXPECT_EQ(w->time_slider()->value(), 3);
    EXPECT_EQ(w->plot_h()->discharge()->dataCount(), 4);
    EXPECT_EQ(cell(w->table(QStringLiteral("raw_data")), 0, 1), QStringLiteral("4.0000"));
}

TEST(ResultsFrench, EveryWordOfTheResultsTablesIsTranslated)
{
    QTranslator french;
    // Nothing below makes sense without the file: an unloaded translator gives an empty text for
    // every word.
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const CustomPlotTranslate words;
    int count = 0;
    for (const TaveloTranslate::Source& s : words.sources()) {
        ++count;
        // An empty answer means that the file has no entry for this text in this context.
        EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
    }
    // Keeps the loop from passing on an empty or truncated list of words.
    EXPECT_GT(count, 40);
}

}

// The map of the results from the window's action, written while the window
// stays live: the peak of every section is in its attributes and the flood
// extent of each reach is the band its water covers at the peak (3.5 m wide
// at 3 m in these troughs, over 200 m and 300 m of reach).
TEST_F(ResultsTest, ExportToGisWritesTheFloodExtentInTheBackground)
{
    QStringList alerts;
    // Gathers the messages as "header: message" in the list, so that the test can compare them.
    ExeceptionWithMessageBox::set_alert_handler(
        [&](const ExeceptionWithMessageBox& e) { alerts << e.header() + QStringLiteral(": ") + e.message(); });
    write_flood({ 0, 60, 120 });
    // The study's file name gives it a folder, which the file dialog is expected to open in.
    study->set_filename(path(QStringLiteral("flood.tavelo")));
    auto w = window(read());
    const QString base = path(QStringLiteral("flood map"));
    // Starts as a text that is not the expected answer, so a dialog that never came up is told
    // apart from one that offered nothing.
    QString offered = QStringLiteral("(not asked)");
    // Set up before the action is triggered, as it answers the dialogs that the action opens:
    // first the file, then the reference system.
    MainWindowTest::when_modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath()) << "beside the study";
        MainWindowTest::accept_file(dialog, base);
        answer_crs(QStringLiteral("EPSG:2154"), &offered);
    });
    // Listens before the export starts, so its end cannot be missed.
    QSignalSpy done(w.get(), &ResultsWindow::gis_exported);
    w->findChild<QAction*>(QStringLiteral("action_export_gis"))->trigger();
    // Waiting runs the event loop, for 20 s at most, while the export works in the background.
    ASSERT_TRUE(done.wait(20000));
    // Taking the signal out of the spy leaves it empty for the second export below.
    EXPECT_EQ(done.takeFirst().value(0).toBool(), true);
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
    EXPECT_EQ(offered, QString()) << "a study without a reference system offers none";
    EXPECT_EQ(study->gis_crs(), QStringLiteral("EPSG:2154")) << "and remembers the answer";

    // The export added the .gpkg suffix to the name given without one.
    GDALDataset* map = GDALDataset::Open(QFile::encodeName(base + QStringLiteral(".gpkg")).constData(),
        GDAL_OF_VECTOR | GDAL_OF_READONLY);
    ASSERT_NE(map, nullptr);
    OGRLayer* sections = map->GetLayerByName("cross_sections");
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->GetFeatureCount(), total_sections());
    const OGRSpatialReference* srs = sections->GetSpatialRef();
    EXPECT_STREQ(srs ? srs->GetAuthorityCode(nullptr) : "none", "2154");
    // GetNextFeature hands its feature over to the caller, so the pointer here must free it.
    std::unique_ptr<OGRFeature> first(sections->GetNextFeature());
    EXPECT_DOUBLE_EQ(first->GetFieldAsDouble("max_water_level"), 3.0);
    OGRLayer* extent = map->GetLayerByName("flood_extent");
    ASSERT_NE(extent, nullptr);
    std::vector<double> areas;
    for (auto& feature : *extent)
        areas.push_back(feature->GetGeometryRef()->toPolygon()->get_Area());
    ASSERT_EQ(areas.size(), 2u);
    // Width at the peak times length: 3.5 × 200 = 700 m² for the first reach and 3.5 × 300 = 1050
    // m² for the second.
    EXPECT_NEAR(areas[0], 3.5 * 200, 1e-6);
    EXPECT_NEAR(areas[1], 3.5 * 300, 1e-6);
    // The layers and their reference system belong to the dataset and must not be used after this.
    GDALClose(map);

    // Neither folder of this path exists, so the file cannot be created. Calling the export
    // directly skips both dialogs.
    const QString unwritable = path(QStringLiteral("no/dir/map.gpkg"));
    w->export_gis_file(unwritable);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.takeFirst().value(0).toBool(), false);
    // Compares the whole list: the failure gives one alert, besides the false in the signal, and
    // the first export gave none.
    EXPECT_EQ(alerts,
        QStringList { QStringLiteral("File write error: Cannot write '%1': No such file or directory").arg(unwritable) });
    // The handler refers to the local list of alerts and must not stay set once this test has
    // returned.
    ExeceptionWithMessageBox::set_alert_handler(nullptr);
}
