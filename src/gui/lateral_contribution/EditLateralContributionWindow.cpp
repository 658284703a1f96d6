#include "gui/lateral_contribution/EditLateralContributionWindow.h"

#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/lateral_contribution/LCTranslate.h"
#include "gui/lateral_contribution/SeriesPlot.h"
#include "gui/lateral_contribution/SeriesTableModel.h"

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
    : TaveloWindow(window_class<EditLateralContributionWindow>(), QString(), study, nullptr,
        std::make_shared<LCETranslate>(), parent)
    , _contribution(std::move(contribution))
{
    _hash_data << _contribution.get();
    _title = make_title();
    _set_title();

    const bool durations = study->time_system() == QLatin1String("time");
    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table_model = make_table_model<SeriesTableModel>(_contribution, durations, view, undo_stack(), _trad);
    connect(_table_model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });

    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    auto* canvas = new TaveloCanvas(5, 4, 100, this);
    auto* toolbar = new TaveloPlotToolbar(canvas, this);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    _plot = std::make_unique<SeriesPlot>(_contribution, durations, _trad, canvas, toolbar, view, this);
    _plot->draw();

    const std::pair<const char*, void (EditLateralContributionWindow::*)()> actions[] = {
        { "action_add", &EditLateralContributionWindow::add },
        { "action_del", &EditLateralContributionWindow::delete_ },
        { "action_sort", &EditLateralContributionWindow::sort },
    };
    for (const auto& [name, operation] : actions) {
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
}

EditLateralContributionWindow::~EditLateralContributionWindow() = default;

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

void EditLateralContributionWindow::changed()
{
    _plot->update();
    _propagate_update(Modules::LATERAL_CONTRIBUTION);
}

void EditLateralContributionWindow::add()
{
    const QVector<int> rows = _table_model->selected_rows();
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void EditLateralContributionWindow::delete_()
{
    const QVector<int> rows = _table_model->selected_rows();
    if (rows.isEmpty())
        return;
    _table_model->delete_(rows);
    changed();
}

void EditLateralContributionWindow::sort()
{
    _table_model->sort();
    changed();
}

void EditLateralContributionWindow::_undo()
{
    _table_model->undo();
    changed();
}

void EditLateralContributionWindow::_redo()
{
    _table_model->redo();
    changed();
}

void EditLateralContributionWindow::_copy() { _table_model->copy_selected_rows(); }

void EditLateralContributionWindow::_paste()
{
    run_action([this] {
        if (_table_model->paste_at_selection() > 0)
            changed();
    });
}

// The name, the type and the reach in the title may have changed in the list.
void EditLateralContributionWindow::_update()
{
    _title = make_title();
    _set_title();
    _table_model->update();
    _plot->update();
}

void EditLateralContributionWindow::_propagated_update(Modules key)
{
    if (key.contains(Modules::LATERAL_CONTRIBUTION) || key.contains(Modules::NETWORK))
        _update();
}
