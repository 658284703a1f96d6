/*
 * Edits the layers of one sediment layer set in a table, with a plot of the same set. The four
 * actions end in calls on the table model, which works on the window's undo stack. Each move of
 * that stack's index leads to changed(), which redraws the plot and announces SEDIMENT_LAYER, so
 * the action methods do neither themselves. Changes announced elsewhere arrive through
 * _propagated_update() and refresh the title, table and plot without being announced again from
 * here.
 */
#include "gui/sediment_layer/EditSedimentLayersWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentLayerTableModels.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

QVector<FormObject> EditSedimentLayersWindow::form_objects()
{
    // The constructor asks find() for each of these by the same type and name, so an entry renamed
    // here has to be renamed there too.
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_move_up") },
        { &QAction::staticMetaObject, QStringLiteral("action_move_down") } };
}

// The set must not be null, because make_title() reads its name while the window is being built.
EditSedimentLayersWindow::EditSedimentLayersWindow(Study* study, SedimentLayerPtr sl, QWidget* parent)
    : TaveloWindow(window_class<EditSedimentLayersWindow>(), QString(), study, nullptr,
        std::make_shared<EditSedimentLayersTranslate>(), parent)
    , _sl(std::move(sl))
{
    _hash_data << _sl.get();
    _title = make_title();
    _set_title();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table = make_table_model<LayerTableModel>(_sl, view, undo_stack(), _trad);
    const auto [canvas, toolbar] = add_plot_canvas(find<QVBoxLayout>(QStringLiteral("verticalLayout")), this);
    _plot = std::make_unique<SedimentLayerPlot>(_sl, _trad, canvas, toolbar);
    _plot->draw();

    const std::pair<const char*, void (EditSedimentLayersWindow::*)()> actions[] = {
        { "action_add", &EditSedimentLayersWindow::add },
        { "action_del", &EditSedimentLayersWindow::delete_ },
        { "action_move_up", &EditSedimentLayersWindow::move_up },
        { "action_move_down", &EditSedimentLayersWindow::move_down },
    };
    for (const auto& [name, operation] : actions) {
        // C++17 does not let a lambda capture a structured binding, hence this plain copy. It is
        // captured by value because the array is gone by the time an action is triggered.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { changed(); });
}

// The undo stack outlives this part of the window and announces its clearing.
EditSedimentLayersWindow::~EditSedimentLayersWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

QString EditSedimentLayersWindow::make_title() const
{
    // A set without a stored name shows the translated placeholder, so the title keeps its three
    // parts.
    const QString name = _sl->stored_name().isEmpty() ? word(*_trad, "no_name") : _sl->stored_name();
    return word(*_trad, _tavelo_name) + QStringLiteral(" - ") + _study->name() + QStringLiteral(" - ") + name;
}

void EditSedimentLayersWindow::changed()
{
    _plot->draw();
    _propagate_update(Modules::SEDIMENT_LAYER);
}

// Gives -1 when nothing is selected; add() turns that into row 0, while the two moves do nothing.
int EditSedimentLayersWindow::first_selected_row() const
{
    const QVector<int> rows = _table->selected_rows();
    return rows.isEmpty() ? -1 : rows.first();
}

// With row 3 selected the model receives 3; with no selection max(-1, 0) gives 0, which also
// serves an empty table.
void EditSedimentLayersWindow::add() { _table->add(std::max(first_selected_row(), 0)); }

void EditSedimentLayersWindow::delete_() { _table->delete_(_table->selected_rows()); }

// The moved layer stays selected, so that it can go on moving.
void EditSedimentLayersWindow::move_up()
{
    const int row = first_selected_row();
    // Covers both no selection (-1) and the top layer (0), which has nothing above it.
    if (row <= 0)
        return;
    _table->move_up(row);
    _table->table_view()->selectRow(row - 1);
}

void EditSedimentLayersWindow::move_down()
{
    const int row = first_selected_row();
    // With four layers the last row is 3, so rows 0 to 2 can move down. An empty set has no row to
    // select and stops at the first test.
    if (row < 0 || row >= _sl->len() - 1)
        return;
    _table->move_down(row);
    _table->table_view()->selectRow(row + 1);
}

void EditSedimentLayersWindow::_undo() { _table->undo(); }

void EditSedimentLayersWindow::_redo() { _table->redo(); }

void EditSedimentLayersWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void EditSedimentLayersWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

void EditSedimentLayersWindow::_update()
{
    _title = make_title();
    _set_title();
    _table->refresh();
    _plot->draw();
}

void EditSedimentLayersWindow::_propagated_update(Modules key)
{
    // A key can carry several modules; the window reacts as soon as SEDIMENT_LAYER is among them.
    if (key.contains(Modules::SEDIMENT_LAYER))
        _update();
}
