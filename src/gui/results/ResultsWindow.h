#pragma once

#include "core/solver/AbstractSolver.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/results/ResultsPlotData.h"

#include <QMap>
#include <exception>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimer;
class ResultsTableModel;
class ResultsTranslate;

namespace results {
class CustomPlot;
class PlotAC;
class PlotH;
class PlotKPC;
class PlotXY;
class ResultsPlot;
}

// The results of one run: the reaches, the cross-sections of the selected
// reach and their values at the selected time beside the plan view, the
// long profile, the cross-section and the hydrograph, which all follow the
// same reach, cross-section and time; the time can be played.
class ResultsWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "Results";
    static constexpr const char* _tavelo_name = "Results";
    static QVector<FormObject> form_objects();
    static constexpr int play_period_ms = 100;
    // The animation's speed, in time steps shown per second.
    static constexpr int default_speed = 1000 / play_period_ms;
    static constexpr int fastest_speed = 100;

    ResultsWindow(Study* study, Config* config, SolverPtr solver, ResultsPtr results, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    const ResultsPtr& results() const { return _results; }
    const std::vector<double>& timestamps() const { return _data->times(); }
    ResultsTableModel* table(const QString& kind) const { return _table.value(kind); }
    results::PlotXY* plot_xy() const { return _plot_xy.get(); }
    results::PlotKPC* plot_kpc() const { return _plot_kpc.get(); }
    results::PlotAC* plot_ac() const { return _plot_ac.get(); }
    results::PlotH* plot_h() const { return _plot_h.get(); }
    results::CustomPlot* custom_plot(const QString& tab) const;
    QSlider* time_slider() const { return _time_slider; }
    QSlider* profile_slider() const { return _profile_slider; }
    QPushButton* button(const char* name) const;
    QTimer* play_timer() const { return _timer; }
    QSpinBox* speed_box() const { return _speed; }
    QString status_text() const;
    int current_reach() const { return _reach; }
    int current_profile() const { return _profile; }
    double current_timestamp() const;

    // Each argument may be absent; see the tables and plots follow.
    void update(std::optional<int> reach, std::optional<int> profile = std::nullopt,
        std::optional<double> timestamp = std::nullopt);

    // What the actions do once their dialogs have answered.
    void export_to(const QString& directory);
    // Writes the map of the results in the background, in the study's
    // reference system; `gis_exported` tells when it is done, after an alert
    // of what failed.
    void export_gis_file(const QString& path);
    void add_custom_plot(const QString& x, const QStringList& y);
    void _reload();

    void _set_current_reach(int row);
    void _set_current_profile(int row);
    void _set_current_profile_raw_data(int row);
    void _set_current_profile_slider(int value);
    void _set_current_timestamp(int position);
    void _pause(bool playing);
    void _set_speed(int steps_per_second);
    void _update_slider();
    void _next();
    void _back();
    void _first();
    void _last();

signals:
    void gis_exported(bool written);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setup_tables();
    void setup_plots();
    void setup_sliders();
    void setup_connections();
    void export_();
    void open_export_gis_dialog();
    void alert_gis_failure(const std::exception_ptr& failure);
    void open_custom_plot_dialog();
    void select_row(QTableView* view, int row);
    void update_status();
    std::vector<results::ResultsPlot*> plots() const;

    SolverPtr _solver;
    ResultsPtr _results;
    results::PlotDataPtr _data;
    QMap<QString, ResultsTableModel*> _table;
    std::unique_ptr<results::PlotXY> _plot_xy;
    std::unique_ptr<results::PlotKPC> _plot_kpc;
    std::unique_ptr<results::PlotAC> _plot_ac;
    std::unique_ptr<results::PlotH> _plot_h;
    QMap<QString, std::shared_ptr<results::CustomPlot>> _additional_plot;
    QSlider* _profile_slider;
    QSlider* _time_slider;
    QTabWidget* _tabs;
    QTimer* _timer;
    QSpinBox* _speed;
    QLabel* _status_label;
    int _reach = 0;
    int _profile = 0;
    bool _updating = false;
};
