#include "ResultsFixture.h"

#include "core/config/Config.h"
#include "gui/framework/plot/FigureSizeDialog.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/results/CustomPlot.h"
#include "gui/results/PlotH.h"
#include "gui/results/PlotKPC.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

namespace {

// Every drawn line of a plot, by its name; a nameless one is listed as
// "(nameless)". The mark of the current time on a line is no line.
QStringList drawn_names(QCustomPlot* canvas)
{
    QStringList names;
    for (int i = 0; i < canvas->plottableCount(); ++i) {
        QCPAbstractPlottable* p = canvas->plottable(i);
        const auto* graph = qobject_cast<QCPGraph*>(p);
        const auto* curve = qobject_cast<QCPCurve*>(p);
        const bool empty = (graph && graph->dataCount() == 0) || (curve && curve->dataCount() == 0);
        const bool mark = graph && graph->lineStyle() == QCPGraph::lsNone && graph->dataCount() == 1;
        if (!empty && !mark)
            names << (p->name().isEmpty() ? QStringLiteral("(nameless)") : p->name());
    }
    return names;
}

double cursor_time(results::PlotH* plot)
{
    EXPECT_EQ(plot->cursor()->point1->coords().x(), plot->cursor()->point2->coords().x()) << "upright";
    return plot->cursor()->point1->coords().x();
}

TEST_F(ResultsTest, TheHydrographCursorFollowsTheTimeAndEveryLineHasItsLegend)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    results::PlotH* h = w->plot_h();
    ASSERT_NE(h->cursor(), nullptr);
    EXPECT_EQ(cursor_time(h), 120.0);
    w->time_slider()->setValue(1);
    EXPECT_EQ(cursor_time(h), 60.0);
    w->button("firstButton")->click();
    EXPECT_EQ(cursor_time(h), 0.0);

    EXPECT_EQ(results::legend_texts(h->canvas()),
        (QStringList { QStringLiteral("Max discharge of the reach"), QStringLiteral("Discharge at cross-section 0"), QStringLiteral("Current time") }));
    // The legend names the section shown, by its KP when it has no name.
    w->update(std::nullopt, 2);
    EXPECT_EQ(results::legend_texts(h->canvas()).value(1), QStringLiteral("Discharge at cross-section 200"));
    // A redraw for another reach keeps one cursor entry, not one per drawing.
    w->update(1);
    EXPECT_EQ(results::legend_texts(h->canvas()).count(QStringLiteral("Current time")), 1);
    EXPECT_EQ(cursor_time(h), 0.0);

    // Every line drawn in the hydrograph and the long profile is in the
    // legend, under a name, and the legend is under the axes, where it
    // covers no curve of a plot a quarter of a small screen.
    for (TaveloPlot* plot : std::initializer_list<TaveloPlot*> { w->plot_h(), w->plot_kpc() }) {
        EXPECT_EQ(plot->canvas()->legend->layout(), plot->canvas()->plotLayout());
        const QStringList legend = results::legend_texts(plot->canvas());
        for (const QString& name : drawn_names(plot->canvas()))
            EXPECT_TRUE(legend.contains(name)) << name.toStdString() << " in " << legend.join(" | ").toStdString();
    }
    EXPECT_TRUE(results::legend_texts(w->plot_kpc()->canvas()).contains(QStringLiteral("Current cross-section")));
}

