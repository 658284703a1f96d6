/*
 * Edits the points of one cross-section in a table, with its plot beside it. The commands go to
 * the table model, which shares the window's undo stack; when the stack's index changes,
 * points_changed() refreshes the table and the plot and passes the change on. Sorting, moving,
 * undo and redo shift the rows, so these commands remember the selection as points and look up
 * their rows again afterwards.
 */
#include "gui/geometry/ProfileWindow.h"

#include "core/tools/DecimalText.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/geometry/GeometryProfileTableModel.h"
#include "gui/geometry/ProfilePlot.h"

#include <QAction>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <unordered_map>

namespace {

QString title_of(const ProfileXYZ& profile, const TaveloTranslate& trad)
{
    return trad[QStringLiteral("Geometry cross-section")].value_or(QString()) + QStringLiteral(" - ") + profile.name()
        + QLatin1Char(' ') + decimal_text(profile.kp());
}

}

// ProfilePlot is given this same translation and reads the label of its horizontal axis from
// “transverse_abscissa”.
GeometryProfileTranslate::GeometryProfileTranslate()
{
    add("MainWindowProfile", QStringLiteral("Geometry cross-section"), "Geometry cross-section");
    add("MainWindowProfile", QStringLiteral("transverse_abscissa"), "Transverse abscissa (m)");
    const char* const headers[][2] = {
        { "x", "X (m)" },
        { "y", "Y (m)" },
        { "z", "Z (m)" },
        { "name", "Name" },
        { "abs", "Station (m)" },
    };
    for (const auto& h : headers)
        add_sub(QStringLiteral("table_headers"), "MainWindowProfile", QString::fromLatin1(h[0]), h[1]);
}

QVector<FormObject> ProfileWindow::form_objects()
{
    QVector<FormObject> objects { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QSplitter::staticMetaObject, QStringLiteral("splitter") } };
    for (const char* action :
        { "action_sort_asc", "action_sort_des", "action_up", "action_down", "action_add", "action_delete" })
        objects << FormObject { &QAction::staticMetaObject, QString::fromLatin1(action) };
    return objects;
}

// The base class is initialised first, so the form can already be searched for the table. The
// parameter is moved from, so the body has to use _profile.
ProfileWindow::ProfileWindow(ProfileXYZPtr profile, QWidget* parent)
    : TaveloWindow(window_class<ProfileWindow>(), QString(), nullptr, nullptr,
        std::make_shared<GeometryProfileTranslate>(), parent)
    , _profile(std::move(profile))
    , _table(find<QTableView>(QStringLiteral("tableView")))
{
    _hash_data << _profile.get();
    _title = title_of(*_profile, *_trad);
    _set_title();

    // The order matters: the toolbar needs the canvas, and the plot takes the canvas, the toolbar
    // and the table.
    _model = make_table_model<GeometryProfileTableModel>(_profile, _table, _trad, undo_stack());
    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    _canvas = new TaveloCanvas(3, 4, 100, this);
    _toolbar = new TaveloPlotToolbar(_canvas, this,
        { QStringLiteral("home"), QStringLiteral("zoom"), QStringLiteral("save"), QStringLiteral("iso"),
            QStringLiteral("back/forward"), QStringLiteral("move") });
    layout->addWidget(_toolbar);
    layout->addWidget(_canvas);
    // Room for the five columns of the table, the rest for the plot.
    find<QSplitter>(QStringLiteral("splitter"))->setSizes({ 500, 600 });
    _plot = std::make_unique<ProfilePlot>(_profile, _trad, _canvas, _toolbar, _table, this);
    _plot->draw();

    const std::pair<const char*, std::function<void()>> actions[] = {
        { "action_sort_asc", [this] { sort(false); } },
        { "action_sort_des", [this] { sort(true); } },
        { "action_up", [this] { move_up(); } },
        { "action_down", [this] { move_down(); } },
        { "action_add", [this] { add(); } },
        { "action_delete", [this] { delete_(); } },
    };
    for (const auto& [name, operation] : actions) {
        // The lambda needs its own copy: the array ends with the constructor, and C++17 does not
        // let a lambda capture a structured binding.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this, [op] { run_action(op); });
    }
    // Connected last, once _model and _plot exist, as points_changed() uses both. A push, an undo
    // and a redo all arrive here, so the commands need not redraw anything themselves.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { points_changed(); });
}

