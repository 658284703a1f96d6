/*
 * Runs the list of a study's sediment layer sets: a table edited through undo commands, a plot of
 * one selected set, and the opening of set editors. The actions go through the table model to the
 * window's undo stack, whose indexChanged announces the change to the other windows, while the
 * model's own signals redraw the preview. A change announced elsewhere arrives in
 * _propagated_update, which refreshes the table before the preview and then passes the key on to
 * the sub windows.
 */
#include "gui/sediment_layer/SedimentLayersWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/sediment_layer/EditSedimentLayersWindow.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentLayerTableModels.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

// Lists the same five objects that the constructor looks up by name, so a renamed widget or action
// has to change in both places.
QVector<FormObject> SedimentLayersWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit") } };
}

SedimentLayersWindow::SedimentLayersWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<SedimentLayersWindow>(),
        QCoreApplication::translate("SedimentLayers", "Sediment Layers List") + QStringLiteral(" - ") + study->name(),
        study, nullptr, std::make_shared<SedimentLayersTranslate>(), parent)
{
    _set_title();
    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table = make_table_model<SedimentLayerListModel>(study->river()->sediment_layers(), view, undo_stack(), _trad);
    _preview_canvas = add_plot_canvas(find<QVBoxLayout>(QStringLiteral("verticalLayout")), this, false, 2, 4).first;

    const std::pair<const char*, void (SedimentLayersWindow::*)()> actions[] = {
        { "action_add", &SedimentLayersWindow::add },
        { "action_del", &SedimentLayersWindow::delete_ },
        { "action_edit", &SedimentLayersWindow::edit },
    };
    for (const auto& [name, operation] : actions) {
        // A structured binding cannot be captured by a lambda in C++17, so the member pointer is
        // copied first. The lambda then holds its own copy and needs nothing from the local array
        // after the constructor returns.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    // Once the table shows the change: the selection means nothing during it.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { update_preview(); });
    // An edit, a sort or a reset can change the first selected set without a selectionChanged, so
    // the model's signals redraw the preview too.
    connect(_table, &QAbstractItemModel::dataChanged, this, [this] { update_preview(); });
    connect(_table, &QAbstractItemModel::layoutChanged, this, [this] { update_preview(); });
    connect(_table, &QAbstractItemModel::rowsInserted, this, [this] { update_preview(); });
    connect(_table, &QAbstractItemModel::modelReset, this, [this] { update_preview(); });
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { _propagate_update(Modules::SEDIMENT_LAYER); });
}

// The undo stack outlives this part of the window and announces its clearing.
SedimentLayersWindow::~SedimentLayersWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

void SedimentLayersWindow::update_preview()
{
    const QVector<int> rows = _table->selected_rows();
    if (rows.isEmpty())
        return;
    // The plot takes its set at construction, so each call builds a new one. The assignment
    // destroys the previous plot only after the new one is constructed on the same canvas, and
    // draw() runs after both.
    _preview
        = std::make_unique<SedimentLayerPlot>(_table->element(rows.first()), _trad, _preview_canvas, nullptr, false);
    _preview->draw();
}

void SedimentLayersWindow::add()
{
    const QVector<int> rows = _table->selected_rows();
    // Without a selection the new set is asked for at row 0, the top of the table.
    _table->add(rows.isEmpty() ? 0 : rows.first());
}

void SedimentLayersWindow::delete_() { _table->delete_(_table->selected_rows()); }

void SedimentLayersWindow::edit()
{
    for (int row : _table->selected_rows()) {
        const SedimentLayerPtr sl = _table->element(row);
        // The set's address is part of the key, so two sets with the same name still get an editor
        // each. An editor already open skips only its own row, and the loop goes on with the other
        // selected sets.
        if (sub_window_exists<EditSedimentLayersWindow>({ _study, nullptr, sl.get() }))
            continue;
        (new EditSedimentLayersWindow(_study, sl, this))->show();
    }
}

void SedimentLayersWindow::_undo() { _table->undo(); }

void SedimentLayersWindow::_redo() { _table->redo(); }

void SedimentLayersWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void SedimentLayersWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

// The set editors change the layers the preview shows; another list window
// (opened from a reach editor) adds and removes sets.
void SedimentLayersWindow::_propagated_update(Modules key)
{
    if (!key.contains(Modules::SEDIMENT_LAYER))
        return;
    // The refresh comes first because the preview reads its set from the table's rows.
    _table->refresh();
    update_preview();
    // The cast gives null for a null pointer or for a sub window that is no TaveloWindowTools, and
    // such entries are skipped.
    for (const Entry& entry : sub_win_list())
        if (auto* editor = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            editor->_propagated_update(key);
}
