/*
 * Ties the canvas, the two tables and the reservoir actions of the river network to one undo
 * stack. A change made on the canvas or in a table comes back as a signal that leads to _update(),
 * which rereads the graph everywhere and then notifies the other windows. Actions started in this
 * window push their commands themselves and call _update() afterwards. The toolbar changes no
 * data; it only sets the canvas's state, which decides what the mouse does there.
 */
#include "gui/network/NetworkWindow.h"

#include "core/model/study/Study.h"
#include "gui/network/GraphWidget.h"
#include "gui/network/NetworkCommands.h"
#include "gui/network/NetworkTableModels.h"
#include "gui/reservoir/EditReservoirWindow.h"
#include "gui/reservoir/ReservoirListCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QTableView>
#include <QUndoStack>

using namespace network;

NetworkTranslate::NetworkTranslate()
{
    add("Network", QStringLiteral("River network"), "River network");
    add("Network", QStringLiteral("menu_add_node"), "Add node");
    add("Network", QStringLiteral("menu_del_node"), "Delete the node");
    add("Network", QStringLiteral("menu_edit_res_node"), "Edit node reservoir");
    add("Network", QStringLiteral("menu_add_res_node"), "Add node reservoir");
    add("Network", QStringLiteral("menu_del_res_node"), "Delete node reservoir");
    add("Network", QStringLiteral("menu_del_edge"), "Delete the reach");
    add("Network", QStringLiteral("menu_ena_edge"), "Enable the reach");
    add("Network", QStringLiteral("menu_dis_edge"), "Disable the reach");
    add("Network", QStringLiteral("menu_rev_edge"), "Reverse the reach orientation");
    // The header keys serve as column keys in the table models, which compare them with "name",
    // "type", "node1" and "node2". A key changed here must change there too; the English text is
    // free.
    add_sub(QStringLiteral("table_headers_node"), "Network", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers_node"), "Network", QStringLiteral("type"), "Type");
    add_sub(QStringLiteral("table_headers_edge"), "Network", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers_edge"), "Network", QStringLiteral("node1"), "Source node");
    add_sub(QStringLiteral("table_headers_edge"), "Network", QStringLiteral("node2"), "Destination node");
}

// The names and classes listed here are the ones the constructor and setup_tools() ask find() for,
// so both sides must change together.
QVector<FormObject> NetworkWindow::form_objects()
{
    return { { &QHBoxLayout::staticMetaObject, QStringLiteral("horizontalLayout_graph") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_nodes") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_reachs") },
        { &QAction::staticMetaObject, QStringLiteral("action_toolBar_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_toolBar_del") } };
}

// _graph is declared before _reservoir, which is read through it. The canvas and both models
// receive the same graph pointer and undo stack, so their edits form a single history.
NetworkWindow::NetworkWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<NetworkWindow>(),
        QCoreApplication::translate("Network", "River network") + QStringLiteral(" - ") + study->name(), study,
        nullptr, std::make_shared<NetworkTranslate>(), parent)
    , _graph(study->river().get())
    , _reservoir(_graph->reservoir())
{
    _set_title();
    _graph_widget = new GraphWidget(_graph, this, undo_stack(), _trad);
    find<QHBoxLayout>(QStringLiteral("horizontalLayout_graph"))->addWidget(_graph_widget);
    connect(_graph_widget, &GraphWidget::changeNode, this, [this] { _update(); });
    connect(_graph_widget, &GraphWidget::changeEdge, this, [this] { _update(); });
    // The editors of the current reach and the summary follow the choice.
    connect(_graph_widget, &GraphWidget::addNodeReservoir, this, &NetworkWindow::add_node_reservoir);
    connect(_graph_widget, &GraphWidget::delNodeReservoir, this, &NetworkWindow::del_node_reservoir);
    connect(_graph_widget, &GraphWidget::editNodeReservoir, this, &NetworkWindow::edit_node_reservoir);
    // Choosing a reach alters nothing in the graph, so the other windows are told without
    // resetting the tables or rebuilding the canvas.
    connect(_graph_widget, &GraphWidget::currentEdgeChanged, this, [this] { _propagate_update(Modules::NETWORK); });

    auto* nodes_view = find<QTableView>(QStringLiteral("tableView_nodes"));
    auto* reachs_view = find<QTableView>(QStringLiteral("tableView_reachs"));
    _nodes_model = make_table_model<NodeTableModel>(
        _graph, nodes_view, *trad()->get_dict(QStringLiteral("table_headers_node")), undo_stack());
    _reachs_model = make_table_model<EdgeTableModel>(
        _graph, reachs_view, *trad()->get_dict(QStringLiteral("table_headers_edge")), undo_stack());
    // The casts give both models one type for the list; edited() is declared in their common base.
    for (NetworkTableModel* model : { static_cast<NetworkTableModel*>(_nodes_model),
             static_cast<NetworkTableModel*>(_reachs_model) })
        connect(model, &NetworkTableModel::edited, this, [this] { _update(); });
    for (QTableView* view : { nodes_view, reachs_view }) {
        // On the table itself, not its cell editor, where Delete edits text.
        auto* del = new QShortcut(QKeySequence::Delete, view, nullptr, nullptr, Qt::WidgetShortcut);
        connect(del, &QShortcut::activated, this, [this, view] { delete_selected_rows(view); });
    }
    setup_tools();
}

