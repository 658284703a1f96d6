/*
 * Runs the editor of one reach's cross-sections. Actions become model operations, and the changes
 * they make come back as the model's layoutChanged and modelReset signals, which lead to
 * after_change: it redraws the plots, settles on a valid row and passes the change on to the other
 * windows. A row picked in the table or on the slider ends in show_row, which brings the slider,
 * the three plots and the status label to it. Signal blockers and the _selecting flag keep these
 * paths from setting each other off. Import and meshing replace the whole list, so they go through
 * a model reset.
 */
#include "gui/geometry/GeometryWindow.h"

#include "core/geometry/StFile.h"
#include "core/gis/GisExport.h"
#include "core/meshing/MeshingWithOrvaZuvazadaDO.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"
#include "core/tools/TableText.h"
#include "gui/framework/CurrentReach.h"
#include "gui/framework/ReachCombo.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/geometry/GeometryCommands.h"
#include "gui/geometry/GeometryReachTableModel.h"
#include "gui/geometry/GeometryTranslate.h"
#include "gui/geometry/MeshingDialog.h"
#include "gui/geometry/PlotAC.h"
#include "gui/geometry/PlotKPZ.h"
#include "gui/geometry/PlotXY.h"
#include "gui/geometry/ProfileWindow.h"
#include "gui/gis/GisCrsDialog.h"
#include "gui/gis/GisFileDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// form_objects declares these actions and setup_connections looks up the same names, so a new
// action needs an entry in both places.
const char* const action_names[] = { "action_import", "action_export", "action_export_gis", "action_sort_asc",
    "action_sort_des", "action_up", "action_down", "action_add", "action_delete", "action_edit", "action_meshing" };

}

QVector<FormObject> GeometryWindow::form_objects()
{
    QVector<FormObject> objects { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QSlider::staticMetaObject, QStringLiteral("verticalSlider") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_up") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_down") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_3") },
        { &QStatusBar::staticMetaObject, QStringLiteral("statusbar") } };
    for (const char* name : action_names)
        objects << FormObject { &QAction::staticMetaObject, QString::fromLatin1(name) };
    return objects;
}

GeometryWindow::GeometryWindow(Study* study, Config* config, ReachPtr reach, QWidget* parent)
    : TaveloWindow(
        window_class<GeometryWindow>(), QString(), study, config, std::make_shared<GeometryTranslate>(), parent)
    , _reach(geometry_or_current(study, std::move(reach), "the geometry editor"))
    , _table(find<QTableView>(QStringLiteral("tableView")))
    , _slider(find<QSlider>(QStringLiteral("verticalSlider")))
    , _status_label(new QLabel(this))
    , _mesher_executable(MeshingWithOrvaZuvazadaDO::default_executable())
{
    // The combo below describes a geometry window by study, config and reach, so the reach has to
    // be part of this window's hash data.
    _hash_data << _reach.get();
    _title = *(*trad())[QStringLiteral("Geometry")] + QStringLiteral(" - ") + _reach->name();
    _set_title();
    // Without a study there is no river to pick another reach from, hence no combo.
    if (study)
        add_reach_combo(this, study, river_reach_of(study, _reach.get()),
            { window_class<GeometryWindow>(),
                [study, config](const RiverReachPtr& r) {
                    return HashData { study, config, r->reach().get() };
                },
                [study, config](const RiverReachPtr& r, QWidget* owner) -> TaveloWindow* {
                    return new GeometryWindow(study, config, r->reach(), owner);
                } });

    // The view needs its model before setup_connections runs: that method connects to the table's
    // selectionModel, which Qt provides when a model is set on the view.
    _model = new GeometryReachTableModel(_reach, _table, _trad, undo_stack(), this);
    _model->setup();
    _status_label->setTextFormat(Qt::RichText);
    statusBar()->addPermanentWidget(_status_label);
    // Slider values are row numbers from 0: five cross-sections give 0 to 4, and an empty reach
    // gives 0 to 0 instead of a maximum of -1.
    _slider->setRange(0, std::max(0, _reach->number_profiles() - 1));
    setup_plots();
    setup_connections();
    // A full drawing comes first, since sync_selection only updates the plots for one row, and not
    // even that when the reach is empty.
    draw_plots();
    sync_selection();
}

// Defined here, where PlotXY, PlotKPZ and PlotAC are complete types; the unique_ptr members need
// that to delete them.
GeometryWindow::~GeometryWindow() = default;

