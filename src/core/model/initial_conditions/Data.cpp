/*
 * Holds the values at one KP of a reach and keeps depth and elevation consistent through the bed
 * level of the matching cross-section. Edits go through set, which recomputes the dependent value
 * and then marks the shared status. Saving writes the depth but not the elevation, so a loaded row
 * derives its elevation again in the constructor from the geometry of that moment.
 */
#include "core/model/initial_conditions/Data.h"

#include "core/model/river/RiverReach.h"
#include "core/model/tools/ValueTable.h"

namespace initial_conditions {

Data::Data(RiverReach* reach, SavedStatusPtr status, double kp, double discharge, double height, const QString& name,
    const QString& comment)
    : _name(name)
    , _comment(comment)
    , _reach(reach)
    , _kp(kp)
    , _discharge(discharge)
    , _height(height)
    , _status(std::move(status))
{
    // A row with KP and depth both zero keeps elevation 0.0 without any bed lookup.
    if (_kp != 0.0 || _height != 0.0)
        _elevation = bed() + _height;
}

double Data::bed_minimum(const RiverReach* reach, double kp)
{
    if (!reach)
        return 0.0;
    for (const ProfileXYZPtr& profile : reach->reach()->profiles()) {
        // Nothing is interpolated: with cross-sections at 100 and 200, KP 150 falls through to 0.0
        // and the elevation then equals the depth.
        if (profile->kp() != kp)
            continue;
        try {
            return profile->z_min();
        } catch (const std::runtime_error&) {
            return 0.0;
        }
    }
    return 0.0;
}

QVariant Data::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return _name;
    if (key == QLatin1String("comment"))
        return _comment;
    if (key == QLatin1String("kp"))
        return _kp;
    if (key == QLatin1String("discharge"))
        return _discharge;
    if (key == QLatin1String("elevation"))
        return _elevation;
    if (key == QLatin1String("height"))
        return _height;
    if (key == QLatin1String("speed"))
        return _speed;
    return {};
}

void Data::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("name")) {
        _name = value.toString();
    } else if (key == QLatin1String("comment")) {
        _comment = value.toString();
    } else if (key == QLatin1String("kp")) {
        _kp = to_float_value(value).toDouble();
        // The KP is stored first because bed() reads it. The depth is kept: at depth 2, moving
        // from a bed at 10 to one at 12 takes the elevation from 12 to 14.
        _elevation = bed() + _height;
    } else if (key == QLatin1String("discharge")) {
        _discharge = to_float_value(value).toDouble();
    } else if (key == QLatin1String("elevation")) {
        _elevation = to_float_value(value).toDouble();
        // Elevation 15 over a bed at 12 gives depth 3.
        _height = _elevation - bed();
    } else if (key == QLatin1String("height")) {
        _height = to_float_value(value).toDouble();
        _elevation = _height + bed();
    } else if (key == QLatin1String("speed")) {
        _speed = to_float_value(value).toDouble();
    } else {
        // Leaves before the status is marked, since an unknown key changes nothing.
        return;
    }
    mark_modified(_status);
}

DataPtr Data::copy() const
{
    // The elevation is not passed on; the constructor derives it again.
    return std::make_shared<Data>(_reach, _status, _kp, _discharge, _height, _name, _comment);
}

bool Data::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE initial_conditions("
                                  "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                  "ind INTEGER NOT NULL, "
                                  "name TEXT NOT NULL, "
                                  "comment TEXT NOT NULL, "
                                  "reach INTEGER, "
                                  "kp REAL NOT NULL, "
                                  "discharge REAL NOT NULL, "
                                  "height REAL NOT NULL, "
                                  "FOREIGN KEY(reach) REFERENCES river_reach(id))"));
}

bool Data::_db_update(const SqlExec&, const QString&) { return true; }

bool Data::_db_save(const SqlExec& execute, SqlData& data)
{
    // Values are bound by position, so their order must follow the column list.
    return execute(QStringLiteral("INSERT INTO initial_conditions(ind, name, comment, reach, kp, discharge, height) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { data.ind, _name, _comment, data.reach->id(), _kp, _discharge, _height });
}

}
