/*
 * Declares the editor window for a single reservoir. The shared series window keeps the model and
 * the plot under their base types, and the accessors here give them back under their own.
 */
#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/framework/FormObject.h"
#include "gui/reservoir/ReservoirPlot.h"
#include "gui/reservoir/ReservoirRowsModel.h"
#include "gui/series/EditSeriesWindow.h"

// The elevation and area table of one reservoir, with its curve.
class EditReservoirWindow : public EditSeriesWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Reservoir";
    static constexpr const char* _tavelo_name = "Edit Reservoir";
    static QVector<FormObject> form_objects();

    EditReservoirWindow(ReservoirPtr reservoir, Study* study, QWidget* parent = nullptr);

    const ReservoirPtr& reservoir() const { return _reservoir; }
    // The unchecked casts here and in plot() hold because the constructor passes exactly these
    // types to set_up.
    ReservoirRowsModel* table_model() const { return static_cast<ReservoirRowsModel*>(_series_model); }
    ReservoirPlot* plot() const { return static_cast<ReservoirPlot*>(_series_plot.get()); }

private:
    QString make_title() const override;

    ReservoirPtr _reservoir;
};
