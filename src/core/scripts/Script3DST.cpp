/*
 * Draws the cross-sections and guide lines of an ST file as coloured lines and hands them to a
 * view that the program registers beforehand with set_viewer(). run() imports the file into a
 * Reach, computes the guide lines, logs the x values, then lets scene_of() turn the geometry into
 * a Scene3D with equal axis limits. The view gets a callback that reads a flag set by the signal
 * handlers, so an interrupt reaches it without the script touching any window. Standard exceptions
 * on the way are logged and give status 1.
 */
#include "core/scripts/Script3DST.h"

#include "core/geometry/Reach.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <limits>
#include <stdexcept>

namespace {

// A static inside the function is built on first use, so set_viewer() works at whatever moment of
// start-up it is called.
Script3DST::Viewer& viewer_slot()
{
    static Script3DST::Viewer viewer;
    return viewer;
}

// Ctrl+C or a termination request closes the view, as the user would: the
// script then ends normally.
volatile std::sig_atomic_t interrupted = 0;

extern "C" void on_interrupt(int) { interrupted = 1; }

class InterruptsCloseTheView {
public:
    // Clears the flag before the handlers go in, so an interrupt from an earlier run cannot close
    // this view at once. The previous handlers are kept for the destructor.
    InterruptsCloseTheView()
    {
        interrupted = 0;
        _int = std::signal(SIGINT, on_interrupt);
        _term = std::signal(SIGTERM, on_interrupt);
    }
    ~InterruptsCloseTheView()
    {
        std::signal(SIGINT, _int);
        std::signal(SIGTERM, _term);
    }
    InterruptsCloseTheView(const InterruptsCloseTheView&) = delete;
    InterruptsCloseTheView& operator=(const InterruptsCloseTheView&) = delete;

private:
    void (*_int)(int);
    void (*_term)(int);
};

QString sequence(const std::vector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << decimal_text(v);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString sequences(const std::vector<std::vector<double>>& lists)
{
    QStringList texts;
    for (const auto& values : lists)
        texts << sequence(values);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Stops at the shortest of the three lists: 5, 4 and 5 values give 4 points, and no index runs
// past an end.
Polyline3D polyline(
    const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& z, const char* color)
{
    Polyline3D line { {}, QString::fromLatin1(color), 1.0 };
    const size_t n = std::min({ x.size(), y.size(), z.size() });
    line.points.reserve(n);
    for (size_t i = 0; i < n; ++i)
        line.points.push_back({ x[i], y[i], z[i] });
    return line;
}

}

std::array<std::pair<double, double>, 3> equal_limits(const std::vector<Polyline3D>& lines)
{
    std::array<double, 3> low, high;
    low.fill(std::numeric_limits<double>::infinity());
    high.fill(-std::numeric_limits<double>::infinity());
    for (const Polyline3D& line : lines)
        for (const auto& p : line.points)
            for (size_t a = 0; a < 3; ++a)
                if (!std::isnan(p[a])) {
                    low[a] = std::min(low[a], p[a]);
                    high[a] = std::max(high[a], p[a]);
                }
    double radius = 0.0;
    for (size_t a = 0; a < 3; ++a) {
        // Still inverted means that no number was seen on this axis, which then becomes 0 … 1.
        if (low[a] > high[a]) {
            low[a] = 0.0;
            high[a] = 1.0;
        }
        // The widest axis sets the half-length for all three: data over 0 … 10, 2 … 4 and 5 … 5
        // give radius 5, hence limits 0 … 10, -2 … 8 and 0 … 10.
        radius = std::max(radius, (high[a] - low[a]) / 2);
    }
    std::array<std::pair<double, double>, 3> limits;
    for (size_t a = 0; a < 3; ++a) {
        const double middle = (low[a] + high[a]) / 2;
        limits[a] = { middle - radius, middle + radius };
    }
    return limits;
}

void Script3DST::set_viewer(Viewer viewer) { viewer_slot() = std::move(viewer); }

void Script3DST::usage() { logger::info(QStringLiteral("Usage : %1 3DST <INPUT_ST_FILE>").arg(_args.value(0))); }

Scene3D Script3DST::scene_of(Reach& reach)
{
    Scene3D scene;
    for (const ProfileXYZPtr& profile : reach.profiles())
        scene.lines.push_back(polyline(profile->x(), profile->y(), profile->z(), "red"));
    const auto gx = reach.get_guidelines_x(), gy = reach.get_guidelines_y(), gz = reach.get_guidelines_z();
    for (size_t i = 0; i < std::min({ gx.size(), gy.size(), gz.size() }); ++i)
        scene.lines.push_back(polyline(gx[i], gy[i], gz[i], "blue"));
    scene.limits = equal_limits(scene.lines);
    return scene;
}

int Script3DST::run()
{
    if (_args.size() < 3) {
        logger::error(QStringLiteral("Arguments parcing: ") + QStringLiteral("the ST file is missing"));
        return 1;
    }
    const QString file = _args[2];
    logger::info(QStringLiteral("Use ST file: ") + file);
    const InterruptsCloseTheView interrupts;
    try {
        Reach reach(std::make_shared<SavedStatus>());
        const auto imported = reach.import_geometry(file);
        if (!imported || imported->empty())
            throw std::runtime_error(QStringLiteral("no cross-section read from %1").arg(file).toStdString());
        // Must come before scene_of(), which reads the guide lines but does not compute them.
        reach.compute_guidelines();
        logger::info(sequences(reach.get_x()));

        const Viewer& viewer = viewer_slot();
        if (!viewer)
            throw std::runtime_error("this program has no 3-D view");
        Scene3D scene = scene_of(reach);
        scene.title = file;
        viewer(scene, [] { return interrupted != 0; });
    } catch (const std::exception& error) {
        logger::error(QString::fromUtf8(error.what()));
        return 1;
    }
    return 0;
}
