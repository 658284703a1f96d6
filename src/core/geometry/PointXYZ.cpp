/*
 * Implements a point with three coordinates, its access by column name and its storage in the
 * geometry_pointXYZ table. Keyed writes go through to_float() and the plain setters, so they mark
 * the status as a direct edit does. Saving relies on the caller having put the owning
 * cross-section and the position in the SqlData.
 */
#include "core/geometry/PointXYZ.h"

#include "core/geometry/ProfileXYZ.h"

#include <cmath>
#include <stdexcept>

PointXYZ::PointXYZ(double x, double y, double z, const QString& name, Profile* profile, SavedStatusPtr status)
    : geometry::Point(name, profile, std::move(status))
    , _x(x)
    , _y(y)
    , _z(z)
{
}

void PointXYZ::set_x(double x)
{
    _x = x;
    modified();
}

void PointXYZ::set_y(double y)
{
    _y = y;
    modified();
}

void PointXYZ::set_z(double z)
{
    _z = z;
    modified();
}

QVariant PointXYZ::get(const QString& key) const
{
    if (key == QLatin1String("x"))
        return _x;
    if (key == QLatin1String("y"))
        return _y;
    if (key == QLatin1String("z"))
        return _z;
    if (key == QLatin1String("name"))
        return name();
    return QVariant();
}

void PointXYZ::set(const QString& key, const QVariant& value)
{
    // The conversion runs before the setter, so text that is not a number throws and leaves the
    // point as it was. An unknown key changes nothing and marks nothing.
    if (key == QLatin1String("x"))
        set_x(to_float(value));
    else if (key == QLatin1String("y"))
        set_y(to_float(value));
    else if (key == QLatin1String("z"))
        set_z(to_float(value));
    else if (key == QLatin1String("name"))
        set_name(value.toString());
}

bool PointXYZ::is_nan() const { return std::isnan(_x) || std::isnan(_y) || std::isnan(_z); }

double PointXYZ::dist(const geometry::Point& other) const
{
    const auto* p = dynamic_cast<const PointXYZ*>(&other);
    if (!p)
        throw std::invalid_argument("distance to a point without coordinates");
    return distance(*this, *p);
}

double PointXYZ::distance(const PointXYZ& p1, const PointXYZ& p2)
{
    const double dx = p2._x - p1._x;
    const double dy = p2._y - p1._y;
    const double dz = p2._z - p1._z;
    // Elevation counts as much as the plan coordinates: from 0, 0, 0 to 2, 3, 6 the distance is 7.
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double PointXYZ::to_float(const QVariant& value)
{
    bool ok = false;
    // Text is trimmed before it is parsed, so " 12.5 " gives 12.5. A decimal comma is refused
    // here; point_from_data() replaces it beforehand for rows without a header.
    const double result
        = value.userType() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok) : value.toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("not a number: '" + value.toString().left(64).toStdString() + "'");
    return result;
}

bool PointXYZ::_db_create(const SqlExec& execute)
{
    // INTEGER is only a column affinity in SQLite, so a coordinate of 12.5 is stored as 12.5 and
    // not rounded.
    const bool table = execute(QStringLiteral("CREATE TABLE geometry_pointXYZ("
                                              "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                              "ind INTEGER NOT NULL, "
                                              "name TEXT, "
                                              "x INTEGER NOT NULL, "
                                              "y INTEGER NOT NULL, "
                                              "z INTEGER NOT NULL, "
                                              "profile INTEGER NOT NULL, "
                                              "sl INTEGER, "
                                              "FOREIGN KEY(profile) REFERENCES geometry_profileXYZ(id), "
                                              "FOREIGN KEY(sl) REFERENCES sedimentary_layer(id))"));
    // A save deletes each cross-section's rows before writing them again:
    // without an index each delete would scan every point of the study.
    const bool index = execute(QStringLiteral("CREATE INDEX geometry_pointXYZ_profile ON geometry_pointXYZ(profile)"));
    return table && index;
}

bool PointXYZ::_db_update(const SqlExec& execute, const QString& version)
{
    // Only a release below 2 gets the sl column. When no release comes out of the version, nothing
    // is run and the step still counts as done.
    const auto release = release_of(version);
    if (!release || *release >= 2)
        return true;
    return execute(QStringLiteral("ALTER TABLE geometry_pointXYZ "
                                  "ADD COLUMN sl INTEGER REFERENCES sedimentary_layer(id)"));
}

bool PointXYZ::_db_save(const SqlExec& execute, SqlData& data)
{
    const qint64 profile = data.profile ? data.profile->id() : -1;
    // The point's own layer is written, not the one sl() resolves: a point that follows its
    // cross-section is stored with -1 and still follows it after loading.
    return execute(QStringLiteral("INSERT INTO geometry_pointXYZ(ind, name, x, y, z, profile, sl) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { data.ind, name(), _x, _y, _z, profile, sl_id(own_sl()) });
}