// Checking one tool unchecks the other; neither checked is the move tool.
void NetworkWindow::setup_tools()
{
    auto* add = find<QAction>(QStringLiteral("action_toolBar_add"));
    auto* del = find<QAction>(QStringLiteral("action_toolBar_del"));
    add->setCheckable(true);
    del->setCheckable(true);
    // Works out the state from both buttons each time rather than from the one that was toggled,
    // so switching a tool off leads back to "move".
    const auto tool = [add, del] {
        return add->isChecked() ? QStringLiteral("add") : del->isChecked() ? QStringLiteral("del") : QStringLiteral("move");
    };
    for (auto [toggled, other] : { std::pair { add, del }, std::pair { del, add } })
        connect(toggled, &QAction::toggled, this, [this, other = other, tool](bool checked) {
            // Unchecking the other button fires its own toggled() first. With "del" active,
            // checking "add" unchecks "del", whose handler already finds "add" checked and sets
            // that state; this handler then sets "add" again. The nested call arrives with checked
            // false, so it goes no further.
            if (checked)
                other->setChecked(false);
            _graph_widget->set_state(tool());
        });
}

void NetworkWindow::_update()
{
    _nodes_model->update();
    _reachs_model->update();
    _graph_widget->display_update();
    // Comes last, so that this window already shows the new graph when the others react.
    _propagate_update(Modules::NETWORK);
}

void NetworkWindow::add_node_reservoir(const RiverNodePtr& node)
{
    // Keeps a node at one reservoir at most when the request comes twice.
    if (_reservoir->get_assoc_to_node(node))
        return;
    undo_stack()->push(new reservoir::AddAndAssociateCommand(_reservoir, 0, node));
    _update();
    // _update() announces the network only; windows that follow the reservoirs need this second
    // notice.
    _propagate_update(Modules::RESERVOIR);
}

void NetworkWindow::del_node_reservoir(const RiverNodePtr& node)
{
    const ReservoirPtr held = _reservoir->get_assoc_to_node(node);
    if (!held)
        return;
    undo_stack()->push(new reservoir::ReservoirDelCommand(_reservoir, { _reservoir->index(held) }));
    _update();
    _propagate_update(Modules::RESERVOIR);
}

void NetworkWindow::edit_node_reservoir(const RiverNodePtr& node)
{
    const ReservoirPtr held = _reservoir->get_assoc_to_node(node);
    // The same study and reservoir identify an editor already open, so that a second one is not
    // created for it.
    if (!held || sub_window_exists<EditReservoirWindow>({ _study, nullptr, held.get() }))
        return;
    (new EditReservoirWindow(held, _study, this))->show();
}

void NetworkWindow::delete_selected_rows(QTableView* view)
{
    QVector<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    // Leaving before beginMacro() keeps an empty step out of the undo history.
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end());
    // Objects first: each removal moves the rows after it.
    const bool nodes = view->model() == _nodes_model;
    // The macro makes the whole selection one undo step. Undo runs its commands backwards, which
    // the saved places need: removing B, then D from A B C D notes 1 and 2, and undo puts D back
    // at 2 before B at 1.
    undo_stack()->beginMacro(nodes ? QStringLiteral("delete nodes") : QStringLiteral("delete reaches"));
    if (nodes) {
        QVector<RiverNodePtr> chosen;
        for (int row : rows)
            chosen << _graph->nodes()[size_t(row)];
        // Each push removes its node at once, together with its reaches. A reach between two
        // chosen nodes is therefore taken and kept by the first command, and the second no longer
        // finds it, so undo restores it once.
        for (const RiverNodePtr& node : chosen)
            undo_stack()->push(new DelNodeCommand(_graph, node));
    } else {
        QVector<RiverReachPtr> chosen;
        for (int row : rows)
            chosen << _graph->edges()[size_t(row)];
        for (const RiverReachPtr& edge : chosen)
            undo_stack()->push(new DelEdgeCommand(_graph, edge));
    }
    undo_stack()->endMacro();
    // One refresh after the whole macro. Until then the tables have not been told that their rows
    // are gone.
    _update();
}

void NetworkWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape stops here and drops the canvas's selection, even when the focus is elsewhere in the
    // window, provided the focused widget left the key unhandled.
    if (event->key() == Qt::Key_Escape)
        _graph_widget->reset_selection();
    else
        TaveloWindow::keyPressEvent(event);
}
