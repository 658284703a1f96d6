/*
 * Drives the edit window of one value series, whatever its row type. A derived window builds its
 * model and plot and passes them to set_up, which must run before any action, undo or update,
 * since those use both pointers unchecked. Changes made here end in changed(), which redraws the
 * plot and then announces the module; changes made elsewhere come in through _propagated_update
 * and only refresh.
 */
#include "gui/series/EditSeriesWindow.h"

#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/series/SeriesModel.h"
#include "gui/series/SeriesPlot.h"

#include <QAction>
#include <QTableView>
#include <QVBoxLayout>

// The title starts empty because make_title() is pure virtual and cannot be called while the base
// is being constructed; retitle() fills it later.
EditSeriesWindow::EditSeriesWindow(const WindowClass& cls, Study* study, std::shared_ptr<const TaveloTranslate> trad,
    Modules module, QWidget* parent)
    : TaveloWindow(cls, QString(), study, nullptr, std::move(trad), parent)
    , _module(module)
{
}

// Defined here, where SeriesPlot is a complete type, as the unique_ptr needs that to delete it.
EditSeriesWindow::~EditSeriesWindow() = default;

QTableView* EditSeriesWindow::table_view() { return find<QTableView>(QStringLiteral("tableView")); }

std::pair<TaveloCanvas*, TaveloPlotToolbar*> EditSeriesWindow::add_canvas()
{
    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    auto* canvas = new TaveloCanvas(5, 4, 100, this);
    auto* toolbar = new TaveloPlotToolbar(canvas, this);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    return { canvas, toolbar };
}

void EditSeriesWindow::set_up(
    SeriesModel* model, std::unique_ptr<SeriesPlot> plot, const char* add, const char* del, const char* sort)
{
    _series_model = model;
    _series_plot = std::move(plot);
    // This covers edits of single cells. Adding, deleting and sorting signal an insertion, a reset
    // or a new layout instead, so those methods call changed() themselves.
    connect(_series_model, &QAbstractItemModel::dataChanged, this, [this] { changed(); });
    _series_plot->draw();

    const std::pair<const char*, void (EditSeriesWindow::*)()> actions[] = {
        { add, &EditSeriesWindow::add },
        { del, &EditSeriesWindow::delete_ },
        { sort, &EditSeriesWindow::sort },
    };
    for (const auto& [name, operation] : actions) {
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
}

void EditSeriesWindow::retitle()
{
    _title = make_title();
    _set_title();
}

void EditSeriesWindow::changed()
{
    _series_plot->update();
    _propagate_update(_module);
}

void EditSeriesWindow::add()
{
    _series_model->add(_series_model->first_selected_row());
    changed();
}

// Nothing without a selection.
void EditSeriesWindow::delete_()
{
    // The selection is tested here so that an empty one neither redraws the plot nor announces a
    // change.
    if (const QVector<int> rows = _series_model->selected_rows(); !rows.isEmpty()) {
        _series_model->delete_(rows);
        changed();
    }
}

void EditSeriesWindow::sort()
{
    _series_model->sort();
    changed();
}

void EditSeriesWindow::_undo()
{
    _series_model->undo();
    changed();
}

void EditSeriesWindow::_redo()
{
    _series_model->redo();
    changed();
}

void EditSeriesWindow::_copy() { _series_model->copy_selected_rows(); }

void EditSeriesWindow::_paste()
{
    // Reading the clipboard throws when it holds no text, hence run_action. A paste that inserts 0
    // rows announces nothing.
    run_action([this] {
        if (_series_model->paste_at_selection() > 0)
            changed();
    });
}

void EditSeriesWindow::_update()
{
    retitle();
    _series_model->update();
    _series_plot->update();
}

void EditSeriesWindow::_propagated_update(Modules key)
{
    // A network change counts too, because the title can name the series' owner.
    if (key.contains(_module) || key.contains(Modules::NETWORK))
        _update();
}