// Water from 1 to 3 m and discharges of 10 to 22 m³/s: an axis from 0 would
// squeeze them against its top.
TEST_F(ResultsTest, CustomPlotAxesSpanTheirDataAndNameTheirQuantities)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    w->update(std::nullopt, 1);
    const struct {
        const char* x;
        QStringList y;
        QString left;
        QCPRange left_range;
        QString right;
    } cases[] = {
        // Over time at the second section: Z 1, 2, 3 and Q 10, 11, 12.
        { "time", { QStringLiteral("water_elevation") }, QStringLiteral("Water elevation (m)"), QCPRange(0.9, 3.1),
            QString() },
        { "time", { QStringLiteral("discharge") }, QStringLiteral("Discharge (m³/s)"), QCPRange(9.9, 12.1),
            QString() },
        // Along the reach at the last time: beds at 0 m, water at 3 m.
        { "kp", { QStringLiteral("elevation"), QStringLiteral("water_elevation"), QStringLiteral("discharge") },
            QStringLiteral("Bed and water elevation (m)"), QCPRange(-0.15, 3.15), QStringLiteral("Discharge (m³/s)") },
        { "kp", { QStringLiteral("elevation") }, QStringLiteral("Bed elevation (m)"), QCPRange(-0.5, 0.5),
            QString() },
    };
    for (const auto& c : cases) {
        w->add_custom_plot(QString::fromLatin1(c.x), c.y);
        results::CustomPlot* plot
            = w->custom_plot(QString::fromLatin1(c.x) + QStringLiteral(": ") + c.y.join(QLatin1Char(',')));
        ASSERT_NE(plot, nullptr) << c.x;
        const std::string what = c.x + std::string(" ") + c.y.join(',').toStdString();
        EXPECT_EQ(plot->canvas()->yAxis->label(), c.left) << what;
        EXPECT_NEAR(plot->canvas()->yAxis->range().lower, c.left_range.lower, 1e-9) << what;
        EXPECT_NEAR(plot->canvas()->yAxis->range().upper, c.left_range.upper, 1e-9) << what;
        EXPECT_EQ(plot->canvas()->yAxis2->visible(), !c.right.isEmpty()) << what;
        if (!c.right.isEmpty()) {
            EXPECT_EQ(plot->canvas()->yAxis2->label(), c.right) << what;
            EXPECT_EQ(plot->canvas()->yAxis2->range(), QCPRange(1, 23)) << what;
        }
    }
}

TEST_F(ResultsTest, TheSpeedBoxSetsThePlayPeriod)
{
    write_flood({ 0, 60, 120 });
    auto w = window(read());
    QSpinBox* speed = w->speed_box();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->value(), 10);
    EXPECT_EQ(speed->maximum(), ResultsWindow::fastest_speed);
    EXPECT_EQ(w->play_timer()->interval(), 100);
    w->button("playButton")->click();
    for (const auto& [steps, period] : { std::pair { 25, 40 }, { 100, 10 }, { 1, 1000 } }) {
        speed->setValue(steps);
        EXPECT_EQ(w->play_timer()->interval(), period) << steps << " steps/s";
        EXPECT_TRUE(w->play_timer()->isActive()) << "a speed change does not stop the animation";
    }
    // At the fastest speed the animation asks for a step every 10 ms, and
    // steps (how many a loaded machine draws in a given time is the
    // benchmark's to measure, not this test's).
    speed->setValue(speed->maximum());
    EXPECT_EQ(w->play_timer()->interval(), 1000 / ResultsWindow::fastest_speed);
    QSignalSpy steps(w->time_slider(), &QSlider::valueChanged);
    EXPECT_TRUE(QTest::qWaitFor([&steps] { return steps.count() >= 2; }, 5000));
    w->button("playButton")->click();
    EXPECT_FALSE(w->play_timer()->isActive());
}

// The pixel counts of a figure of that size on paper at that resolution,
// and the resolution written in the file.
TEST_F(ResultsTest, FiguresHaveTheSizeAndResolutionAsked)
{
    write_flood({ 0, 60 });
    auto w = window(read());
    w->resize(1200, 800);
    w->show();
    TaveloPlotToolbar* toolbar = w->plot_kpc()->toolbar();
    const struct {
        FigureSize size;
        QSize pixels;
    } cases[] = {
        { { 210, 148.5, 300, true }, QSize(2480, 1754) },
        { { 100, 50, 150, false }, QSize(591, 295) },
        { { 210, 99, 72, true }, QSize(595, 281) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.size.pixels(), c.pixels);
        for (const char* ext : { "png", "jpg" }) {
            const QString file = path(QStringLiteral("figure_%1.%2").arg(c.size.dpi).arg(QLatin1String(ext)));
            toolbar->write_figure(file, c.size);
            const QImage image(file);
            EXPECT_EQ(image.size(), c.pixels) << ext << " at " << c.size.dpi;
            EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.size.dpi, 0.5) << ext;
            EXPECT_NEAR(image.dotsPerMeterY() * 0.0254, c.size.dpi, 0.5) << ext;
        }
    }
    // Texts keep their size on paper: the axis title of a figure twice as
    // fine is twice as many pixels high, not the same.
    const auto ink_rows = [&](int dpi) {
        const QString file = path(QStringLiteral("ink_%1.png").arg(dpi));
        toolbar->write_figure(file, { 100, 60, dpi, false });
        const QImage image(file);
        // The band left of the y axis holds only its title and tick labels.
        int first = image.height(), last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 40; ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    first = std::min(first, y);
                    last = std::max(last, y);
                }
        return last - first;
    };
    const int coarse = ink_rows(150);
    EXPECT_NEAR(double(ink_rows(300)) / coarse, 2.0, 0.1) << coarse;

    // A document's page is the size on paper, in points.
    const QString pdf = path(QStringLiteral("figure.pdf"));
    toolbar->write_figure(pdf, { 210, 99, 300, false });
    QFile document(pdf);
    ASSERT_TRUE(document.open(QIODevice::ReadOnly));
    const QByteArray bytes = document.readAll();
    const QString content = QString::fromLatin1(bytes.constData(), bytes.size());
    const QRegularExpressionMatch box
        = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(content);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 595, 1);
    EXPECT_NEAR(box.captured(2).toDouble(), 281, 1);
}

