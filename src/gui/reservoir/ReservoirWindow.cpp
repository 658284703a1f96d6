/*
 * Runs the reservoir list window: a table of reservoirs, a small network drawing and the actions
 * to add, delete and edit. Table changes go through the model and its undo stack, and changed()
 * then announces them to the other windows. Updates from elsewhere arrive in _propagated_update(),
 * which refreshes the table and passes the key on to the open sub-windows.
 */
#include "gui/reservoir/ReservoirWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/network/GraphWidget.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirListModel.h"
#include "gui/reservoir/ReservoirTranslate.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableView>
#include <QVBoxLayout>

QVector<FormObject> ReservoirWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") } };
}

// The delegate is created before the model because the model's constructor takes it; the members
// must stay declared in that order.
ReservoirWindow::ReservoirWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<ReservoirWindow>(),
        QCoreApplication::translate("Reservoir", "Reservoir") + QStringLiteral(" - ") + study->name(), study, nullptr,
        std::make_shared<ReservoirTranslate>(), parent)
    , _node_delegate(new ReservoirNodeDelegate(this))
    , _table_model(make_table_model<ReservoirListModel>(
          study->river(), find<QTableView>(QStringLiteral("tableView")), undo_stack(), _trad, _node_delegate))
    , _graph_widget(new GraphWidget(study->river().get(), this, nullptr, nullptr, true))
{
    _set_title();
    // A small drawing beside the table shows where the internal nodes are.
    _graph_widget->setMinimumSize(0, 0);
    _graph_widget->setFixedSize(200, 200);
    auto* beside = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    beside->addWidget(_graph_widget);
    beside->addStretch();
    // Closes the circle between the two: the delegate needs the model to list the node choices.
    _node_delegate->set_model(_table_model);
    const std::pair<const char*, void (ReservoirWindow::*)()> actions[] = {
        { "action_add", &ReservoirWindow::add },
        { "action_delete", &ReservoirWindow::delete_ },
        { "action_edit", &ReservoirWindow::edit },
    };
    for (const auto& [name, operation] : actions) {
        // A lambda cannot capture a structured binding in C++17, hence the plain copy.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    // Covers edits made in the cells; add, delete, undo and redo call changed() themselves.
    connect(_table_model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });
}

void ReservoirWindow::changed() { _propagate_update(Modules::RESERVOIR); }

void ReservoirWindow::add()
{
    const QVector<int> rows = _table_model->selected_rows();
    // The new reservoir goes in at the first selected row, or at the top when nothing is selected.
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void ReservoirWindow::delete_()
{
    const QVector<int> rows = _table_model->selected_rows();
    // With nothing selected, no command is made and no update is sent.
    if (rows.isEmpty())
        return;
    _table_model->delete_(rows);
    changed();
}

void ReservoirWindow::edit()
{
    for (int row : _table_model->selected_rows()) {
        const ReservoirPtr reservoir = _table_model->element(row);
        // The search values are the study, a null and the reservoir's address, the same address
        // the editor puts into its _hash_data. Change both together, or an open editor will no
        // longer be found.
        if (sub_window_exists<EditReservoirWindow>({ _study, nullptr, reservoir.get() }))
            continue;
        auto* editor = new EditReservoirWindow(reservoir, _study, this);
        editor->show();
    }
}

void ReservoirWindow::_undo()
{
    _table_model->undo();
    changed();
}

void ReservoirWindow::_redo()
{
    _table_model->redo();
    changed();
}

void ReservoirWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void ReservoirWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

// The network editor adds and removes reservoirs and renames nodes; the
// open reservoir editors show a node name in their titles.
void ReservoirWindow::_propagated_update(Modules key)
{
    // Keys that concern neither reservoirs nor the network are dropped here, and the sub-windows
    // do not see them either.
    if (!key.contains(Modules::RESERVOIR) && !key.contains(Modules::NETWORK))
        return;
    _table_model->refresh();
    // The drawing shows only the network, so a change to reservoirs alone leaves it as it is.
    if (key.contains(Modules::NETWORK))
        _graph_widget->display_update();
    for (const Entry& entry : sub_win_list())
        if (auto* editor = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            editor->_propagated_update(key);
}
