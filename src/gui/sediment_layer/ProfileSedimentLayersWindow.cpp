/*
 * Assigns sediment layer sets to the points of one cross-section through a table with combo boxes,
 * and plots the outcome. Edits go through the undo stack, whose index changes lead to changed()
 * for the redraw and the announcement to other windows. In the other direction,
 * _propagated_update() rebuilds what is shown when sets or geometry change elsewhere.
 */
#include "gui/sediment_layer/ProfileSedimentLayersWindow.h"

#include "core/geometry/Reach.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"
#include "gui/sediment_layer/SLAssignmentModel.h"
#include "gui/sediment_layer/SedimentLayerPlots.h"
#include "gui/sediment_layer/SedimentTranslate.h"

#include <QTableView>
#include <QUndoStack>
#include <QVBoxLayout>

QVector<FormObject> ProfileSedimentLayersWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") } };
}

ProfileSedimentLayersWindow::ProfileSedimentLayersWindow(Study* study, ProfileXYZPtr profile, QWidget* parent)
    : TaveloWindow(window_class<ProfileSedimentLayersWindow>(), QString(), study, nullptr,
        std::make_shared<ProfileSedimentLayersTranslate>(), parent)
    , _profile(std::move(profile))
{
    // Completes the key of study, null configuration and cross-section that
    // ReachSedimentLayersWindow looks up before it opens a window. Both sides must keep the same
    // parts in the same order, or a second window could open for one cross-section.
    _hash_data << _profile.get();
    _title = make_title();
    _set_title();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    // The model and the combo box delegate are built from the same choices, so the cell texts and
    // the offered entries agree. If the dictionary lacks the "not_defined" word, its text is
    // empty.
    const SLChoices choices(study->river()->sediment_layers(),
        _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_defined")).value_or(QString()));
    _table = make_table_model<ProfileSLModel>(
        _profile, view, choices, new SLComboBoxDelegate(choices, this), _trad, undo_stack());
    const auto [canvas, toolbar] = add_plot_canvas(find<QVBoxLayout>(QStringLiteral("verticalLayout")), this);
    _plot = std::make_unique<ProfileSedimentLayerPlot>(_profile, _trad, canvas, toolbar);
    _plot->draw();
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { changed(); });
}

// The undo stack outlives this part of the window and announces its clearing.
ProfileSedimentLayersWindow::~ProfileSedimentLayersWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

QString ProfileSedimentLayersWindow::make_title() const
{
    // A cross-section may have no reach; the empty name then becomes the "no_name" word below,
    // just as for a reach without a name.
    const QString reach = _profile->reach() ? _profile->reach()->name() : QString();
    const QString name
        = _profile->name().isEmpty() ? word(*_trad, "no_name_kp").arg(decimal_text(_profile->kp())) : _profile->name();
    // For study S, reach R and an unnamed cross-section, the title ends in "S - R - " and the
    // "no_name_kp" text with the kp filled in.
    return word(*_trad, _tavelo_name) + QStringLiteral(" - ") + _study->name() + QStringLiteral(" - ")
        + (reach.isEmpty() ? word(*_trad, "no_name") : reach) + QStringLiteral(" - ") + name;
}

void ProfileSedimentLayersWindow::changed()
{
    _plot->draw();
    _propagate_update(Modules::SEDIMENT_LAYER);
}

void ProfileSedimentLayersWindow::_undo() { _table->undo(); }

void ProfileSedimentLayersWindow::_redo() { _table->redo(); }

void ProfileSedimentLayersWindow::_copy() { logger::info(QStringLiteral("TODO: copy")); }

void ProfileSedimentLayersWindow::_paste() { logger::info(QStringLiteral("TODO: paste")); }

// The sets' text forms, the cross-section's own set and the points may
// change in other windows.
void ProfileSedimentLayersWindow::_propagated_update(Modules key)
{
    // Leaves only when neither module is in the key; either one alone is enough to refresh.
    if (!key.contains(Modules::SEDIMENT_LAYER) && !key.contains(Modules::GEOMETRY))
        return;
    _title = make_title();
    _set_title();
    _table->refresh();
    _plot->draw();
}
