/*
 * Shows one set of results in three tables and several plots, and keeps them at the same reach,
 * cross-section and time. A table row, a slider or the play timer leads to update(), which stores
 * the choice and passes it to the plots, tables and sliders; _updating is set meanwhile so that
 * their own signals do not start another round. The time slider holds the current time as an index
 * into the sorted times of _data. Reloading swaps _results and _data under the same widgets, and
 * exports write CSV files directly or GIS layers in a thread.
 */
#include "gui/results/ResultsWindow.h"

#include "core/tools/TimeTools.h"

#include "core/model/study/Study.h"
#include "core/gis/GisExport.h"
#include "core/results/ResultsCsv.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"
#include "core/tools/Timers.h"
#include "gui/framework/UiLoader.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/gis/GisCrsDialog.h"
#include "gui/gis/GisFileDialog.h"
#include "gui/results/CustomPlot.h"
#include "gui/results/CustomPlotValuesSelectionDialog.h"
#include "gui/results/PlotAC.h"
#include "gui/results/PlotH.h"
#include "gui/results/PlotKPC.h"
#include "gui/results/PlotXY.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/results/ResultsTableModel.h"
#include "gui/results/ResultsTranslate.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

const char* const button_names[] = { "playButton", "backButton", "nextButton", "firstButton", "lastButton" };
// Each pair is a kind, which is also the model's key in _table, and the name of its view in the
// form.
const char* const table_kinds[][2]
    = { { "reach", "tableView_reach" }, { "profile", "tableView_profile" }, { "raw_data", "tableView_raw_data" } };
// setup_plots() takes these by index, so their order decides which plot lands in which layout.
const char* const layout_names[]
    = { "verticalLayout", "verticalLayout_2", "verticalLayout_3", "verticalLayout_hydrograph" };

const QStringList plot_items { QStringLiteral("home"), QStringLiteral("move"), QStringLiteral("zoom"),
    QStringLiteral("save"), QStringLiteral("iso"), QStringLiteral("back/forward") };

QIcon play_icon(bool playing)
{
    // The icon shows what a click would do next: pause while playing, start while stopped.
    return QIcon(UiLoader::icon_path(playing ? QStringLiteral("media-playback-pause.png")
                                             : QStringLiteral("media-playback-start.png")));
}

}

