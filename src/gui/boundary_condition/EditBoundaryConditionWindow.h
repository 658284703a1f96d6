#pragma once

#include "core/model/boundary_condition/BoundaryCondition.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class ValueTableModel;
class ValueTablePlot;
class WD50Sigma;

// The two-column table of one boundary condition with its plot, and the
// d50 and sigma of a solid condition.
class EditBoundaryConditionWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "EditBoundaryConditions";
    static constexpr const char* _tavelo_name = "Edit Boundary Conditions";
    static QVector<FormObject> form_objects();

    EditBoundaryConditionWindow(BoundaryConditionPtr condition, Study* study, QWidget* parent = nullptr);
    ~EditBoundaryConditionWindow() override;

    const BoundaryConditionPtr& condition() const { return _condition; }
    ValueTableModel* table_model() const { return _table_model; }
    ValueTablePlot* plot() const { return _plot.get(); }
    // Null unless the condition is solid.
    WD50Sigma* d50_sigma() const { return _d50_sigma; }

    void add();
    void delete_();
    void sort();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _update() override;
    void _propagated_update(Modules key) override;

private:
    QString make_title() const;
    void changed();
    void set_meta_data(const QString& key, double value);
    void show_meta_data();

    BoundaryConditionPtr _condition;
    ValueTableModel* _table_model;
    std::unique_ptr<ValueTablePlot> _plot;
    WD50Sigma* _d50_sigma = nullptr;
};