void GeometryWindow::setup_plots()
{
    const QStringList items { QStringLiteral("home"), QStringLiteral("zoom"), QStringLiteral("save"),
        QStringLiteral("iso"), QStringLiteral("back/forward"), QStringLiteral("move") };
    // Canvas and toolbar get the widget that holds the layout as their parent, so Qt deletes them
    // with it. The pointers returned are for use only and carry no ownership.
    const auto place = [&](const char* layout_name, double width) {
        auto* layout = find<QVBoxLayout>(QString::fromLatin1(layout_name));
        auto* canvas = new TaveloCanvas(width, 4, 100, layout->parentWidget());
        auto* toolbar = new TaveloPlotToolbar(canvas, layout->parentWidget(), items);
        layout->addWidget(toolbar);
        layout->addWidget(canvas);
        return std::pair { canvas, toolbar };
    };
    const auto [xy, xy_bar] = place("verticalLayout", 3);
    _plot_xy = std::make_unique<PlotXY>(_reach, _trad, xy, xy_bar, _table, this);
    const auto [kpz, kpz_bar] = place("verticalLayout_2", 6);
    _plot_kpz = std::make_unique<PlotKPZ>(_reach, _trad, kpz, kpz_bar, _table, this);
    const auto [ac, ac_bar] = place("verticalLayout_3", 9);
    _plot_ac = std::make_unique<PlotAC>(_reach, _trad, ac, ac_bar, _table, this);
}

void GeometryWindow::setup_connections()
{
    const std::pair<const char*, std::function<void()>> table[] = {
        { "action_import", [this] { open_import_dialog(); } },
        { "action_export", [this] { open_export_dialog(); } },
        { "action_export_gis", [this] { open_export_gis_dialog(); } },
        { "action_sort_asc", [this] { sort(false); } },
        { "action_sort_des", [this] { sort(true); } },
        { "action_up", [this] { move_up(); } },
        { "action_down", [this] { move_down(); } },
        { "action_add", [this] { add(); } },
        { "action_delete", [this] { delete_(); } },
        { "action_edit", [this] { edit(); } },
        { "action_meshing", [this] { open_meshing(); } },
    };
    for (const auto& [name, operation] : table) {
        // Each connection holds its own copy of the operation, because the table is local to this
        // method and gone by the time an action fires.
        const std::function<void()> op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this, [op] { run_action(op); });
    }
    // The buttons move only the slider, and its valueChanged signal then selects the row. At
    // either end setValue receives the value already there, so no signal is sent and the selection
    // stays.
    connect(find<QPushButton>(QStringLiteral("pushButton_up")), &QPushButton::clicked, this,
        [this] { _slider->setValue(std::max(_slider->minimum(), _slider->value() - 1)); });
    connect(find<QPushButton>(QStringLiteral("pushButton_down")), &QPushButton::clicked, this,
        [this] { _slider->setValue(std::min(_slider->maximum(), _slider->value() + 1)); });
    connect(_slider, &QSlider::valueChanged, this, [this](int value) { on_slider(value); });
    connect(_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { on_selection_changed(); });
    connect(_model, &QAbstractItemModel::layoutChanged, this, [this] { after_change(); });
    // A reset is announced by modelReset and not by layoutChanged, so import and meshing need this
    // second connection.
    connect(_model, &QAbstractItemModel::modelReset, this, [this] { after_change(); });
}

QVector<int> GeometryWindow::selected_rows() const
{
    QVector<int> rows;
    // Drops rows the selection may still hold past the end of a list that has just shrunk: with
    // three rows left, a selection of 2 and 4 gives 2.
    for (int row : _model->selected_rows())
        if (row < _model->rowCount())
            rows << row;
    return rows;
}

// The cross-section view counts the guide lines again; the two views of
// the whole reach then draw the fresh ones.
void GeometryWindow::draw_plots()
{
    _plot_ac->draw();
    _plot_xy->draw();
    _plot_kpz->draw();
}

void GeometryWindow::on_selection_changed()
{
    // select_row is changing the selection and will call show_row itself; going on here would
    // update every view twice.
    if (_selecting)
        return;
    const QVector<int> rows = selected_rows();
    // With nothing selected there is no current row, so the plots are drawn whole and -1 clears
    // the status label.
    if (rows.isEmpty()) {
        draw_plots();
        update_status(-1);
        return;
    }
    // Of several selected rows, the views follow the first in the list.
    show_row(rows.first());
}

