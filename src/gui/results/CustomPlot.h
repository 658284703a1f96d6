#pragma once

#include "gui/results/ResultsPlot.h"

#include <QStringList>

class ResultsTranslate;

namespace results {

// Chosen quantities along the reach at the current time (x "kp") or at the
// current cross-section over time (x "time"): metres on the left axis,
// discharges on the right one beside them, or on the left one alone.
class CustomPlot : public ResultsPlot {
public:
    CustomPlot(PlotDataPtr data, int reach, int profile, double timestamp, const QString& x, const QStringList& y,
        std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas = nullptr,
        TaveloPlotToolbar* toolbar = nullptr, QWidget* parent = nullptr);

    const QString& x_key() const { return _x; }
    const QStringList& y_keys() const { return _y; }
    // The units in use, sorted: "0-meter", "1-m3s".
    QStringList units() const;
    // The axis the quantity is drawn on.
    QCPAxis* axis_of(const QString& key) const;
    // The drawn line of a quantity; null when not chosen.
    QCPGraph* line(const QString& key) const;
    // An axis's title names the quantities drawn on it.
    QString axis_label(const QString& unit) const;

protected:
    void draw_all() override;
    // Along the reach another cross-section changes nothing drawn.
    void on_profile() override;
    // Over time another time changes nothing drawn.
    void on_timestamp() override;

private:
    QString _x;
    QStringList _y;
    QMap<QString, QCPGraph*> _lines;
};

}
