#pragma once

#include "core/model/river/RiverReach.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>

class FrictionTableModel;
class PlotKPZ;
class PlotStricklers;
class QTableView;

class FrictionsTranslate : public MainTranslate {
public:
    FrictionsTranslate();
};

// The friction zones of one reach beside its long profile and its
// coefficients along the reach, the selected zone highlighted in both.
class FrictionsWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Frictions";
    static constexpr const char* _tavelo_name = "Edit frictions";
    static QVector<FormObject> form_objects();

    // Without a reach, the river's current one; the study must have one.
    // The configuration is the Strickler editor's: this window's key holds
    // none.
    FrictionsWindow(Study* study, Config* config, RiverReachPtr reach = nullptr, QWidget* parent = nullptr);
    ~FrictionsWindow() override;

    const RiverReachPtr& reach() const { return _reach; }
    FrictionTableModel* table_model() const { return _table; }
    PlotKPZ* plot_kpz() const { return _plot_kpz.get(); }
    PlotStricklers* plot_stricklers() const { return _plot_stricklers.get(); }

    void add();
    void delete_();
    void sort();
    void edit_stricklers();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;

private:
    void update_plots();

    RiverReachPtr _reach;
    Config* _stricklers_config;
    QTableView* _view;
    FrictionTableModel* _table;
    std::unique_ptr<PlotKPZ> _plot_kpz;
    std::unique_ptr<PlotStricklers> _plot_stricklers;
};
