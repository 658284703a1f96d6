#pragma once

#include "core/geometry/PointXYZ.h"
#include "core/geometry/Profile.h"
#include "core/sql/SQLSubModel.h"

#include <QStringList>
#include <memory>
#include <set>
#include <vector>

// A cross-section of surveyed points, in the order across the river that
// the user keeps.
class ProfileXYZ : public Profile, public SQLSubModel {
public:
    explicit ProfileXYZ(std::optional<qint64> id = std::nullopt, const QString& name = QString(), double kp = 0.0,
        int num = 0, int code1 = 0, int code2 = 0, Reach* reach = nullptr, SavedStatusPtr status = nullptr);

    const std::vector<PointXYZPtr>& points() const { return _points; }
    // Takes the points as they are (a load, an import): they now belong here.
    void set_points(std::vector<PointXYZPtr> points);
    PointXYZPtr point(int i) const;
    int number_points() const { return int(_points.size()); }
    int nb_points() const { return number_points(); }
    int len() const { return number_points(); }

    std::vector<double> x() const;
    std::vector<double> y() const;
    std::vector<double> z() const;
    QStringList names() const;
    // Over the points whose value is not NaN; std::runtime_error when none is.
    double x_min() const;
    double x_max() const;
    double y_min() const;
    double y_max() const;
    double z_min() const;
    double z_max() const;

    std::vector<PointXYZPtr> named_points() const;
    bool has_standard_named_points() const;
    // The first point of that name (trimmed, any case); std::out_of_range
    // when there is none.
    PointXYZPtr get_point_by_name(const QString& name) const;

    void add();
    PointXYZPtr insert(int i);
    void insert_point(int i, PointXYZPtr point);
    // Rows of x, y, z (numbers or numeric text) and an optional name;
    // std::invalid_argument on a row that does not convert, after the rows
    // before it were added.
    void import_points(const std::vector<QStringList>& rows);
    void delete_i(const std::set<int>& indexes);
    void delete_points(const std::vector<PointXYZPtr>& points);
    void move_up_point(int i);
    void move_down_point(int i);
    // Timed; stable by "y", "z" or else x.
    void sort(const QString& column, bool reversed = false);
    // Timed; the point at position i goes where key indexes[i] sorts.
    void sort_with_indexes(const std::vector<int>& indexes);

    // Height of layer k (row) under each point (column); 0 without it.
    std::vector<std::vector<double>> get_sl() const;

    std::optional<std::vector<double>> get_station() const override;
    double width_approximation() const override;
    std::pair<PointXYZPtr, PointXYZPtr> get_water_limits(double z) const override;

    // A pasted row; an empty header means the text had none. Any failure is
    // ClipboardFormatError.
    PointXYZPtr point_from_data(const QStringList& header, const QStringList& row);
    // A pasted cross-section without points: name and KP; the editor gives the
    // reach and the status it pastes into.
    static std::shared_ptr<ProfileXYZ> from_data(
        const QStringList& header, const QStringList& row, Reach* reach, SavedStatusPtr status);

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.ind` is the position in the reach.
    bool _db_save(const SqlExec& execute, SqlData& data) override;

private:
    PointXYZPtr new_point() { return std::make_shared<PointXYZ>(0.0, 0.0, 0.0, QString(), this, status()); }
    std::vector<double> values(double (PointXYZ::*value)() const) const;
    template <class F> double least(F value) const;
    template <class F> double greatest(F value) const;

    std::vector<PointXYZPtr> _points;
};

using ProfileXYZPtr = std::shared_ptr<ProfileXYZ>;
