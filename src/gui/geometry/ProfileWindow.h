#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "gui/framework/FormObject.h"
#include "gui/framework/TaveloWindow.h"

#include <memory>
#include <vector>

class GeometryProfileTableModel;
class ProfilePlot;
class QTableView;
class TaveloCanvas;
class TaveloPlotToolbar;

class GeometryProfileTranslate : public MainTranslate {
public:
    GeometryProfileTranslate();
};

// The points of one cross-section: a table beside the section's plot. One
// window per cross-section, owned by the window that opened it.
class ProfileWindow : public TaveloWindow {
    Q_OBJECT
public:
    static constexpr const char* _tavelo_ui = "GeometryCrossSection";
    static constexpr const char* _tavelo_name = "Geometry cross-section";
    static QVector<FormObject> form_objects();

    ProfileWindow(ProfileXYZPtr profile, QWidget* parent);
    ~ProfileWindow() override;

    const ProfileXYZPtr& profile() const { return _profile; }
    GeometryProfileTableModel* model() const { return _model; }
    ProfilePlot* plot() const { return _plot.get(); }
    TaveloCanvas* canvas() const { return _canvas; }
    QTableView* table() const { return _table; }

    void sort(bool reverse);
    void move_up();
    void move_down();
    void add();
    void delete_();

    void _undo() override;
    void _redo() override;
    void _copy() override;
    void _paste() override;
    // Shows the cross-section as it is now, also after changes made elsewhere.
    void _update() override;

private:
    void points_changed();
    std::vector<PointXYZPtr> selected_points() const;
    // Selects the rows of those points that are still in the cross-section.
    void select_points(const std::vector<PointXYZPtr>& points);
    void select_rows(QVector<int> rows);

    ProfileXYZPtr _profile;
    QTableView* _table;
    GeometryProfileTableModel* _model;
    TaveloCanvas* _canvas;
    TaveloPlotToolbar* _toolbar;
    std::unique_ptr<ProfilePlot> _plot;
};