// Lists the class and name of the form's objects that the find() calls below rely on; an object
// newly looked up there belongs here too.
QVector<FormObject> ResultsWindow::form_objects()
{
    QVector<FormObject> objects { { &QSlider::staticMetaObject, QStringLiteral("verticalSlider_profile") },
        { &QSlider::staticMetaObject, QStringLiteral("horizontalSlider_time") },
        { &QTabWidget::staticMetaObject, QStringLiteral("tabWidget") },
        { &QSplitter::staticMetaObject, QStringLiteral("splitter") },
        { &QSpinBox::staticMetaObject, QStringLiteral("spinBox_speed") },
        { &QStatusBar::staticMetaObject, QStringLiteral("statusbar") },
        { &QAction::staticMetaObject, QStringLiteral("action_reload") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_export") },
        { &QAction::staticMetaObject, QStringLiteral("action_export_gis") } };
    for (const auto& kind : table_kinds)
        objects << FormObject { &QTableView::staticMetaObject, QString::fromLatin1(kind[1]) };
    for (const char* name : layout_names)
        objects << FormObject { &QVBoxLayout::staticMetaObject, QString::fromLatin1(name) };
    for (const char* name : button_names)
        objects << FormObject { &QPushButton::staticMetaObject, QString::fromLatin1(name) };
    return objects;
}

ResultsWindow::ResultsWindow(Study* study, Config* config, SolverPtr solver, ResultsPtr results, QWidget* parent)
    : TaveloWindow(
        window_class<ResultsWindow>(), QString(), study, config, std::make_shared<ResultsTranslate>(), parent)
    , _solver(std::move(solver))
    , _results(std::move(results))
    , _data(std::make_shared<results::PlotData>(_results))
    , _profile_slider(find<QSlider>(QStringLiteral("verticalSlider_profile")))
    , _time_slider(find<QSlider>(QStringLiteral("horizontalSlider_time")))
    , _tabs(find<QTabWidget>(QStringLiteral("tabWidget")))
    , _timer(new QTimer(this))
    , _speed(find<QSpinBox>(QStringLiteral("spinBox_speed")))
    , _status_label(new QLabel(this))
{
    // The results must stay the last entry, because _reload() replaces them through back().
    _hash_data << static_cast<const AbstractSolver*>(_solver.get()) << _results.get();
    _title = *(*trad())[QStringLiteral("Results")] + QStringLiteral(" - ") + (study ? study->name() : QString())
        + QStringLiteral(" - ") + (_solver ? _solver->name() : QString());
    _set_title();
    statusBar()->addPermanentWidget(_status_label);
    // This interval holds until the user changes the speed: setup_sliders() sets the spin box
    // before setup_connections() links it to _set_speed().
    _timer->setInterval(play_period_ms);
    // What could be built stays usable when a later part fails.
    run_action([this] {
        // The order matters. The connections use the views' selection models, which come with the
        // table models, so the tables go first. Connecting last also keeps the initial rows and
        // slider values from running update() on a half-built window.
        setup_tables();
        setup_plots();
        setup_sliders();
        setup_connections();
        update_status();
    });
}

// Defaulted here, where the plot classes are complete, as std::unique_ptr needs in order to delete
// them.
ResultsWindow::~ResultsWindow() = default;

QPushButton* ResultsWindow::button(const char* name) const { return find<QPushButton>(QString::fromLatin1(name)); }

// An unknown tab name gives a null pointer. The plot stays owned by _additional_plot.
results::CustomPlot* ResultsWindow::custom_plot(const QString& tab) const { return _additional_plot.value(tab).get(); }

double ResultsWindow::current_timestamp() const
{
    // Without times the slider still stands at 0, so the count has to be checked too; the result
    // is then 0.0.
    const int k = _time_slider->value();
    return k >= 0 && k < _data->time_count() ? _data->times()[size_t(k)] : 0.0;
}

void ResultsWindow::setup_tables()
{
    for (const auto& kind : table_kinds) {
        auto* view = find<QTableView>(QString::fromLatin1(kind[1]));
        auto* model = new ResultsTableModel(view, _data, QString::fromLatin1(kind[0]), _trad, undo_stack(), this);
        model->setup();
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        _table.insert(QString::fromLatin1(kind[0]), model);
    }
    // The row signals are not connected yet, so these selections only mark the first rows, which
    // match the reach and cross-section 0 the plots are built with.
    select_row(find<QTableView>(QStringLiteral("tableView_reach")), 0);
    select_row(find<QTableView>(QStringLiteral("tableView_profile")), 0);
    select_row(find<QTableView>(QStringLiteral("tableView_raw_data")), 0);
}

void ResultsWindow::setup_plots()
{
    // Puts a toolbar above a new canvas in the named layout. Both get the layout's widget as
    // parent, which deletes them with the window.
    const auto place = [&](const char* layout_name, double width) {
        auto* layout = find<QVBoxLayout>(QString::fromLatin1(layout_name));
        auto* canvas = new TaveloCanvas(width, 3, 100, layout->parentWidget());
        // A plot squeezed to nothing by its splitter has nothing to paint on.
        canvas->setMinimumSize(160, 120);
        auto* toolbar = new TaveloPlotToolbar(canvas, layout->parentWidget(), plot_items);
        layout->addWidget(toolbar);
        layout->addWidget(canvas);
        return std::pair { canvas, toolbar };
    };
    const auto [xy, xy_bar] = place(layout_names[0], 4);
    _plot_xy = std::make_unique<results::PlotXY>(_data, 0, 0, _trad, xy, xy_bar, this);
    const auto [kpc, kpc_bar] = place(layout_names[1], 6);
    _plot_kpc = std::make_unique<results::PlotKPC>(_data, 0, 0, _trad, kpc, kpc_bar, this);
    const auto [ac, ac_bar] = place(layout_names[2], 5);
    _plot_ac = std::make_unique<results::PlotAC>(_data, 0, 0, _trad, ac, ac_bar, this);
    const auto [h, h_bar] = place(layout_names[3], 5);
    _plot_h = std::make_unique<results::PlotH>(_data, 0, 0, _trad, h, h_bar, this);
    // The ResultsPlot constructor only stores its state, so each plot needs this first draw; later
    // changes can then use the partial updates.
    for (results::ResultsPlot* plot : plots())
        plot->draw();
    // The plots are what the window is for: the tables take a third.
    find<QSplitter>(QStringLiteral("splitter"))->setSizes({ 500, 900 });
}

// The cross-section slider follows the reach shown: a reach longer than the
// first could not be walked to its end, a shorter one would be left.
void ResultsWindow::setup_sliders()
{
    const results::ReachPtr reach = _data->reach(_reach);
    // Five cross-sections give 0 to 4; a missing or empty reach gives 0 to 0, never a negative
    // end.
    _profile_slider->setRange(0, std::max(0, (reach ? reach->len() : 0) - 1));
    _profile_slider->setValue(0);
    // The range goes before the value because Qt clamps a value to the current range: with 200
    // times and the default end of 99, setting 199 first would stop at 99. The last time is also
    // the one a new ResultsPlot starts with.
    _time_slider->setRange(0, std::max(0, _data->time_count() - 1));
    _time_slider->setValue(_time_slider->maximum());
    _speed->setRange(1, fastest_speed);
    _speed->setValue(default_speed);
    auto* play = button("playButton");
    play->setChecked(false);
    play->setIcon(play_icon(false));
}

void ResultsWindow::setup_connections()
{
    // Links a view's current row to one of the handlers. A row change made by update() itself is
    // ignored through _updating, and so is an invalid index, which Qt sends when there is no
    // current row any more.
    const auto on_row = [this](const char* view, void (ResultsWindow::*operation)(int)) {
        auto* table = find<QTableView>(QString::fromLatin1(view));
        connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, operation](const QModelIndex& current) {
                if (!_updating && current.isValid())
                    run_action([&] { (this->*operation)(current.row()); });
            });
    };
    on_row("tableView_reach", &ResultsWindow::_set_current_reach);
    on_row("tableView_profile", &ResultsWindow::_set_current_profile);
    on_row("tableView_raw_data", &ResultsWindow::_set_current_profile_raw_data);
    connect(_profile_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!_updating)
            run_action([&] { _set_current_profile_slider(value); });
    });
    connect(_time_slider, &QSlider::valueChanged, this, [this](int value) {
        if (!_updating)
            run_action([&] { _set_current_timestamp(value); });
    });
    // The play button is checkable: checked means playing, and that is the value _pause()
    // receives.
    connect(button("playButton"), &QPushButton::toggled, this, [this](bool checked) { _pause(checked); });
    connect(_timer, &QTimer::timeout, this, [this] { _update_slider(); });
    connect(_speed, QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int value) { _set_speed(value); });
    const std::pair<const char*, void (ResultsWindow::*)()> steps[]
        = { { "nextButton", &ResultsWindow::_next }, { "backButton", &ResultsWindow::_back },
              { "firstButton", &ResultsWindow::_first }, { "lastButton", &ResultsWindow::_last } };
    // The init-capture copies the structured binding, which C++17 does not let a lambda capture by
    // its plain name.
    for (const auto& [name, operation] : steps)
        connect(button(name), &QPushButton::clicked, this, [this, operation = operation] { (this->*operation)(); });
    const std::pair<const char*, std::function<void()>> actions[] = {
        { "action_reload", [this] { _reload(); } },
        { "action_add", [this] { open_custom_plot_dialog(); } },
        { "action_export", [this] { export_(); } },
        { "action_export_gis", [this] { open_export_gis_dialog(); } },
    };
    for (const auto& [name, operation] : actions) {
        // The slot needs a copy of its own, since the array and its functions are gone when this
        // method returns.
        const std::function<void()> op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this, [op] { run_action(op); });
    }
}

