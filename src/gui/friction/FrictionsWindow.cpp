/*
 * Shows the friction zones of one reach in a table, with two plots that follow its selection. The
 * actions and cell edits become commands on the window's undo stack, whose indexChanged signal
 * redraws the plots and announces a friction change. Changes announced by others arrive in
 * _propagated_update(), which rereads the table and redraws without announcing anything itself.
 * The table has to exist before the plots are first updated, because they take their highlight
 * from its selected rows.
 */
#include "gui/friction/FrictionsWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/CurrentReach.h"
#include "gui/framework/ReachCombo.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/friction/FrictionTableModel.h"
#include "gui/friction/PlotStricklers.h"
#include "gui/friction/StricklersWindow.h"
#include "gui/geometry/PlotKPZ.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

// The lower-case names are the column keys by which the table model finds a field and decides on
// editing; the last argument is just the text to show. Changing a key therefore means changing the
// model as well.
FrictionsTranslate::FrictionsTranslate()
{
    add("Frictions", QStringLiteral("Edit frictions"), "Edit frictions");
    add_sub(QStringLiteral("table_headers"), "Frictions", QStringLiteral("begin_kp"), "Begin kp (m)");
    add_sub(QStringLiteral("table_headers"), "Frictions", QStringLiteral("end_kp"), "End kp (m)");
    add_sub(QStringLiteral("table_headers"), "Frictions", QStringLiteral("begin_strickler"), "Begin strickler");
    add_sub(QStringLiteral("table_headers"), "Frictions", QStringLiteral("end_strickler"), "End strickler");
}

// The constructor looks these objects up by name with find(), so a renamed entry has to be renamed
// there too.
QVector<FormObject> FrictionsWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit_stricklers") } };
}

FrictionsWindow::FrictionsWindow(Study* study, Config* config, RiverReachPtr reach, QWidget* parent)
    : TaveloWindow(
        window_class<FrictionsWindow>(), QString(), study, nullptr, std::make_shared<FrictionsTranslate>(), parent)
    , _reach(reach_or_current(study, std::move(reach), "the friction editor"))
    , _stricklers_config(config)
    , _view(find<QTableView>(QStringLiteral("tableView")))
{
    // The reach is part of the window's key, so that two reaches of one study can each have their
    // editor. The function given to the reach combo below builds the key for another reach and has
    // to stay in step with this one.
    _hash_data << _reach.get();
    _title = QStringLiteral("%1 - %2 - %3")
                 .arg((*_trad)[QString::fromLatin1(_tavelo_name)].value_or(QString()), study->name(), _reach->name());
    _set_title();
    add_reach_combo(this, study, _reach,
        { window_class<FrictionsWindow>(),
            [study](const RiverReachPtr& r) {
                return HashData { study, nullptr, r.get() };
            },
            [study, config](const RiverReachPtr& r, QWidget* owner) -> TaveloWindow* {
                return new FrictionsWindow(study, config, r, owner);
            } });

    // Building the model also sets it on the view, and that creates the selection model which
    // update_plots() reads and the selectionChanged connection below needs.
    _table = make_table_model<FrictionTableModel>(_reach.get(), study->river().get(), _view,
        *_trad->get_dict(QStringLiteral("table_headers")), undo_stack(), _trad, this);

    const auto canvas_in = [this](const char* layout_name, const char* canvas_name) {
        auto* layout = find<QVBoxLayout>(QString::fromLatin1(layout_name));
        auto* canvas = new TaveloCanvas(5, 4, 100, this);
        canvas->setObjectName(QString::fromLatin1(canvas_name));
        layout->addWidget(canvas);
        return canvas;
    };
    _plot_kpz = std::make_unique<PlotKPZ>(_reach->reach(), _trad, canvas_in("verticalLayout", "canvas"), nullptr, _view);
    _plot_stricklers = std::make_unique<PlotStricklers>(
        _reach.get(), _trad, canvas_in("verticalLayout_2", "canvas_2"), nullptr, _view);
    update_plots();

    const std::pair<const char*, void (FrictionsWindow::*)()> operations[] = {
        { "action_add", &FrictionsWindow::add },
        { "action_del", &FrictionsWindow::delete_ },
        { "action_sort", &FrictionsWindow::sort },
        { "action_edit_stricklers", &FrictionsWindow::edit_stricklers },
    };
    for (const auto& [name, operation] : operations) {
        // A structured binding cannot be captured by a lambda in C++17, hence the plain copy. It
        // is captured by value, since the array is gone once the constructor returns.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    // This connection belongs to the selection model the view has now; setting another model on
    // the view would replace it and require connecting again.
    connect(_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { update_plots(); });
    // Every command (each cell edit is one), its undo and its redo, whoever
    // asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] {
        update_plots();
        _propagate_update(Modules::FRICTION);
    });
}

// The undo stack outlives this part of the window and announces its clearing.
FrictionsWindow::~FrictionsWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

void FrictionsWindow::add()
{
    // The new zone takes the place of the first selected row: with rows 2 and 4 selected it is
    // asked for at 2, and without a selection at the top.
    const QVector<int> rows = _table->selected_rows();
    _table->add(rows.isEmpty() ? 0 : rows.first());
}

// With nothing selected the model returns before pushing, so no empty command lands on the undo
// stack.
void FrictionsWindow::delete_() { _table->delete_(_table->selected_rows()); }

void FrictionsWindow::sort() { _table->sort(false); }

void FrictionsWindow::edit_stricklers()
{
    if (sub_window_exists<StricklersWindow>({ _study, _stricklers_config }))
        return;
    (new StricklersWindow(_study, _stricklers_config, this))->show();
}

// Undo goes through the table, not straight to the stack, so that the model can reset the view
// around a change in the number of rows.
void FrictionsWindow::_undo() { _table->undo(); }

void FrictionsWindow::_redo() { _table->redo(); }

void FrictionsWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void FrictionsWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

// The Strickler editor changes the pairs the zones show.
void FrictionsWindow::_propagated_update(Modules key)
{
    // Geometry counts as well as friction, because the plots are drawn along the reach; other
    // changes are ignored.
    if (!key.contains(Modules::GEOMETRY) && !key.contains(Modules::FRICTION))
        return;
    _table->update();
    update_plots();
}

// The first selected zone becomes the highlight; without one the plots keep
// the one they had.
void FrictionsWindow::update_plots()
{
    const QVector<int> rows = _table->selected_rows();
    if (!rows.isEmpty()) {
        const FrictionPtr zone = _table->element(rows.first());
        // A zone's KPs may be in either order, while the highlight is given as lower then upper
        // bound: a zone from 500 to 200 gives the range 200 to 500.
        const QVariant range = KpRange { std::min(zone->begin_kp(), zone->end_kp()),
            std::max(zone->begin_kp(), zone->end_kp()) }.to_variant();
        _plot_kpz->set_highlight(range);
        _plot_stricklers->set_highlight(range);
    }
    // Both plots are drawn even without a selection, since this also runs after edits that change
    // the zones themselves.
    _plot_kpz->draw();
    _plot_stricklers->draw();
}
