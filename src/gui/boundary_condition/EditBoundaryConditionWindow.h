#pragma once

#include "core/model/boundary_condition/BoundaryCondition.h"
#include "gui/boundary_condition/ValueTableModel.h"
#include "gui/boundary_condition/ValueTablePlot.h"
#include "gui/framework/FormObject.h"
#include "gui/series/EditSeriesWindow.h"

class WD50Sigma;

// The two-column table of one boundary condition with its plot, and the
// d50 and sigma of a solid condition.
class EditBoundaryConditionWindow : public EditSeriesWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "EditBoundaryConditions";
    static constexpr const char* _tavelo_name = "Edit Boundary Conditions";
    static QVector<FormObject> form_objects();

    EditBoundaryConditionWindow(BoundaryConditionPtr condition, Study* study, QWidget* parent = nullptr);

    const BoundaryConditionPtr& condition() const { return _condition; }
    ValueTableModel* table_model() const { return static_cast<ValueTableModel*>(_series_model); }
    ValueTablePlot* plot() const { return static_cast<ValueTablePlot*>(_series_plot.get()); }
    // Null unless the condition is solid.
    WD50Sigma* d50_sigma() const { return _d50_sigma; }

    // The d50/sigma spin boxes then show the condition's values.
    void _undo() override;
    void _redo() override;
    // The list renames the condition, changes its type or its node: the
    // title follows.
    void _propagated_update(Modules key) override;

private:
    QString make_title() const override;
    void set_meta_data(const QString& key, double value);
    void show_meta_data();

    BoundaryConditionPtr _condition;
    WD50Sigma* _d50_sigma = nullptr;
};