std::vector<results::ResultsPlot*> ResultsWindow::plots() const
{
    std::vector<results::ResultsPlot*> all { _plot_xy.get(), _plot_kpc.get(), _plot_ac.get(), _plot_h.get() };
    for (const auto& custom : _additional_plot)
        all.push_back(custom.get());
    // After a failure in setup_plots() some of the four plots may not exist; dropping the null
    // ones lets callers use each pointer unchecked.
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    return all;
}

void ResultsWindow::select_row(QTableView* view, int row)
{
    // A view without a model or a row outside it, as in an empty table, leaves the selection
    // alone.
    if (!view || !view->model() || row < 0 || row >= view->model()->rowCount())
        return;
    const QModelIndex index = view->model()->index(row, 0);
    // This emits currentRowChanged, so once the connections exist it must be called with _updating
    // set, as update() does.
    view->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}

// Applies whichever of the three values are given. The reach goes first because it resets the
// cross-section to 0; a cross-section passed with it is then looked up in the new reach. An index
// the results do not have is skipped. For example, row 4 of the profile table arrives as
// update(nullopt, 4): the plots and the raw data row move to 4, and the slider's own signal is
// dropped because _updating is set.
void ResultsWindow::update(std::optional<int> reach, std::optional<int> profile, std::optional<double> timestamp)
{
    // The former value is put back at the end, so a call made while _updating is already set does
    // not clear it for the outer one.
    const bool nested = _updating;
    _updating = true;
    if (reach && _data->reach(*reach)) {
        _reach = *reach;
        _profile = 0;
        for (results::ResultsPlot* plot : plots())
            plot->set_reach(_reach);
        select_row(find<QTableView>(QStringLiteral("tableView_reach")), _reach);
        // The tables get the new reach before their first row is selected, because select_row()
        // checks the row against the model's current row count.
        _table[QStringLiteral("profile")]->set_reach(_reach);
        _table[QStringLiteral("raw_data")]->set_reach(_reach);
        select_row(find<QTableView>(QStringLiteral("tableView_profile")), 0);
        select_row(find<QTableView>(QStringLiteral("tableView_raw_data")), 0);
        const results::ReachPtr r = _data->reach(_reach);
        // The new range comes before the value here too, so that the slider covers the reach now
        // shown.
        _profile_slider->setRange(0, std::max(0, r->len() - 1));
        _profile_slider->setValue(0);
    }
    if (profile && _data->profile(_reach, *profile)) {
        _profile = *profile;
        for (results::ResultsPlot* plot : plots())
            plot->set_profile(_profile);
        select_row(find<QTableView>(QStringLiteral("tableView_profile")), _profile);
        select_row(find<QTableView>(QStringLiteral("tableView_raw_data")), _profile);
        _profile_slider->setValue(_profile);
    }
    if (timestamp) {
        // The time slider is not moved here: the callers in this class pass a time they took from
        // its position.
        for (results::ResultsPlot* plot : plots())
            plot->set_timestamp(*timestamp);
        _table[QStringLiteral("raw_data")]->set_timestamp(*timestamp);
    }
    // Comes after the changes, since the text is built from _reach, _profile and the time slider.
    update_status();
    _updating = nested;
}

