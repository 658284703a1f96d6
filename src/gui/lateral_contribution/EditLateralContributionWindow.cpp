/*
 * Builds the editor for one contribution's series: a table and a plot that share the contribution
 * itself as their data, so neither holds a copy. The constructor registers the window's identity,
 * sets the title, then hands model, plot and action names to the base.
 */
#include "gui/lateral_contribution/EditLateralContributionWindow.h"

#include "core/model/study/Study.h"
#include "gui/lateral_contribution/LCTranslate.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableView>
#include <QVBoxLayout>

QVector<FormObject> EditLateralContributionWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

EditLateralContributionWindow::EditLateralContributionWindow(
    LateralContributionPtr contribution, Study* study, QWidget* parent)
    : EditSeriesWindow(window_class<EditLateralContributionWindow>(), study, std::make_shared<LCETranslate>(),
        Modules::LATERAL_CONTRIBUTION, parent)
    , _contribution(std::move(contribution))
{
    // The contribution's address tells this editor from those of other contributions;
    // LateralContributionWindow::edit() searches with the same pointer.
    _hash_data << _contribution.get();
    // Called here because make_title() reads _contribution, which is not yet set while the base is
    // being constructed.
    retitle();

    const bool durations = study->time_system() == QLatin1String("time");
    QTableView* view = table_view();
    const auto [canvas, toolbar] = add_canvas();
    set_up(make_table_model<SeriesTableModel>(_contribution, durations, view, undo_stack(), _trad),
        std::make_unique<ContributionPlot>(_contribution, durations, _trad, canvas, toolbar, view, this), "action_add",
        "action_del", "action_sort");
}

// With study S, contribution C of id 3, type T and reach R, the end reads "C (3) (T - R)"; without
// a reach, the "not associated" word replaces R.
QString EditLateralContributionWindow::make_title() const
{
    const LCETranslate& words = static_cast<const LCETranslate&>(*_trad);
    const QString reach = _contribution->has_edge()
        ? _contribution->edge()->name()
        : words.get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
    return QCoreApplication::translate("LateralContribution", "Edit lateral contribution") + QStringLiteral(" - ")
        + _study->name() + QStringLiteral(" ") + QStringLiteral(" - ") + _contribution->name() + QStringLiteral(" (")
        + QString::number(_contribution->id()) + QStringLiteral(") ") + QStringLiteral("(")
        + words.long_name(_contribution->lctype()) + QStringLiteral(" - ") + reach + QStringLiteral(")");
}
