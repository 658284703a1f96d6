/*
 * Declares the editor window for one contribution's series. The base stores the model and plot
 * under their general types, and the accessors here give back the concrete ones.
 */
#pragma once

#include "core/model/lateral_contribution/LateralContribution.h"
#include "gui/framework/FormObject.h"
#include "gui/lateral_contribution/ContributionPlot.h"
#include "gui/lateral_contribution/SeriesTableModel.h"
#include "gui/series/EditSeriesWindow.h"

// The series of one lateral contribution (time and discharge for the
// contributions proper) with its plot.
class EditLateralContributionWindow : public EditSeriesWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "EditLateralContribution";
    static constexpr const char* _tavelo_name = "Edit lateral contribution";
    static QVector<FormObject> form_objects();

    EditLateralContributionWindow(LateralContributionPtr contribution, Study* study, QWidget* parent = nullptr);

    const LateralContributionPtr& contribution() const { return _contribution; }
    // This cast and the next are unchecked: they hold because the constructor passes exactly these
    // two types to set_up().
    SeriesTableModel* table_model() const { return static_cast<SeriesTableModel*>(_series_model); }
    ContributionPlot* plot() const { return static_cast<ContributionPlot*>(_series_plot.get()); }

private:
    QString make_title() const override;

    // Shared ownership keeps the contribution alive while its editor is open, even once the list
    // has dropped it.
    LateralContributionPtr _contribution;
};
