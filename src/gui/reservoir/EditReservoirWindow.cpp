#include "gui/reservoir/EditReservoirWindow.h"

#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/reservoir/ReservoirPlot.h"
#include "gui/reservoir/ReservoirRowsModel.h"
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
    : TaveloWindow(window_class<EditReservoirWindow>(), QString(), study, nullptr,
        std::make_shared<EditReservoirTranslate>(), parent)
    , _reservoir(std::move(reservoir))
{
    _hash_data << _reservoir.get();
    _title = make_title();
    _set_title();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table_model = make_table_model<ReservoirRowsModel>(_reservoir, view, undo_stack(), _trad);
    connect(_table_model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });

    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    auto* canvas = new TaveloCanvas(5, 4, 100, this);
    auto* toolbar = new TaveloPlotToolbar(canvas, this);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    _plot = std::make_unique<ReservoirPlot>(_reservoir, _trad, canvas, toolbar, view, this);
    _plot->draw();

    const std::pair<const char*, void (EditReservoirWindow::*)()> actions[] = {
        { "action_add", &EditReservoirWindow::add },
        { "action_delete", &EditReservoirWindow::delete_ },
        { "action_sort", &EditReservoirWindow::sort },
    };
    for (const auto& [name, operation] : actions) {
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
}

EditReservoirWindow::~EditReservoirWindow() = default;

QString EditReservoirWindow::make_title() const
{
    const QString node = _reservoir->has_node()
        ? _reservoir->node()->name()
        : _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
    return QCoreApplication::translate("Reservoir", "Edit Reservoir") + QStringLiteral(" - ") + _study->name()
        + QStringLiteral(" ") + QStringLiteral(" - ") + _reservoir->name() + QStringLiteral(" (")
        + QString::number(_reservoir->id()) + QStringLiteral(") ") + QStringLiteral("(") + node + QStringLiteral(")");
}

void EditReservoirWindow::changed()
{
    _plot->update();
    _propagate_update(Modules::RESERVOIR);
}

void EditReservoirWindow::add()
{
    const QVector<int> rows = _table_model->selected_rows();
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
    changed();
}

void EditReservoirWindow::delete_()
{
    const QVector<int> rows = _table_model->selected_rows();
    if (rows.isEmpty())
        return;
    _table_model->delete_(rows);
    changed();
}

void EditReservoirWindow::sort()
{
    _table_model->sort(false);
    changed();
}

void EditReservoirWindow::_undo()
{
    _table_model->undo();
    changed();
}

void EditReservoirWindow::_redo()
{
    _table_model->redo();
    changed();
}

void EditReservoirWindow::_copy() { _table_model->copy_selected_rows(); }

void EditReservoirWindow::_paste()
{
    run_action([this] {
        const int before = _reservoir->len();
        _table_model->paste_at_selection();
        if (_reservoir->len() != before)
            changed();
    });
}

// The name and the node in the title may have changed in the list.
void EditReservoirWindow::_update()
{
    _title = make_title();
    _set_title();
    _table_model->update();
    _plot->update();
}

void EditReservoirWindow::_propagated_update(Modules key)
{
    if (key.contains(Modules::RESERVOIR) || key.contains(Modules::NETWORK))
        _update();
}
