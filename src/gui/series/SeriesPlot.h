#pragma once

#include "gui/framework/plot/TaveloPlot.h"

class QCPAbstractPlottable;

// Column 1 of a value series against column 0, as one line on free,
// re-limited and re-scaled axes. A series without rows leaves the plot
// empty; the next update draws it afresh. Each family makes its own line
// and gives it its points.
class SeriesPlot : public TaveloPlot {
public:
    SeriesPlot(QString label_x, QString label_y, std::shared_ptr<const TaveloTranslate> trad, TaveloCanvas* canvas,
        TaveloPlotToolbar* toolbar, QTableView* view, QWidget* parent);

    void draw() override;
    // Replaces the line's points once it is drawn.
    void update(std::optional<int> index = std::nullopt) override;

protected:
    // Ticks of a time column 0: durations "DDD:HH:MM:SS", else local dates.
    void set_time_ticks(bool durations);

    virtual int rows() const = 0;
    // A new line on the canvas, for _line.
    virtual QCPAbstractPlottable* new_line() = 0;
    virtual void set_points() = 0;

    QCPAbstractPlottable* _line = nullptr;
};