void ResultsWindow::_set_current_reach(int row) { update(row); }

void ResultsWindow::_set_current_profile(int row) { update(std::nullopt, row); }

void ResultsWindow::_set_current_profile_raw_data(int row) { update(std::nullopt, row); }

void ResultsWindow::_set_current_profile_slider(int value) { update(std::nullopt, value); }

void ResultsWindow::_set_current_timestamp(int position)
{
    // Without times the slider still has position 0, which the check turns away.
    if (position >= 0 && position < _data->time_count())
        update(std::nullopt, std::nullopt, _data->times()[size_t(position)]);
}

void ResultsWindow::_pause(bool playing)
{
    // Stepping by hand is blocked while the timer moves the same slider.
    for (const char* name : { "backButton", "nextButton", "firstButton", "lastButton" })
        button(name)->setEnabled(!playing);
    button("playButton")->setIcon(play_icon(playing));
    if (playing)
        _timer->start();
    else
        _timer->stop();
}

// A playing animation takes the new speed at its next step.
void ResultsWindow::_set_speed(int steps_per_second)
{
    // One step a second gives 1000 ms. The clamp raises 0 or less to 1, which also keeps the
    // division valid.
    _timer->setInterval(1000 / std::clamp(steps_per_second, 1, fastest_speed));
}

void ResultsWindow::_update_slider()
{
    const int next = _time_slider->value() + 1;
    // Playing loops: with a maximum of 9, position 8 goes to 9, and 9 goes back to 0. The slider's
    // valueChanged signal then brings the new time to the plots through _set_current_timestamp().
    _time_slider->setValue(next > _time_slider->maximum() ? _time_slider->minimum() : next);
}

// Qt clamps the value to the slider's range, so a step past either end changes nothing and sends
// no signal.
void ResultsWindow::_next() { _time_slider->setValue(_time_slider->value() + 1); }

void ResultsWindow::_back() { _time_slider->setValue(_time_slider->value() - 1); }

void ResultsWindow::_first() { _time_slider->setValue(_time_slider->minimum()); }