// Answers the next dialog of that class once it is the modal one.
template <class Dialog> void when_dialog(std::function<void(Dialog*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// The save button asks the size after the file, A4 wide at 300 dpi and
// of the plot's proportions at first, then as last chosen, in the
// configuration.
TEST_F(ResultsTest, TheSaveButtonAsksTheSizeAndTheConfigurationKeepsIt)
{
    const QString config_path = path(QStringLiteral("config.sqlite3"));
    auto config = Config::load(config_path);
    TaveloPlotToolbar::set_config(config.get());
    write_flood({ 0, 60 });
    auto w = window(read());
    w->resize(1200, 800);
    w->show();
    TaveloPlotToolbar* toolbar = w->plot_h()->toolbar();
    const double ratio = double(w->plot_h()->canvas()->height()) / w->plot_h()->canvas()->width();

    const auto save = [&](const QString& file, const std::function<void(FigureSizeDialog*)>& answer) {
        when_dialog<QFileDialog>([&, file](QFileDialog* dialog) {
            dialog->setDirectory(QFileInfo(file).absolutePath());
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(file).fileName());
            else
                dialog->selectFile(file);
            when_dialog<FigureSizeDialog>(answer);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        toolbar->save_figure();
    };

    FigureSize offered;
    save(path(QStringLiteral("first.png")), [&](FigureSizeDialog* dialog) {
        offered = dialog->value();
        EXPECT_EQ(dialog->pixels_text(), QStringLiteral("%1 × %2 pixels").arg(offered.pixels().width()).arg(offered.pixels().height()));
        // The height follows the width while the proportions are kept.
        dialog->width_box()->setValue(100);
        EXPECT_NEAR(dialog->height_box()->value(), 100 * ratio, 0.05);
        EXPECT_FALSE(dialog->height_box()->isEnabled());
        dialog->keep_ratio_box()->setChecked(false);
        dialog->height_box()->setValue(40);
        dialog->dpi_box()->setValue(200);
        dialog->accept();
    });
    EXPECT_EQ(offered.width_mm, 210);
    EXPECT_EQ(offered.dpi, 300);
    EXPECT_TRUE(offered.keep_ratio);
    EXPECT_NEAR(offered.height_mm, 210 * ratio, 0.05);
    EXPECT_EQ(QImage(path(QStringLiteral("first.png"))).size(), QSize(787, 315));

    // Cancelling the size writes nothing.
    save(path(QStringLiteral("cancelled.png")), [](FigureSizeDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("cancelled.png"))));

    TaveloPlotToolbar::set_config(nullptr);
    config.reset();
    const auto again = Config::load(config_path);
    EXPECT_EQ(again->figure_width_mm, 100);
    EXPECT_EQ(again->figure_height_mm, 40);
    EXPECT_EQ(again->figure_dpi, 200);
    EXPECT_FALSE(again->figure_keep_ratio);
    TaveloPlotToolbar::set_config(again.get());
    FigureSize next;
    save(path(QStringLiteral("second.png")), [&](FigureSizeDialog* dialog) {
        next = dialog->value();
        dialog->accept();
    });
    TaveloPlotToolbar::set_config(nullptr);
    EXPECT_EQ(next.width_mm, 100);
    EXPECT_EQ(next.height_mm, 40);
    EXPECT_EQ(next.dpi, 200);
    EXPECT_EQ(QImage(path(QStringLiteral("second.png"))).size(), QSize(787, 315));
}

}
