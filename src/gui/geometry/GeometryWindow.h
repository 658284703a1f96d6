#pragma once

#include "core/geometry/Reach.h"
#include "core/meshing/AMeshingTool.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

class GeometryReachTableModel;
class PlotAC;
class PlotKPZ;
class PlotXY;
class QLabel;
class QSlider;
class QTableView;

// The geometry of one reach: the table of its cross-sections beside the
// plan view, the long profile and the current cross-section between its
// neighbours. Table, slider and plots always show the same cross-section.
class GeometryWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "GeometryReach";
    static constexpr const char* _tavelo_name = "Geometry";
    static QVector<FormObject> form_objects();

    // Without a reach, the geometry of the river's current reach.
    GeometryWindow(Study* study, Config* config, ReachPtr reach = nullptr, QWidget* parent = nullptr);
    ~GeometryWindow() override;

    const ReachPtr& reach() const { return _reach; }
    GeometryReachTableModel* model() const { return _model; }
    PlotXY* plot_xy() const { return _plot_xy.get(); }
    PlotKPZ* plot_kpz() const { return _plot_kpz.get(); }
    PlotAC* plot_ac() const { return _plot_ac.get(); }
    QSlider* slider() const { return _slider; }
    QString status_text() const;

    // The mesher program; the distribution's by default.
    void set_mesher_executable(const QString& path) { _mesher_executable = path; }

    // What the actions do once their dialogs have answered.
    void import_file(const QString& path);
    void export_file(const QString& path) const;
    void export_gis_file(const QString& path) const;
    void mesh(const MeshingOptions& options);
    void sort(bool reverse);
    void move_up();
    void move_down();
    void add();
    void delete_();
    void edit();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    void _propagated_update(Modules key) override;
    // A point editor opened from here changed its cross-section.
    void _propagate_update(Modules key) override;

private:
    void open_import_dialog();
    // Replace, Append, or none for Cancel.
    std::optional<Reach::Placement> ask_placement(const QString& path, const std::vector<ProfileXYZPtr>& sections);
    void refuse_import(const QString& path, const QString& reason);
    void open_export_dialog();
    void open_export_gis_dialog();
    void open_meshing();
    void setup_plots();
    void setup_connections();
    QVector<int> selected_rows() const;

    void draw_plots();
    void on_selection_changed();
    void on_slider(int value);
    void after_change();
    void sync_selection();
    void select_row(int row);
    void show_row(int row);
    void update_status(int row);

    ReachPtr _reach;
    GeometryReachTableModel* _model;
    QTableView* _table;
    QSlider* _slider;
    QLabel* _status_label;
    std::unique_ptr<PlotXY> _plot_xy;
    std::unique_ptr<PlotKPZ> _plot_kpz;
    std::unique_ptr<PlotAC> _plot_ac;
    QString _mesher_executable;
    bool _selecting = false;
};