void GeometryWindow::on_slider(int value)
{
    const int rows = _model->rowCount();
    // With no rows the clamp below would have bounds 0 and -1, which std::clamp does not allow.
    if (rows == 0)
        return;
    select_row(std::clamp(value, 0, rows - 1));
}

// Any command, undo or redo.
void GeometryWindow::after_change()
{
    draw_plots();
    sync_selection();
    // The base version is named on purpose: this class's override answers a GEOMETRY key with a
    // model update, which would lead back here.
    TaveloWindow::_propagate_update(Modules::GEOMETRY);
}

void GeometryWindow::_propagate_update(Modules key)
{
    // The table and the views follow as after a command of this window,
    // which passes the change on.
    if (key.contains(Modules::GEOMETRY))
        _model->update();
    else
        TaveloWindow::_propagate_update(key);
}

// Settles on one valid row after the list has changed: the first selected row, or the slider's
// value if the selection is gone, held within the rows that remain. If row 4, the last of five, is
// deleted and nothing is selected, the slider's 4 is clamped to 0..3 and row 3 becomes current.
void GeometryWindow::sync_selection()
{
    const int rows = _model->rowCount();
    // Changing the range can move the slider's value, and valueChanged would then run on_slider in
    // the middle of this method.
    const QSignalBlocker blocker(_slider);
    if (rows == 0) {
        _slider->setRange(0, 0);
        update_status(-1);
        return;
    }
    const QVector<int> selected = selected_rows();
    const int row = std::clamp(selected.isEmpty() ? _slider->value() : selected.first(), 0, rows - 1);
    _slider->setMaximum(rows - 1);
    select_row(row);
}

