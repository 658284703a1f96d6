/*
 * Runs the boundary-condition window, in which each sub-list has its own table model, delegates
 * and undo stack, all created in one loop over the sub-list keys. Those keys also name the pages
 * and tables of the form, and their order is the index into _models and _stacks. Actions work on
 * the page in front, then changed() announces the edit to the other windows. News from elsewhere
 * arrives in _propagated_update(), which refreshes the tables and hands the key on to the open
 * data windows.
 */
#include "gui/boundary_condition/BoundaryConditionWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/boundary_condition/BCTranslate.h"
#include "gui/boundary_condition/BoundaryConditionListModel.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/network/GraphWidget.h"

#include <QAction>
#include <QCoreApplication>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

namespace {

QStringList tab_keys() { return BoundaryConditionList::_tabs_list(); }

}

QVector<FormObject> BoundaryConditionWindow::form_objects()
{
    // These names must match the ones the constructor and current_tab() use. A sub-list "solid"
    // needs a page "tab_solid" and a table "tableView_solid".
    QVector<FormObject> objects { { &QTabWidget::staticMetaObject, QStringLiteral("tabWidget") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") } };
    for (const QString& tab : tab_keys()) {
        objects << FormObject { &QWidget::staticMetaObject, QStringLiteral("tab_") + tab };
        objects << FormObject { &QTableView::staticMetaObject, QStringLiteral("tableView_") + tab };
    }
    for (const char* action : { "action_add", "action_del", "action_edit", "action_sort" })
        objects << FormObject { &QAction::staticMetaObject, QString::fromLatin1(action) };
    return objects;
}

BoundaryConditionWindow::BoundaryConditionWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<BoundaryConditionWindow>(),
        QCoreApplication::translate("BoundaryConditions", "Boundary conditions") + QStringLiteral(" - ")
            + study->name(),
        study, nullptr, std::make_shared<BCTranslate>(), parent)
    , _tabs(find<QTabWidget>(QStringLiteral("tabWidget")))
    , _graph_widget(new GraphWidget(study->river().get(), this, nullptr, nullptr, true))
{
    _set_title();
    for (const QString& tab : tab_keys()) {
        auto* stack = new QUndoStack(this);
        // The order matters: the model's constructor takes both delegates, so they are made first
        // and told of their model afterwards. The type choices ignore the row because they depend
        // on the sub-list alone, while the node choices depend on the condition in that row.
        auto* types = new BoundaryConditionDelegate(
            [](const BoundaryConditionListModel& m, int) { return m.type_choices(); }, this);
        auto* nodes = new BoundaryConditionDelegate(
            [](const BoundaryConditionListModel& m, int row) { return m.node_choices(row); }, this);
        auto* model = make_table_model<BoundaryConditionListModel>(study->river(), tab,
            find<QTableView>(QStringLiteral("tableView_") + tab), stack, _trad, types, nodes);
        types->set_model(model);
        nodes->set_model(model);
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });
        // Both vectors grow in key order, which the lookups by tab_keys().indexOf() rely on.
        _stacks << stack;
        _models << model;
    }
    // A small drawing beside the tables shows where the nodes are.
    _graph_widget->setMinimumSize(0, 0);
    _graph_widget->resize(200, 200);
    find<QVBoxLayout>(QStringLiteral("verticalLayout"))->addWidget(_graph_widget);

    const std::pair<const char*, void (BoundaryConditionWindow::*)()> actions[] = {
        { "action_add", &BoundaryConditionWindow::add },
        { "action_del", &BoundaryConditionWindow::delete_ },
        { "action_edit", &BoundaryConditionWindow::edit },
        { "action_sort", &BoundaryConditionWindow::sort },
    };
    for (const auto& [name, operation] : actions) {
        // A structured binding cannot be captured by a lambda before C++20, so the member pointer
        // is copied into a plain variable first.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
}

void BoundaryConditionWindow::set_active_tab(int index)
{
    if (index < 0 || index >= _tabs->count()) {
        logger::warning(QStringLiteral("Boundary conditions: no tab %1").arg(index));
        return;
    }
    _tabs->setCurrentIndex(index);
}

QString BoundaryConditionWindow::current_tab() const
{
    // Cuts the four characters of "tab_" off the page's object name, so "tab_liquid" gives
    // "liquid".
    return _tabs->currentWidget()->objectName().mid(int(qstrlen("tab_")));
}

BoundaryConditionListModel* BoundaryConditionWindow::table_model(const QString& tab) const
{
    // An unknown key has index -1, for which QVector::value() returns a null pointer instead of
    // reading out of range.
    return _models.value(tab_keys().indexOf(tab));
}

QUndoStack* BoundaryConditionWindow::tab_undo_stack(const QString& tab) const
{
    return _stacks.value(tab_keys().indexOf(tab));
}

BoundaryConditionListModel* BoundaryConditionWindow::current_model() const { return table_model(current_tab()); }

// Cell edits get here through dataChanged. Adding, deleting, sorting, undo and redo call it
// themselves, since they can alter rows without that signal.
void BoundaryConditionWindow::changed() { _propagate_update(Modules::BOUNDARY_CONDITION); }

void BoundaryConditionWindow::add()
{
    BoundaryConditionListModel* model = current_model();
    const QVector<int> rows = model->selected_rows();
    // The new row goes in at the first selected row, or at the top when nothing is selected.
    model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void BoundaryConditionWindow::delete_()
{
    BoundaryConditionListModel* model = current_model();
    const QVector<int> rows = model->selected_rows();
    if (rows.isEmpty())
        return;
    model->delete_(rows);
    changed();
}

void BoundaryConditionWindow::sort()
{
    current_model()->sort(false);
    changed();
}

void BoundaryConditionWindow::edit()
{
    BoundaryConditionListModel* model = current_model();
    for (int row : model->selected_rows()) {
        const BoundaryConditionPtr condition = model->element(row);
        // The search goes by the condition object itself, not its name. After a type change the
        // row holds a new object, so an editor opened on the old one does not count as its editor.
        if (sub_window_exists<EditBoundaryConditionWindow>({ _study, nullptr, condition.get() }))
            continue;
        auto* editor = new EditBoundaryConditionWindow(condition, _study, this);
        editor->show();
    }
}

void BoundaryConditionWindow::_undo()
{
    // Only the history of the page in front moves; edits made on the other pages stay as they are.
    current_model()->undo();
    changed();
}

void BoundaryConditionWindow::_redo()
{
    current_model()->redo();
    changed();
}

// The network editor renames and removes nodes; the open data windows show
// a condition's name, type and node in their titles.
void BoundaryConditionWindow::_propagated_update(Modules key)
{
    if (!key.contains(Modules::BOUNDARY_CONDITION) && !key.contains(Modules::NETWORK))
        return;
    // All pages are refreshed, not just the visible one, since a renamed or removed node may
    // appear in any of them.
    for (BoundaryConditionListModel* model : _models)
        model->refresh();
    // The drawing shows the network only, so a change of conditions alone does not redraw it.
    if (key.contains(Modules::NETWORK))
        _graph_widget->display_update();
    // The cast gives null both for a window that is already gone and for one without the update
    // interface, and either is skipped.
    for (const Entry& entry : sub_win_list())
        if (auto* editor = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            editor->_propagated_update(key);
}