void ResultsWindow::_last() { _time_slider->setValue(_time_slider->maximum()); }

QString ResultsWindow::status_text() const { return _status_label->text(); }

void ResultsWindow::update_status()
{
    const results::ReachPtr reach = _data->reach(_reach);
    const results::ProfilePtr profile = _data->profile(_reach, _profile);
    QString section;
    if (profile)
        section = profile->name().isEmpty() ? QString::number(profile->kp()) : profile->name();
    // The time appears as a date and in seconds. floor() rounds downwards for negative times too:
    // -0.5 becomes -1, where a plain cast would give 0. The seconds get 15 significant digits,
    // because the default of 6 would turn 1234567 into 1.23457e+06.
    const double t = current_timestamp();
    _status_label->setText(
        QCoreApplication::translate("Results", "Reach: %1 | Profile: %2 | Timestamp : %3 (%4 sec)")
            .arg(reach ? reach->name() : QString(), section, timestamp_to_old_tavelo_date(qint64(std::floor(t))),
                QString::number(t, 'g', 15)));
}

void ResultsWindow::_reload()
{
    logger::debug(QStringLiteral("Reload results..."));
    // Reading needs both the solver and the study; without one of them the window keeps what it
    // shows.
    if (!_solver || !study())
        return;
    Study& s = *study();
    AbstractSolver* solver = _solver.get();
    const QString directory = _results->repertory();
    const QString name = _results->name();
    // The file the window shows, under its own name, not the study's.
    const ResultsPtr fresh = ReadingResultsDialog::read(
        this, [&s, solver, directory, name] { return solver->results(s, directory, nullptr, name); });
    // Nothing has been changed up to here, so a reading that gives no results leaves the window as
    // it was.
    if (!fresh)
        return;
    _results = fresh;
    _hash_data.back() = _results.get();
    // A new PlotData also starts with no envelopes, so none computed from the former results
    // remain.
    _data = std::make_shared<results::PlotData>(_results);
    const bool nested = _updating;
    // Holds back the signals of the tables and the slider until all parts have the new data; the
    // update() at the end then sends the time once.
    _updating = true;
    for (ResultsTableModel* model : _table)
        model->set_data(_data);
    // The current reach and cross-section are kept if the new results still have them; otherwise
    // each falls back to 0. The reach is settled first because the cross-section is looked up in
    // it.
    if (!_data->reach(_reach))
        _reach = 0;
    if (!_data->profile(_reach, _profile))
        _profile = 0;
    for (results::ResultsPlot* plot : { static_cast<results::ResultsPlot*>(_plot_xy.get()), 
             static_cast<results::ResultsPlot*>(_plot_kpc.get()), static_cast<results::ResultsPlot*>(_plot_ac.get()),
             static_cast<results::ResultsPlot*>(_plot_h.get()) }) {
        // set_results() moves the plot to the last time and set_reach() resets its cross-section
        // to 0, so set_profile() has to come last.
        plot->set_results(_data);
        plot->set_reach(_reach);
        plot->set_profile(_profile);
    }
    for (const auto& custom : _additional_plot)
        custom->set_results(_data);
    _time_slider->setRange(0, std::max(0, _data->time_count() - 1));
    // Its signal is ignored here because _updating is set, so the time reaches the plots and the
    // raw data table through the update() below.
    _time_slider->setValue(_time_slider->maximum());
    _updating = nested;
    update(std::nullopt, std::nullopt, current_timestamp());
}

void ResultsWindow::export_()
{
    file_dialog(
        this,
        [this](const QStringList& paths) {
            // An empty choice writes nothing.
            if (!paths.isEmpty())
                export_to(paths.first());
            return QVariant();
        },
        false);
}

void ResultsWindow::export_to(const QString& directory)
{
    // Failures end here, in the log and a message box, so a caller cannot tell from this call
    // whether the files were written.
    try {
        const QStringList files = export_results_csv(*_results, directory);
        logger::info(QStringLiteral("%1 CSV file(s) written to %2").arg(files.size()).arg(directory));
    } catch (const std::exception& error) {
        logger_exception(error);
        message_box(this, QCoreApplication::translate("Results", "The results could not be exported"),
            QString::fromUtf8(error.what()));
    }
}

void ResultsWindow::open_export_gis_dialog()
{
    const QString path = ask_gis_file(this, study());
    // The coordinate system is asked for only once there is a path, and giving up either dialog
    // writes nothing.
    if (!path.isEmpty() && ask_gis_crs(this, study(), *this))
        export_gis_file(path);
}

