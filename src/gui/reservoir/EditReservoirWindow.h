#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class ReservoirPlot;
class ReservoirRowsModel;

// The elevation and area table of one reservoir, with its curve.
class EditReservoirWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Reservoir";
    static constexpr const char* _tavelo_name = "Edit Reservoir";
    static QVector<FormObject> form_objects();

    EditReservoirWindow(ReservoirPtr reservoir, Study* study, QWidget* parent = nullptr);
    ~EditReservoirWindow() override;

    const ReservoirPtr& reservoir() const { return _reservoir; }
    ReservoirRowsModel* table_model() const { return _table_model; }
    ReservoirPlot* plot() const { return _plot.get(); }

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

    ReservoirPtr _reservoir;
    ReservoirRowsModel* _table_model;
    std::unique_ptr<ReservoirPlot> _plot;
};