// The row alone is selected and shown, and every view follows it once.
void GeometryWindow::select_row(int row)
{
    _selecting = true;
    _table->selectionModel()->select(
        _model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    _table->scrollTo(_model->index(row, 0));
    _selecting = false;
    // Called directly and not left to the selection signal: after an undo the same row may still
    // be selected, so no signal comes, yet the views must show its new content.
    show_row(row);
}

void GeometryWindow::show_row(int row)
{
    {
        // The slider only follows here. Unblocked, its valueChanged would reach select_row, which
        // selects one row alone, and a selection of rows 2 to 4 would shrink to row 2.
        const QSignalBlocker blocker(_slider);
        // The maximum comes before the value because setValue is held to the range: after a sixth
        // row is added, value 5 would stop at the old maximum of 4.
        _slider->setMaximum(std::max(0, _model->rowCount() - 1));
        _slider->setValue(row);
    }
    _plot_xy->update(row);
    _plot_kpz->update(row);
    _plot_ac->update(row);
    update_status(row);
}

void GeometryWindow::update_status(int row)
{
    // Callers pass -1 for no row; this relies on Reach::profile giving null for it, and the label
    // is then cleared.
    const ProfileXYZPtr profile = _reach->profile(row);
    if (!profile) {
        _status_label->clear();
        return;
    }
    // The label shows rich text, so both names are escaped; a less-than sign in a name then
    // appears as typed. The texts go into one arg call, which fills all places at once, so a
    // percent sign and digit inside a name are not taken for a place.
    _status_label->setText(QStringLiteral("<font color=\"Grey\">%1: %2 - %3:</font> %4 %5")
                               .arg(*(*trad())[QStringLiteral("reach")], _reach->name().toHtmlEscaped(),
                                   *(*trad())[QStringLiteral("cross_section")], profile->name().toHtmlEscaped(),
                                   real_to_text(profile->kp())));
}

QString GeometryWindow::status_text() const { return _status_label->text(); }

void GeometryWindow::open_import_dialog()
{
    const QStringList filters { *(*trad())[QStringLiteral("file_st")], *(*trad())[QStringLiteral("file_m")],
        *(*trad())[QStringLiteral("file_all")] };
    // A cancelled dialog gives an empty path, and nothing is imported.
    const QString path = QFileDialog::getOpenFileName(this, *(*trad())[QStringLiteral("open_file")], QString(),
        filters.join(QStringLiteral(";; ")), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        import_file(path);
}

// A file is read whole before anything is asked: a file that cannot be is
// refused, and the reach is not touched.
void GeometryWindow::import_file(const QString& path)
{
    std::vector<ProfileXYZPtr> sections;
    // Only a FileFormatError becomes a refusal message; another exception leaves the method before
    // any command is made.
    try {
        sections = _reach->read_geometry(path);
    } catch (const FileFormatError& error) {
        logger::error(QStringLiteral("Import of '%1' refused: %2").arg(path, error.reason()));
        refuse_import(path, error.reason());
        return;
    }
    // An empty reach has nothing to replace or append to, so the question is skipped and the
    // cross-sections go in at the front.
    Reach::Placement where = Reach::Placement::Front;
    if (_reach->number_profiles() > 0) {
        // Cancel returns before the command exists, so the undo stack gets no step.
        const std::optional<Reach::Placement> answer = ask_placement(path, sections);
        if (!answer)
            return;
        where = *answer;
    }
    // The sections are moved into the command, so this must come after ask_placement, which still
    // reads them.
    _model->push_reset(new ImportCommand(_reach, std::move(sections), where));
}

// Both choices show what they give, the KPs an append takes among them.
std::optional<Reach::Placement> GeometryWindow::ask_placement(
    const QString& path, const std::vector<ProfileXYZPtr>& sections)
{
    // The reach and the file must each have at least one cross-section here, because the message
    // takes the first and last KP of each list with front() and back().
    const std::vector<double> own = _reach->get_kp();
    std::vector<double> read;
    for (const ProfileXYZPtr& p : sections)
        read.push_back(p->kp());
    const std::vector<double> appended = _reach->appended_kps(sections);
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Geometry", "Import cross-sections"),
        QCoreApplication::translate("Geometry",
            "Reach “%1” already has cross-sections. Replace them with those of %2, or append these after them?")
            .arg(_reach->name(), QFileInfo(path).fileName()),
        QMessageBox::NoButton, this);
    box.setInformativeText(QCoreApplication::translate("Geometry", "Cross-sections in the reach: %1, KP %2 to %3.")
                               .arg(QString::number(own.size()), real_to_text(own.front()), real_to_text(own.back()))
        + QLatin1Char('\n')
        + QCoreApplication::translate(
            "Geometry", "Cross-sections in the file: %1, KP %2 to %3; appended, they take KP %4 to %5.")
              .arg(QString::number(read.size()), real_to_text(read.front()), real_to_text(read.back()),
                  real_to_text(appended.front()), real_to_text(appended.back()))
        + QLatin1Char('\n') + QCoreApplication::translate("Geometry", "Either choice can be undone."));
    QPushButton* replace
        = box.addButton(QCoreApplication::translate("Geometry", "Replace"), QMessageBox::DestructiveRole);
    replace->setObjectName(QStringLiteral("button_replace"));
    QPushButton* append = box.addButton(QCoreApplication::translate("Geometry", "Append"), QMessageBox::AcceptRole);
    append->setObjectName(QStringLiteral("button_append"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    // Enter appends, which keeps the cross-sections already there; Escape or closing the box
    // counts as Cancel.
    box.setDefaultButton(append);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons the result of exec is an opaque value, so the answer is read from the
    // clicked button.
    if (box.clickedButton() == replace)
        return Reach::Placement::Replace;
    if (box.clickedButton() == append)
        return Reach::Placement::Append;
    return std::nullopt;
}

void GeometryWindow::refuse_import(const QString& path, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("Geometry", "Import cross-sections"),
        QCoreApplication::translate("Geometry", "The file %1 cannot be imported: %2")
            .arg(QDir::toNativeSeparators(path), reason),
        QMessageBox::Ok, this);
    box.setInformativeText(QCoreApplication::translate("Geometry",
        "Reach “%1” is unchanged. Choose an ST or M file of cross-sections, or correct this one and import it again.")
                               .arg(_reach->name()));
    box.exec();
}

void GeometryWindow::open_export_dialog()
{
    // No filter for M files here, since export_file writes through st_file whatever the name
    // chosen.
    const QStringList filters { *(*trad())[QStringLiteral("file_st")], *(*trad())[QStringLiteral("file_all")] };
    const QString path = QFileDialog::getSaveFileName(
        this, QString(), QString(), filters.join(QStringLiteral(";; ")), nullptr, QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty())
        export_file(path);
}

void GeometryWindow::export_file(const QString& path) const
{
    try {
        st_file::write(path, _reach->profiles(), st_file::Variant::Editor);
    } catch (const ExeceptionWithMessageBox& error) {
        // The error shows its own message, then goes on to the caller, so a failed export does not
        // pass for a finished one.
        error.alert();
        throw;
    }
}

void GeometryWindow::open_export_gis_dialog()
{
    const QString path = ask_gis_file(this, study());
    // The reference system is asked only once there is a path, and before the export, which reads
    // it from the study. Cancelling either question writes nothing.
    if (!path.isEmpty() && ask_gis_crs(this, study(), *this))
        export_gis_file(path);
}

// The map of what the editor shows: its reach, without results, in the
// study's reference system.
void GeometryWindow::export_gis_file(const QString& path) const
{
    try {
        // A window without a study hands over an empty reference system.
        export_gis({ { _reach, nullptr, nullptr } }, path, study() ? study()->gis_crs() : QString());
    } catch (const ExeceptionWithMessageBox& error) {
        error.alert();
        throw;
    }
}

void GeometryWindow::open_meshing()
{
    MeshingDialog dialog(_reach, this, study());
    if (dialog.exec() == QDialog::Accepted)
        mesh(dialog.options());
}

// A failed meshing still takes its place on the stack: undo stays in step
// with what the user did.
void GeometryWindow::mesh(const MeshingOptions& options)
{
    auto* command
        = new MeshingCommand(_reach, std::make_shared<MeshingWithOrvaZuvazadaDO>(_mesher_executable), options);
    _model->push_reset(command);
    // The push has already run redo, which stores a mesher failure instead of throwing it, so the
    // answer is known here. Throwing only now leaves the command on the stack, which owns it and
    // keeps the pointer valid.
    if (command->failure())
        throw ExternFileMissingError(
            QStringLiteral("orva"), QStringLiteral("ZuvazadaDO"), _mesher_executable, *command->failure());
}

void GeometryWindow::sort(bool reverse) { _model->sort(reverse); }

// Only the first of the selected rows moves, and without a selection nothing is called; move_down
// works the same way.
void GeometryWindow::move_up()
{
    const QVector<int> rows = selected_rows();
    if (!rows.isEmpty())
        _model->move_up(rows.first());
}

void GeometryWindow::move_down()
{
    const QVector<int> rows = selected_rows();
    if (!rows.isEmpty())
        _model->move_down(rows.first());
}

void GeometryWindow::add()
{
    const QVector<int> rows = selected_rows();
    // The new cross-section goes right after the first selected one, or at the end without a
    // selection: row 2 selected gives index 3, and five rows with none selected give index 5.
    _model->add(rows.isEmpty() ? _model->rowCount() : rows.first() + 1);
}

void GeometryWindow::delete_()
{
    const QVector<int> rows = selected_rows();
    // Without a selection the model is not called, so no empty undo step appears.
    if (!rows.isEmpty())
        _model->delete_(rows);
}

void GeometryWindow::edit()
{
    for (int row : selected_rows()) {
        const ProfileXYZPtr profile = _reach->profile(row);
        // The key has null for study and config, followed by the cross-section, so one that
        // already has its editor is passed over and the loop goes on to the next selected row.
        if (sub_window_exists<ProfileWindow>({ nullptr, nullptr, profile.get() }))
            continue;
        (new ProfileWindow(profile, this))->show();
    }
}

// Undo, redo, copy and paste go through run_action just as the menu actions do. Nothing is redrawn
// here: the model's signals call after_change.
void GeometryWindow::_undo()
{
    run_action([this] { _model->undo(); });
}

void GeometryWindow::_redo()
{
    run_action([this] { _model->redo(); });
}

void GeometryWindow::_copy()
{
    run_action([this] { _model->copy_selected_rows(); });
}

void GeometryWindow::_paste()
{
    run_action([this] { _model->paste_at_selection(); });
}

// Takes in changes made elsewhere, whereas _propagate_update sends them out. Only a NETWORK change
// matters, since the reach may have a new name and the window title contains it.
void GeometryWindow::_propagated_update(Modules key)
{
    if (!key.contains(Modules::NETWORK))
        return;
    _title = *(*trad())[QStringLiteral("Geometry")] + QStringLiteral(" - ") + _reach->name();
    _set_title();
    // The status label shows the reach's name too; this writes it again through update_status.
    sync_selection();
}