// A map of big results takes seconds: it is written in a thread of its own,
// on the window's copy of the reaches, so the window stays live meanwhile
// and may even close.
void ResultsWindow::export_gis_file(const QString& path)
{
    // The reaches and the coordinate system are taken before the thread starts, so it works on its
    // own captures and never reads the window or the study.
    auto reaches = std::make_shared<const std::vector<GisReach>>(gis_reaches(*_results));
    const QString crs = study() ? study()->gis_crs() : QString();
    // Shared by the thread, which fills them, and the handler of finished, which reads them
    // afterwards. Shared ownership keeps them alive even if the window is gone first.
    auto failure = std::make_shared<std::exception_ptr>();
    auto files = std::make_shared<QStringList>();
    QThread* thread = QThread::create([reaches, path, crs, failure, files] {
        // An exception leaving the thread's function would end the program, so it is stored and
        // rethrown later in alert_gis_failure().
        try {
            *files = export_gis(*reaches, path, crs);
        } catch (...) {
            *failure = std::current_exception();
        }
    });
    // The thread has no parent, so it deletes itself once finished.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // Quitting finishes the map first: the program's end would pull GDAL
    // from under it.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, thread, [thread] { thread->wait(); });
    // With the window as context, the handler runs in the window's thread, where message boxes are
    // allowed, and is dropped if the window has been destroyed meanwhile. gis_exported comes after
    // the log entry or the alert, with true for success.
    connect(thread, &QThread::finished, this, [this, failure, files] {
        if (*failure)
            alert_gis_failure(*failure);
        else
            logger::info(QStringLiteral("GIS layers written: %1").arg(files->join(QStringLiteral(", "))));
        emit gis_exported(*failure == nullptr);
    });
    thread->start();
}

// Rethrows the stored exception so that its type picks the message. The pointer must not be null;
// the caller checks that. The handler for ExeceptionWithMessageBox stands first so that such an
// error shows its own alert.
void ResultsWindow::alert_gis_failure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ExeceptionWithMessageBox& error) {
        logger_exception(error);
        error.alert();
    } catch (const std::exception& error) {
        logger_exception(error);
        message_box(this, QCoreApplication::translate("Results", "The GIS layers could not be written"),
            QString::fromUtf8(error.what()));
    } catch (...) {
        logger_exception(QStringLiteral("Unknown error while writing the GIS layers"));
        message_box(this, QCoreApplication::translate("Results", "The GIS layers could not be written"), QString());
    }
}

void ResultsWindow::open_custom_plot_dialog()
{
    CustomPlotValuesSelectionDialog dialog(this);
    // A dialog that is not accepted adds no tab.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto [x, y] = dialog.value();
    add_custom_plot(x, y);
}

void ResultsWindow::add_custom_plot(const QString& x, const QStringList& y)
{
    // The name identifies the plot, both as tab text and as key in _additional_plot: x "kp" with
    // "elevation" and "water_elevation" gives "kp: elevation,water_elevation". Asking for the same
    // choice again brings its tab to the front; the same y values in another order count as a new
    // plot.
    const QString name = x + QStringLiteral(": ") + y.join(QLatin1Char(','));
    for (int i = 0; i < _tabs->count(); ++i)
        if (_tabs->tabText(i) == name) {
            _tabs->setCurrentIndex(i);
            return;
        }
    auto* tab = new QWidget(_tabs);
    auto* layout = new QVBoxLayout(tab);
    auto* canvas = new TaveloCanvas(5, 4, 100, tab);
    auto* toolbar = new TaveloPlotToolbar(canvas, tab);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    // The plot starts at the reach, cross-section and time now shown.
    auto plot = std::make_shared<results::CustomPlot>(
        _data, _reach, _profile, current_timestamp(), x, y, _trad, canvas, toolbar, this);
    // From here on plots() includes it, so update() keeps it in step with the others.
    _additional_plot.insert(name, plot);
    _tabs->setCurrentIndex(_tabs->addTab(tab, name));
    plot->draw();
}

void ResultsWindow::closeEvent(QCloseEvent* event)
{
    // Closing a window does not by itself destroy it, and a running timer would go on moving the
    // slider and redrawing.
    _timer->stop();
    TaveloWindow::closeEvent(event);
}
