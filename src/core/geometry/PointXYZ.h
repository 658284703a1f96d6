#pragma once

#include "core/geometry/Point.h"
#include "core/sql/SQLSubModel.h"

#include <QVariant>
#include <memory>

// A surveyed point of a cross-section: plan coordinates and elevation, metres.
class PointXYZ : public geometry::Point, public SQLSubModel {
public:
    PointXYZ(double x = 0.0, double y = 0.0, double z = 0.0, const QString& name = QString(),
        Profile* profile = nullptr, SavedStatusPtr status = nullptr);

    double x() const { return _x; }
    double y() const { return _y; }
    double z() const { return _z; }
    void set_x(double x);
    void set_y(double y);
    void set_z(double z);

    // Keyed access for tables and pasted text: "x", "y", "z", "name".
    // Coordinates accept numbers and numeric text; anything else is
    // std::invalid_argument.
    QVariant get(const QString& key) const;
    void set(const QString& key, const QVariant& value);

    bool is_nan() const override;
    double dist(const geometry::Point& other) const override;
    static double distance(const PointXYZ& p1, const PointXYZ& p2);

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.profile` is the owning cross-section, `data.ind` the position.
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    // A coordinate from a number or a numeric text (C locale).
    static double to_float(const QVariant& value);

private:
    double _x;
    double _y;
    double _z;
};

using PointXYZPtr = std::shared_ptr<PointXYZ>;
