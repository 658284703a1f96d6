/*
 * Sets up the editor of a single condition: a table model and a plot share the same condition
 * object, and edits go through the window's undo stack. A solid condition also gets a d50 and
 * sigma widget, whose changes become commands on that same stack. Undo and redo therefore have to
 * write the condition's values back into the widget, while updates from other windows only rebuild
 * the title.
 */
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"

#include "core/model/study/Study.h"
#include "gui/boundary_condition/BCTranslate.h"
#include "gui/boundary_condition/BoundaryConditionCommands.h"
#include "gui/boundary_condition/WD50Sigma.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

using boundary_condition::Solid;

QVector<FormObject> EditBoundaryConditionWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_table") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

EditBoundaryConditionWindow::EditBoundaryConditionWindow(
    BoundaryConditionPtr condition, Study* study, QWidget* parent)
    : EditSeriesWindow(window_class<EditBoundaryConditionWindow>(), study, std::make_shared<BCETranslate>(),
        Modules::BOUNDARY_CONDITION, parent)
    , _condition(std::move(condition))
{
    // The address tells this editor from those of other conditions;
    // BoundaryConditionWindow::edit() searches with the same pointer to avoid opening a second
    // one.
    _hash_data << _condition.get();
    // The title reads _condition, so it can only be made once that member is set.
    retitle();

    QTableView* view = table_view();
    auto* model
        = make_table_model<ValueTableModel>(_condition, study->time_system(), view, undo_stack(), _trad, nullptr);
    const auto [canvas, toolbar] = add_canvas();
    // The plot takes its axis labels from the model's headers, so the model has to exist first.
    set_up(model,
        std::make_unique<ValueTablePlot>(_condition, study->time_system(),
            model->headerData(0, Qt::Horizontal).toString(), model->headerData(1, Qt::Horizontal).toString(), _trad,
            canvas, toolbar, view, this),
        "action_add", "action_del", "action_sort");

    // The cast succeeds only for a solid condition; for the others _d50_sigma stays null.
    if (std::dynamic_pointer_cast<Solid>(_condition)) {
        _d50_sigma = new WD50Sigma(this);
        find<QVBoxLayout>(QStringLiteral("verticalLayout_table"))->addWidget(_d50_sigma);
        // The boxes are filled before their signals are connected, so opening the window adds
        // nothing to the undo history.
        show_meta_data();
        connect(_d50_sigma, &WD50Sigma::d50_changed, this, [this](double v) { set_meta_data(QStringLiteral("d50"), v); });
        connect(_d50_sigma, &WD50Sigma::sigma_changed, this,
            [this](double v) { set_meta_data(QStringLiteral("sigma"), v); });
    }
}

QString EditBoundaryConditionWindow::make_title() const
{
    const OrderedTexts& global = *_trad->get_dict(QStringLiteral("global"));
    // A condition without a node shows the translated "not associated" text. For example,
    // condition "Inflow" with id 3 at node "N1" ends the title with "Inflow (3) (", its type's
    // long name and " - N1)".
    const QString node
        = _condition->has_node() ? _condition->node()->name() : global.value(QStringLiteral("not_associated")).value_or(QString());
    const QString type = _trad->get_dict(QStringLiteral("long_types"))->value(_condition->bctype()).value_or(QString());
    return QCoreApplication::translate("BoundaryCondition", "Edit boundary conditions") + QStringLiteral(" - ")
        + _study->name() + QStringLiteral(" ") + QStringLiteral(" - ") + _condition->name() + QStringLiteral(" (")
        + QString::number(_condition->id()) + QStringLiteral(") ") + QStringLiteral("(") + type
        + QStringLiteral(" - ") + node + QStringLiteral(")");
}

void EditBoundaryConditionWindow::set_meta_data(const QString& key, double value)
{
    // Pushing runs the command's redo at once, so the condition already holds the new value when
    // the update goes out. The unchecked cast holds because only the solid condition's widget is
    // connected to this method.
    undo_stack()->push(new boundary_condition::SetMetaDataCommand(std::static_pointer_cast<Solid>(_condition), key, value));
    _propagate_update(Modules::BOUNDARY_CONDITION);
}

void EditBoundaryConditionWindow::show_meta_data()
{
    if (!_d50_sigma)
        return;
    const auto solid = std::static_pointer_cast<Solid>(_condition);
    _d50_sigma->set_d50(solid->d50());
    _d50_sigma->set_sigma(solid->sigma());
}

void EditBoundaryConditionWindow::_undo()
{
    EditSeriesWindow::_undo();
    // The undone command may have been a d50 or sigma change, which the table does not show. The
    // setters block the boxes' signals; otherwise this refresh would push a new command and drop
    // the redo history.
    show_meta_data();
}

void EditBoundaryConditionWindow::_redo()
{
    EditSeriesWindow::_redo();
    show_meta_data();
}

void EditBoundaryConditionWindow::_propagated_update(Modules key)
{
    if (key.contains(Modules::BOUNDARY_CONDITION) || key.contains(Modules::NETWORK))
        retitle();
}
