#pragma once

#include "core/model/lateral_contribution/LateralContribution.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class SeriesPlot;
class SeriesTableModel;

// The series of one lateral contribution (time and discharge for the
// contributions proper) with its plot.
class EditLateralContributionWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "EditLateralContribution";
    static constexpr const char* _tavelo_name = "Edit lateral contribution";
    static QVector<FormObject> form_objects();

    EditLateralContributionWindow(LateralContributionPtr contribution, Study* study, QWidget* parent = nullptr);
    ~EditLateralContributionWindow() override;

    const LateralContributionPtr& contribution() const { return _contribution; }
    SeriesTableModel* table_model() const { return _table_model; }
    SeriesPlot* plot() const { return _plot.get(); }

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

    LateralContributionPtr _contribution;
    SeriesTableModel* _table_model;
    std::unique_ptr<SeriesPlot> _plot;
};