// The undo stack goes after us and tells of its clearing: nobody listens.
ProfileWindow::~ProfileWindow() { undo_stack()->disconnect(); }

void ProfileWindow::points_changed()
{
    _model->invalidate();
    // An elevation or a plan coordinate changes the colours and the
    // abscissae of other rows than the edited one.
    _table->viewport()->update();
    _plot->draw();
    _propagate_update(Modules::GEOMETRY);
}

// Unlike points_changed(), this passes no update on. The title is built again because it holds the
// section's name and KP.
void ProfileWindow::_update()
{
    _title = title_of(*_profile, *_trad);
    _set_title();
    _model->invalidate();
    _model->update();
    _plot->draw();
}

// Returns points and not rows, because a row number means another point once the model has
// reordered them.
std::vector<PointXYZPtr> ProfileWindow::selected_points() const
{
    std::vector<PointXYZPtr> points;
    for (int row : _model->selected_rows())
        points.push_back(_profile->point(row));
    return points;
}

void ProfileWindow::select_points(const std::vector<PointXYZPtr>& points)
{
    // One pass maps the address of each point to its row, which spares a search through the
    // profile for each selected point.
    std::unordered_map<const PointXYZ*, int> rows;
    rows.reserve(size_t(_profile->number_points()));
    for (int i = 0; i < _profile->number_points(); ++i)
        rows.emplace(_profile->points()[size_t(i)].get(), i);
    QVector<int> selected;
    for (const PointXYZPtr& point : points) {
        const auto it = rows.find(point.get());
        // A point no longer in the profile, such as one whose addition was undone, simply drops
        // out of the selection.
        if (it != rows.end())
            selected << it->second;
    }
    select_rows(selected);
}

void ProfileWindow::select_rows(QVector<int> rows)
{
    // The runs below need ascending rows, and callers may pass them in any order; the list is
    // taken by value so it can be sorted here.
    std::sort(rows.begin(), rows.end());
    // Runs of rows as ranges: a large selection stays cheap.
    QItemSelection selection;
    const int last_column = _model->columnCount() - 1;
    // Rows 2, 3, 4, 7 give two ranges: from i = 0, j runs on to 2 and covers rows 2 to 4, then i =
    // 3 covers row 7 alone.
    for (int i = 0; i < rows.size();) {
        int j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(_model->index(rows[i], 0), _model->index(rows[j], last_column));
        i = j + 1;
    }
    // ClearAndSelect replaces the old selection, so an empty list leaves nothing selected.
    _table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ProfileWindow::sort(bool reverse)
{
    // Read before the model sorts: with points a, b, c and a selected, a reversal moves the
    // selection from row 0 to row 2.
    const auto selected = selected_points();
    _model->sort_points(QStringLiteral("x"), reverse);
    select_points(selected);
}

void ProfileWindow::move_up()
{
    const auto selected = selected_points();
    _model->move_rows_up(_model->selected_rows());
    select_points(selected);
}

void ProfileWindow::move_down()
{
    const auto selected = selected_points();
    _model->move_rows_down(_model->selected_rows());
    select_points(selected);
}

void ProfileWindow::add()
{
    const QVector<int> rows = _model->selected_rows();
    // The new point goes below the first selected row, or at the end without a selection. With row
    // 4 selected it becomes row 5, and as it is then selected itself, the next one becomes row 6.
    const int row = rows.isEmpty() ? _model->rowCount() : rows.first() + 1;
    _model->add(row);
    select_rows({ row });
}

void ProfileWindow::delete_()
{
    const QVector<int> rows = _model->selected_rows();
    if (rows.isEmpty())
        return;
    _model->delete_(rows);
    // With nothing left selected, a repeated delete returns early instead of taking the points
    // that moved up into these rows.
    _table->clearSelection();
}

void ProfileWindow::_undo()
{
    // Only points selected before the undo are selected again; those it brings back are not added.
    const auto selected = selected_points();
    _model->undo();
    select_points(selected);
    _set_title();
}

void ProfileWindow::_redo()
{
    const auto selected = selected_points();
    _model->redo();
    select_points(selected);
    _set_title();
}

void ProfileWindow::_copy() { _model->copy_rows(_model->selected_rows()); }

void ProfileWindow::_paste()
{
    // Paste is not in the constructor's list of actions, so it goes through run_action() itself,
    // as those commands do.
    run_action([this] { _model->paste_at_selection(); });
}
