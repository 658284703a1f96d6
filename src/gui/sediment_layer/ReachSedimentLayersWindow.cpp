/*
 * Ties one reach's table of cross-sections, its plot and its undo stack together. The constructor
 * settles which reach is shown, builds the table and the plot, then connects the actions and the
 * stack. An edit is pushed as a command, and the stack's index change leads to changed(), which
 * redraws and tells the other windows. News from elsewhere comes in through _propagated_update(),
 * which refreshes the table and the plot, then passes the key on to the sub-windows.
 */
#include "gui/sediment_layer/ReachSedimentLayersWindow.h"

#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/CurrentReach.h"
#include "gui/framework/ReachCombo.h"
#include "gui/sediment_layer/ProfileSedimentLayersWindow.h"
#include "gui/sediment_layer/SLAssignmentModel.h"
#include "gui/sediment_layer/SLDialog.h"
#include "gui/sediment_layer/SedimentLayerCommands.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentLayersWindow.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QAction>
#include <QPushButton>
#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

QVector<FormObject> ReachSedimentLayersWindow::form_objects()
{
    // The constructor looks these objects up by the same types and names, so a rename has to be
    // made in both places.
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_edit") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_apply") } };
}

ReachSedimentLayersWindow::ReachSedimentLayersWindow(Study* study, std::shared_ptr<Reach> reach, QWidget* parent)
    : TaveloWindow(window_class<ReachSedimentLayersWindow>(), QString(), study, nullptr,
        std::make_shared<ReachSedimentLayersTranslate>(), parent)
    , _reach(geometry_or_current(study, std::move(reach), "the reach sediment layers editor"))
{
    // The combo's HashData below ends with the same reach pointer; the two must stay in step for a
    // reach's open window to be found.
    _hash_data << _reach.get();
    // Uses _reach rather than the argument, which may be null and has been moved from. A study
    // "Demo" with a reach "Upper" gives a title ending in " - Demo - Upper".
    _title
        = word(*_trad, _tavelo_name) + QStringLiteral(" - ") + study->name() + QStringLiteral(" - ") + _reach->name();
    _set_title();
    add_reach_combo(this, study, river_reach_of(study, _reach.get()),
        { window_class<ReachSedimentLayersWindow>(),
            [study](const RiverReachPtr& r) {
                return HashData { study, nullptr, r->reach().get() };
            },
            [study](const RiverReachPtr& r, QWidget* owner) -> TaveloWindow* {
                return new ReachSedimentLayersWindow(study, r->reach(), owner);
            } });

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    const SLChoices choices(study->river()->sediment_layers(),
        _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_defined")).value_or(QString()));
    _table = make_table_model<ReachSLModel>(
        _reach, view, choices, new SLComboBoxDelegate(choices, this), _trad, undo_stack());
    const auto [canvas, toolbar] = add_plot_canvas(find<QVBoxLayout>(QStringLiteral("verticalLayout_2")), this);
    // changed() uses the plot without a null check, so it has to exist before the undo stack is
    // connected below.
    _plot = std::make_unique<ReachSedimentLayerPlot>(_reach, _trad, canvas, toolbar);
    _plot->draw();

    connect(find<QAction>(QStringLiteral("action_edit")), &QAction::triggered, this,
        [this] { run_action([this] { edit_profiles(); }); });
    connect(find<QPushButton>(QStringLiteral("pushButton_edit")), &QPushButton::clicked, this,
        [this] { run_action([this] { edit_sediment_layers(); }); });
    connect(find<QPushButton>(QStringLiteral("pushButton_apply")), &QPushButton::clicked, this,
        [this] { run_action([this] { apply_sl(); }); });
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { changed(); });
}

// The undo stack outlives this part of the window and announces its clearing.
ReachSedimentLayersWindow::~ReachSedimentLayersWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

void ReachSedimentLayersWindow::changed()
{
    _plot->draw();
    _propagate_update(Modules::SEDIMENT_LAYER);
}

void ReachSedimentLayersWindow::edit_profiles()
{
    // Each selected row gets its own editor, keyed by its cross-section: with rows 2 and 5
    // selected and 2 already open, only 5 gets a new window.
    for (int row : _table->selected_rows()) {
        const ProfileXYZPtr profile = _table->profile(row);
        if (sub_window_exists<ProfileSedimentLayersWindow>({ _study, nullptr, profile.get() }))
            continue;
        (new ProfileSedimentLayersWindow(_study, profile, this))->show();
    }
}

void ReachSedimentLayersWindow::edit_sediment_layers()
{
    if (sub_window_exists<SedimentLayersWindow>({ _study, nullptr }))
        return;
    (new SedimentLayersWindow(_study, this))->show();
}

void ReachSedimentLayersWindow::apply_sl()
{
    SLDialog dialog(_study, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Pushing runs the command at once, so the sets are already replaced when the table updates.
    // The whole reach is one undo step, and a null set from "Not defined" is applied like another.
    _undo_stack->push(new sediment_layer::ApplySLCommand(_reach, dialog.sl()));
    _table->update();
}

void ReachSedimentLayersWindow::_undo() { _table->undo(); }

void ReachSedimentLayersWindow::_redo() { _table->redo(); }

void ReachSedimentLayersWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void ReachSedimentLayersWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

// The sets' text forms, the points and the cross-sections may all change
// in other windows.
void ReachSedimentLayersWindow::_propagated_update(Modules key)
{
    // Other keys stop here and do not reach the sub-windows either.
    if (!key.contains(Modules::SEDIMENT_LAYER) && !key.contains(Modules::GEOMETRY))
        return;
    _table->refresh();
    _plot->draw();
    for (const Entry& entry : sub_win_list())
        if (auto* window = dynamic_cast<TaveloWindowTools*>(entry.second.data()))
            window->_propagated_update(key);
}
