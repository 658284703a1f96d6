#pragma once

#include "gui/framework/plot/TaveloPlot.h"
#include "gui/results/ResultsPlotData.h"

#include <optional>
#include <qcustomplot.h>

class QCPAxis;
class QCPCurve;
class QCPGraph;

namespace results {

// What every results plot shares: the results it reads, and the reach,
// cross-section and time it shows (at first the first reach, its first
// cross-section and the last time).
class ResultsPlot : public TaveloPlot {
public:
    ResultsPlot(PlotDataPtr data, int reach, int profile, std::shared_ptr<const TaveloTranslate> trad,
        TaveloCanvas* canvas, TaveloPlotToolbar* toolbar, QWidget* parent);

    // Also goes back to the reach's first cross-section.
    void set_reach(int reach);
    void set_profile(int profile);
    void set_timestamp(double timestamp);
    // New results, shown at their last time.
    void set_results(PlotDataPtr data);

    int reach_index() const { return _reach; }
    int profile_index() const { return _profile; }
    double timestamp() const;
    const PlotDataPtr& data() const { return _data; }

    void draw() override;
    void update(std::optional<int> index = std::nullopt) override;

protected:
    virtual void draw_all() = 0;
    // The partial updates; by default the plot is drawn again.
    virtual void on_profile() { draw(); }
    virtual void on_timestamp() { draw(); }

    ReachPtr reach() const { return _data->reach(_reach); }
    ProfilePtr profile() const { return _data->profile(_reach, _profile); }

    // A line of the given pen, without markers unless asked.
    QCPGraph* new_graph(const QPen& pen, bool markers = false, QCPAxis* value_axis = nullptr);
    QCPCurve* new_curve(const QPen& pen);
    // Markers only, of that shape, colour and size.
    QCPGraph* new_markers(int shape, const QColor& color, double size = 3);

    PlotDataPtr _data;
    int _reach;
    int _profile;
    int _time = -1; // index into the sorted times
};

// A legend entry for what is not a plottable, such as a cursor: a short
// line in its pen, upright for an upright line, beside its text.
class LineLegendItem : public QCPAbstractLegendItem {
public:
    LineLegendItem(QCPLegend* legend, const QPen& pen, const QString& text, bool upright);
    const QString& text() const { return _text; }
    void set_text(const QString& text) { _text = text; }

protected:
    void draw(QCPPainter* painter) override;
    QSize minimumOuterSizeHint() const override;

private:
    QPen _pen;
    QString _text;
    bool _upright;
};

// The texts of a canvas's legend, in its order.
QStringList legend_texts(QCustomPlot* canvas);

// The lowest and highest elevation of a section; none without points.
std::optional<std::pair<double, double>> elevation_range(const ProfileXYZ& geometry);

}
