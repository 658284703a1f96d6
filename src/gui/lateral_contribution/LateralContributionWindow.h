#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <QUndoStack>
#include <array>
#include <memory>

class LateralContributionTableModel;
class LateralContributionDelegate;
class LCTranslate;
class PlotXY;
class QTabWidget;
class TaveloTableModel;
class TaveloCanvas;

// The study's lateral contributions in their three sub-lists, beside a plan
// view of the selected contribution's reach with its KP range highlighted.
class LateralContributionWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "LateralContributions";
    static constexpr const char* _tavelo_name = "Lateral contribution";
    static QVector<FormObject> form_objects();

    LateralContributionWindow(Study* study, QWidget* parent = nullptr);
    ~LateralContributionWindow() override;

    // The sub-list keys, in tab order.
    static const QStringList& tabs();
    QString current_tab() const;
    // 0 liquid, 1 solid, 2 suspenssion; anything else is logged.
    void set_active_tab(int index);
    LateralContributionTableModel* table_model(const QString& tab) const;
    LateralContributionDelegate* type_delegate(const QString& tab) const;
    LateralContributionDelegate* edge_delegate(const QString& tab) const;
    PlotXY* plot() const { return _plot.get(); }
    TaveloCanvas* canvas() const { return _canvas; }

    void add();
    void delete_();
    void sort();
    // Opens the editor of each selected contribution, or brings the open
    // one to the front.
    void edit();

    void _undo() override;
    void _redo() override;
    QUndoStack* current_undo_stack() const override { return current().undo; }
    void _copy() override { }
    void _paste() override { }
    void _propagated_update(Modules key) override;

private:
    struct Tab {
        QUndoStack* undo;
        LateralContributionDelegate* types;
        LateralContributionDelegate* edges;
        LateralContributionTableModel* model;
    };
    const Tab& current() const;
    void changed();
    void undo_redo(void (TaveloTableModel::*step)());
    // The first selected contribution of the current tab on its reach.
    void update_plot();

    std::shared_ptr<const LCTranslate> _words;
    std::array<Tab, 3> _tabs;
    QTabWidget* _tab_widget;
    TaveloCanvas* _canvas;
    std::unique_ptr<PlotXY> _plot;
};
