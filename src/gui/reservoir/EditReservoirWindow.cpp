/*
 * Opens one reservoir's rows as a table with a plot beside it. The constructor builds the rows
 * model and the plot on the same reservoir and hands both to set_up, along with the names of the
 * actions that drive them. Table edits go through the window's undo stack.
 */
#include "gui/reservoir/EditReservoirWindow.h"

#include "core/model/study/Study.h"
#include "gui/reservoir/ReservoirTranslate.h"

#include <QAction>
#include <QCoreApplication>
#include <QTableView>
#include <QVBoxLayout>

QVector<FormObject> EditReservoirWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

EditReservoirWindow::EditReservoirWindow(ReservoirPtr reservoir, Study* study, QWidget* parent)
    : EditSeriesWindow(window_class<EditReservoirWindow>(), study, std::make_shared<EditReservoirTranslate>(),
        Modules::RESERVOIR, parent)
    , _reservoir(std::move(reservoir))
{
    _hash_data << _reservoir.get();
    // make_title() reads _reservoir, which is not yet set while the base constructor runs, so the
    // title is made here.
    retitle();

    QTableView* view = table_view();
    const auto [canvas, toolbar] = add_canvas();
    set_up(make_table_model<ReservoirRowsModel>(_reservoir, view, undo_stack(), _trad),
        std::make_unique<ReservoirPlot>(_reservoir, _trad, canvas, toolbar, view, this), "action_add",
        "action_delete", "action_sort");
}

QString EditReservoirWindow::make_title() const
{
    // A reservoir without a node shows the translated "not associated" text, or nothing if that
    // text is missing. Reservoir R1 with id 3 at node N ends the title with "R1 (3) (N)".
    const QString node = _reservoir->has_node()
        ? _reservoir->node()->name()
        : _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
    return QCoreApplication::translate("Reservoir", "Edit Reservoir") + QStringLiteral(" - ") + _study->name()
        + QStringLiteral(" ") + QStringLiteral(" - ") + _reservoir->name() + QStringLiteral(" (")
        + QString::number(_reservoir->id()) + QStringLiteral(") ") + QStringLiteral("(") + node + QStringLiteral(")");
}
