#pragma once

#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <QVector>

class BoundaryConditionListModel;
class GraphWidget;
class QTabWidget;
class QUndoStack;

// The study's boundary conditions, one tab per sub-list (liquid, solid,
// suspenssion), beside a small drawing of the network. Each tab has its
// own table and its own undo history.
class BoundaryConditionWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "BoundaryConditions";
    static constexpr const char* _tavelo_name = "Boundary conditions";
    static QVector<FormObject> form_objects();

    BoundaryConditionWindow(Study* study, QWidget* parent = nullptr);

    // 0 liquid, 1 solid, 2 suspenssion; another index is logged.
    void set_active_tab(int index);
    // The current page's sub-list key.
    QString current_tab() const;
    BoundaryConditionListModel* table_model(const QString& tab) const;
    QUndoStack* tab_undo_stack(const QString& tab) const;
    GraphWidget* graph_widget() const { return _graph_widget; }

    void add();
    void delete_();
    void sort();
    // Opens the data window of each selected condition, or brings the open
    // one to the front.
    void edit();

    void _undo() override;
    QUndoStack* current_undo_stack() const override { return tab_undo_stack(current_tab()); }
    void _redo() override;
    void _propagated_update(Modules key) override;

private:
    BoundaryConditionListModel* current_model() const;
    void changed();

    QTabWidget* _tabs;
    QVector<BoundaryConditionListModel*> _models;
    QVector<QUndoStack*> _stacks;
    GraphWidget* _graph_widget;
};
