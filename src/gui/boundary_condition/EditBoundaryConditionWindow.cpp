#include "gui/boundary_condition/EditBoundaryConditionWindow.h"

#include "core/model/study/Study.h"
#include "gui/boundary_condition/BCTranslate.h"
#include "gui/boundary_condition/BoundaryConditionCommands.h"
#include "gui/boundary_condition/ValueTableModel.h"
#include "gui/boundary_condition/ValueTablePlot.h"
#include "gui/boundary_condition/WD50Sigma.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"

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
    : TaveloWindow(window_class<EditBoundaryConditionWindow>(), QString(), study, nullptr,
        std::make_shared<BCETranslate>(), parent)
    , _condition(std::move(condition))
{
    _hash_data << _condition.get();
    _title = make_title();
    _set_title();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table_model
        = make_table_model<ValueTableModel>(_condition, study->time_system(), view, undo_stack(), _trad, nullptr);
    connect(_table_model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });

    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    auto* canvas = new TaveloCanvas(5, 4, 100, this);
    auto* toolbar = new TaveloPlotToolbar(canvas, this);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    _plot = std::make_unique<ValueTablePlot>(_condition, study->time_system(),
        _table_model->headerData(0, Qt::Horizontal).toString(), _table_model->headerData(1, Qt::Horizontal).toString(),
        _trad, canvas, toolbar, view, this);
    _plot->draw();

    if (std::dynamic_pointer_cast<Solid>(_condition)) {
        _d50_sigma = new WD50Sigma(this);
        find<QVBoxLayout>(QStringLiteral("verticalLayout_table"))->addWidget(_d50_sigma);
        show_meta_data();
        connect(_d50_sigma, &WD50Sigma::d50_changed, this, [this](double v) { set_meta_data(QStringLiteral("d50"), v); });
        connect(_d50_sigma, &WD50Sigma::sigma_changed, this,
            [this](double v) { set_meta_data(QStringLiteral("sigma"), v); });
    }

    const std::pair<const char*, void (EditBoundaryConditionWindow::*)()> actions[] = {
        { "action_add", &EditBoundaryConditionWindow::add },
        { "action_del", &EditBoundaryConditionWindow::delete_ },
        { "action_sort", &EditBoundaryConditionWindow::sort },
    };
    for (const auto& [name, operation] : actions) {
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
}

EditBoundaryConditionWindow::~EditBoundaryConditionWindow() = default;

QString EditBoundaryConditionWindow::make_title() const
{
    const OrderedTexts& global = *_trad->get_dict(QStringLiteral("global"));
    const QString node
        = _condition->has_node() ? _condition->node()->name() : global.value(QStringLiteral("not_associated")).value_or(QString());
    const QString type = _trad->get_dict(QStringLiteral("long_types"))->value(_condition->bctype()).value_or(QString());
    return QCoreApplication::translate("BoundaryCondition", "Edit boundary conditions") + QStringLiteral(" - ")
        + _study->name() + QStringLiteral(" ") + QStringLiteral(" - ") + _condition->name() + QStringLiteral(" (")
        + QString::number(_condition->id()) + QStringLiteral(") ") + QStringLiteral("(") + type
        + QStringLiteral(" - ") + node + QStringLiteral(")");
}

void EditBoundaryConditionWindow::changed()
{
    _plot->update();
    _propagate_update(Modules::BOUNDARY_CONDITION);
}

void EditBoundaryConditionWindow::set_meta_data(const QString& key, double value)
{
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

void EditBoundaryConditionWindow::add()
{
    const QVector<int> rows = _table_model->selected_rows();
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void EditBoundaryConditionWindow::delete_()
{
    const QVector<int> rows = _table_model->selected_rows();
    if (rows.isEmpty())
        return;
    _table_model->delete_(rows);
    changed();
}

void EditBoundaryConditionWindow::sort()
{
    _table_model->sort();
    changed();
}

void EditBoundaryConditionWindow::_undo()
{
    _table_model->undo();
    show_meta_data();
    changed();
}

void EditBoundaryConditionWindow::_redo()
{
    _table_model->redo();
    show_meta_data();
    changed();
}

void EditBoundaryConditionWindow::_copy() { _table_model->copy_selected_rows(); }

void EditBoundaryConditionWindow::_paste()
{
    run_action([this] {
        if (_table_model->paste_at_selection() > 0)
            changed();
    });
}

// The name, type and node in the title may have changed in the list.
void EditBoundaryConditionWindow::_update()
{
    _title = make_title();
    _set_title();
    _table_model->update();
    _plot->update();
}

void EditBoundaryConditionWindow::_propagated_update(Modules key)
{
    if (key.contains(Modules::BOUNDARY_CONDITION) || key.contains(Modules::NETWORK)) {
        _title = make_title();
        _set_title();
    }
}
