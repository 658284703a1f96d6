/*
 * Implements a cross-section made of an ordered list of points: editing and sorting them,
 * computing stations, width and water limits, reading pasted rows and saving to the database. The
 * order of _points carries meaning, since it decides the ends of the section, the first and last
 * named points and the position stored with each point. Points hold a plain pointer back to their
 * cross-section, which set_points() and insert_point() set. The edits end by marking the status
 * that the cross-section shares with the study.
 */
#include "core/geometry/ProfileXYZ.h"

#include "core/geometry/Reach.h"
#include "core/geometry/Reorder.h"
#include "core/geometry/Vector1d.h"
#include "core/model/tools/ModelSequence.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Timers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

Timer station_timer("geometry", "ProfileXYZ::get_station");
Timer sort_timer("geometry", "ProfileXYZ::sort");
Timer sort_indexes_timer("geometry", "ProfileXYZ::sort_with_indexes");

const double nan = std::numeric_limits<double>::quiet_NaN();

// The header key of a pasted column: its first word, in lower case.
QString column_key(const QString& cell)
{
    // A heading such as "Z (m)" gives "z". A blank one gives an empty key, which matches no column
    // and is passed over by both readers of pasted rows.
    const QStringList words = cell.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first().toLower();
}

QString joined(const QStringList& fields) { return fields.join(QLatin1Char('\t')); }

// Where a water surface at elevation z crosses the segment from a to b.
PointXYZPtr crossing(const PointXYZ& a, const PointXYZ& b, double z)
{
    // get_water_limits() passes a at or below z and b not, so the divisor is not zero. With a at
    // 1, b at 5 and z at 2, t is 0.25 and the point lies a quarter of the way from a to b.
    const double t = (z - a.z()) / (b.z() - a.z());
    return std::make_shared<PointXYZ>(a.x() + t * (b.x() - a.x()), a.y() + t * (b.y() - a.y()), z);
}

}

ProfileXYZ::ProfileXYZ(std::optional<qint64> id, const QString& name, double kp, int num, int code1, int code2,
    Reach* reach, SavedStatusPtr status)
    : Profile(id, name, kp, num, code1, code2, QStringLiteral("XYZ"), reach, std::move(status))
{
}

void ProfileXYZ::set_points(std::vector<PointXYZPtr> points)
{
    // Replaces the whole list and makes this the owner of each point. Unlike the edits further
    // down, it does not call modified().
    _points = std::move(points);
    for (const PointXYZPtr& p : _points)
        p->set_profile(this);
}

PointXYZPtr ProfileXYZ::point(int i) const
{
    if (i < 0 || i >= number_points())
        return nullptr;
    return _points[size_t(i)];
}

std::vector<double> ProfileXYZ::values(double (PointXYZ::*value)() const) const
{
    // The result runs parallel to _points, NaN included, so an index found in it is also the index
    // of the point.
    std::vector<double> values;
    values.reserve(_points.size());
    for (const PointXYZPtr& p : _points)
        values.push_back(((*p).*value)());
    return values;
}

std::vector<double> ProfileXYZ::x() const { return values(&PointXYZ::x); }
std::vector<double> ProfileXYZ::y() const { return values(&PointXYZ::y); }
std::vector<double> ProfileXYZ::z() const { return values(&PointXYZ::z); }

QStringList ProfileXYZ::names() const
{
    QStringList values;
    values.reserve(int(_points.size()));
    for (const PointXYZPtr& p : _points)
        values << p->name();
    return values;
}

template <class F> double ProfileXYZ::least(F value) const
{
    // NaN values are skipped: 3, NaN, 1 gives 1. The result stays unset when there are no points
    // or none has a number, and that throws instead of returning a made-up limit.
    std::optional<double> result;
    for (const PointXYZPtr& p : _points) {
        const double v = value(*p);
        if (!std::isnan(v) && (!result || v < *result))
            result = v;
    }
    if (!result)
        throw std::runtime_error(QStringLiteral("no number among the points of profile %1").arg(id()).toStdString());
    return *result;
}

template <class F> double ProfileXYZ::greatest(F value) const
{
    // The greatest value is the opposite of the least opposite: 2 and 5 become -2 and -5, the
    // least is -5, the answer 5. A negated NaN is still NaN, so it is skipped as well.
    return -least([&](const PointXYZ& p) { return -value(p); });
}

double ProfileXYZ::x_min() const
{
    return least([](const PointXYZ& p) { return p.x(); });
}
double ProfileXYZ::x_max() const
{
    return greatest([](const PointXYZ& p) { return p.x(); });
}
double ProfileXYZ::y_min() const
{
    return least([](const PointXYZ& p) { return p.y(); });
}
double ProfileXYZ::y_max() const
{
    return greatest([](const PointXYZ& p) { return p.y(); });
}
double ProfileXYZ::z_min() const
{
    return least([](const PointXYZ& p) { return p.z(); });
}
double ProfileXYZ::z_max() const
{
    return greatest([](const PointXYZ& p) { return p.z(); });
}

std::vector<PointXYZPtr> ProfileXYZ::named_points() const
{
    std::vector<PointXYZPtr> named;
    for (const PointXYZPtr& p : _points)
        if (p->is_named())
            named.push_back(p);
    return named;
}

bool ProfileXYZ::has_standard_named_points() const
{
    const auto named = [&](const char* name) {
        return std::any_of(
            _points.begin(), _points.end(), [&](const PointXYZPtr& p) { return p->is_named_as(QLatin1String(name)); });
    };
    return named("rg") && named("rd");
}

PointXYZPtr ProfileXYZ::get_point_by_name(const QString& name) const
{
    // is_named_as() trims the point's name but not the one it is given, so the wanted name is
    // trimmed here. With duplicates the first point in order wins.
    const QString wanted = name.trimmed();
    for (const PointXYZPtr& p : _points)
        if (p->is_named_as(wanted))
            return p;
    throw std::out_of_range(QStringLiteral("Invalid point name: %1 for profile (%2) kp = %3")
                                .arg(name)
                                .arg(id())
                                .arg(decimal_text(kp()))
                                .toStdString());
}

void ProfileXYZ::add()
{
    _points.push_back(new_point());
    modified();
}

PointXYZPtr ProfileXYZ::insert(int i)
{
    PointXYZPtr point = new_point();
    insert_point(i, point);
    return point;
}

void ProfileXYZ::insert_point(int i, PointXYZPtr point)
{
    // The owner is set before the pointer is moved into the list, as point is empty afterwards.
    point->set_profile(this);
    model_sequence::insert(_points, i, std::move(point));
    modified();
}

void ProfileXYZ::import_points(const std::vector<QStringList>& rows)
{
    for (const QStringList& row : rows) {
        // The new points go after the existing ones. A fourth field becomes the name and further
        // fields are ignored.
        if (row.size() < 3)
            throw std::invalid_argument("a point row needs x, y and z");
        _points.push_back(std::make_shared<PointXYZ>(PointXYZ::to_float(row[0]), PointXYZ::to_float(row[1]),
            PointXYZ::to_float(row[2]), row.size() > 3 ? row[3] : QString(), this, status()));
    }
    modified();
}

void ProfileXYZ::delete_i(const std::set<int>& indexes)
{
    // Positions are turned into points before anything is removed, so taking one out does not
    // shift the meaning of the other indexes.
    model_sequence::remove(_points, model_sequence::at_positions(_points, indexes));
    modified();
}

void ProfileXYZ::delete_points(const std::vector<PointXYZPtr>& points)
{
    model_sequence::remove(_points, points);
    modified();
}

void ProfileXYZ::move_up_point(int i)
{
    // Only a move that took place marks the study as modified.
    if (model_sequence::move_up(_points, i))
        modified();
}

void ProfileXYZ::move_down_point(int i)
{
    if (model_sequence::move_down(_points, i))
        modified();
}

void ProfileXYZ::sort(const QString& column, bool reversed)
{
    sort_timer([&] {
        // Any column other than "y" or "z" sorts by x.
        double (PointXYZ::*key)() const = &PointXYZ::x;
        if (column == QLatin1String("y"))
            key = &PointXYZ::y;
        else if (column == QLatin1String("z"))
            key = &PointXYZ::z;
        model_sequence::sort<PointXYZ>(
            _points, reversed, [key](const PointXYZ& a, const PointXYZ& b) { return (a.*key)() < (b.*key)(); });
        modified();
    });
}

void ProfileXYZ::sort_with_indexes(const std::vector<int>& indexes)
{
    sort_indexes_timer([&] {
        // Each index is the sort key of the point at the same position, not the position to fetch
        // from: keys 2, 0, 1 over A, B, C give B, C, A. A list of the wrong length is logged, and
        // one that is too short also throws, since some points would have no key.
        if (indexes.size() != _points.size())
            logger::critical(QStringLiteral("Indexes list do not correspond to point list"));
        if (indexes.size() < _points.size())
            throw std::out_of_range("no sort key for some points");
        stable_reorder(_points, indexes);
        modified();
    });
}

std::vector<std::vector<double>> ProfileXYZ::get_sl() const
{
    std::vector<SedimentLayerPtr> layers;
    layers.reserve(_points.size());
    // Uses the layer each point resolves to, so points that follow the cross-section contribute
    // its layers. Each point is one column of the result.
    for (const PointXYZPtr& p : _points)
        layers.push_back(p->sl());
    return sediment_heights(layers);
}

std::optional<std::vector<double>> ProfileXYZ::get_station() const
{
    auto result = station_timer([&]() -> std::optional<std::vector<double>> {
        if (_points.size() < 3)
            return std::nullopt;
        // The section runs between the outermost points without NaN. If there is no such point,
        // the first and last ones stand in, so both references always refer to a point.
        const auto clean = [](const PointXYZPtr& p) { return !p->is_nan(); };
        const auto first = std::find_if(_points.begin(), _points.end(), clean);
        const auto last = std::find_if(_points.rbegin(), _points.rend(), clean);
        const PointXYZ& f = first == _points.end() ? *_points.front() : **first;
        const PointXYZ& l = last == _points.rend() ? *_points.back() : **last;

        const auto is_named = [](const PointXYZPtr& p) { return p->is_named(); };
        const auto n1 = std::find_if(_points.begin(), _points.end(), is_named);
        const PointXYZ* origin = &f;
        Vector1d direction(f, l);
        size_t zero = 0;
        // Named points take precedence: the first one becomes the origin and the zero of the
        // stations. The direction runs from the first to the last named point only when they are
        // two points with different x; otherwise it stays that of the whole section.
        if (n1 != _points.end()) {
            const PointXYZ& named1 = **n1;
            const PointXYZ& named2 = **std::find_if(_points.rbegin(), _points.rend(), is_named);
            if (&named1 != &named2 && named1.x() != named2.x())
                direction = Vector1d(named1, named2);
            origin = &named1;
            zero = size_t(n1 - _points.begin());
        } else {
            // Without named points the zero is the lowest point, the first one among equals. The
            // exact comparison is sound because z_min() returns the unchanged z of one of the
            // points.
            const double lowest = z_min();
            zero = size_t(std::find_if(_points.begin(), _points.end(), [&](const PointXYZPtr& p) {
                return p->z() == lowest;
            }) - _points.begin());
        }

        // Each station is the point's offset from the origin projected on the direction in plan,
        // so points off the line are measured along it. With a direction of 0.6, 0.8, an offset of
        // 3, 4 gives 5.
        const auto [dx, dy] = direction.normalized();
        std::vector<double> station;
        station.reserve(_points.size());
        for (const PointXYZPtr& p : _points)
            station.push_back(dx * (p->x() - origin->x()) + dy * (p->y() - origin->y()));
        // Copied before the loop, because the loop also changes station[zero]. Stations 0, 4, 10
        // with zero at index 1 become -4, 0, 6, so points before the zero have negative stations.
        const double shift = station[zero];
        for (double& s : station)
            s -= shift;
        return station;
    });
    return result ? *result : std::nullopt;
}

double ProfileXYZ::width_approximation() const
{
    // The width is the distance between the two bank points when both are named, otherwise between
    // the two ends. It is measured in space, so a difference in elevation adds to it.
    if (has_standard_named_points())
        return PointXYZ::distance(*get_point_by_name(QStringLiteral("rg")), *get_point_by_name(QStringLiteral("rd")));
    if (_points.empty())
        return 0.0;
    return PointXYZ::distance(*_points.front(), *_points.back());
}

std::pair<PointXYZPtr, PointXYZPtr> ProfileXYZ::get_water_limits(double z) const
{
    if (_points.empty())
        return {};
    // Finds the first and last points at or below the surface; ground that emerges between them is
    // ignored. For elevations 5, 2, 4, 1, 6 and a surface at 3 they are indexes 1 and 3. A NaN
    // elevation fails the comparison and never counts as under water.
    std::optional<size_t> left, right;
    for (size_t i = 0; i < _points.size(); ++i)
        if (_points[i]->z() <= z) {
            if (!left)
                left = i;
            right = i;
        }
    const size_t end = _points.size() - 1;
    // The limit lies between the outermost wet point and its dry neighbour on the outside. When
    // the end point is wet, or no point is, there is nothing to cross and the stored end point
    // itself is returned, so a surface below the whole section gives both ends.
    PointXYZPtr left_point = left && *left > 0 ? crossing(*_points[*left], *_points[*left - 1], z) : _points.front();
    PointXYZPtr right_point
        = right && *right < end ? crossing(*_points[*right], *_points[*right + 1], z) : _points.back();
    return { left_point, right_point };
}

PointXYZPtr ProfileXYZ::point_from_data(const QStringList& header, const QStringList& row)
{
    try {
        // The point refers to this cross-section from the start but is not added to _points here.
        auto point = std::make_shared<PointXYZ>(0.0, 0.0, 0.0, QString(), this, status());
        if (header.isEmpty()) {
            if (row.size() < 3)
                throw std::invalid_argument("a point row needs x, y and z");
            const auto coordinate = [&](int i) {
                // Rows without a header may use a decimal comma: "12,5" is read as 12.5.
                return PointXYZ::to_float(QString(row[i]).replace(QLatin1Char(','), QLatin1Char('.')));
            };
            point->set_x(coordinate(0));
            point->set_y(coordinate(1));
            point->set_z(coordinate(2));
            if (row.size() == 4)
                point->set_name(row[3]);
        } else {
            // Stops at the shorter of the two lists. A coordinate without a column keeps its 0, so
            // a header with only X and Z leaves y at 0.
            for (int i = 0; i < std::min(header.size(), row.size()); ++i)
                point->set(column_key(header[i]), row[i]);
        }
        return point;
    } catch (const std::exception&) {
        // Whatever went wrong, the caller gets one kind of error, carrying the header and the row
        // with their fields joined by tabs.
        throw ClipboardFormatError(std::nullopt, joined(header), joined(row));
    }
}

std::shared_ptr<ProfileXYZ> ProfileXYZ::from_data(
    const QStringList& header, const QStringList& row, Reach* reach, SavedStatusPtr status)
{
    try {
        QString name;
        double kp = 0.0;
        if (header.isEmpty()) {
            if (row.size() < 2)
                throw std::invalid_argument("a cross-section row needs a name and a KP");
            name = row[0];
            kp = PointXYZ::to_float(row[1]);
        } else {
            // Only the name and kp columns are used, in whatever order they come. A header without
            // kp leaves it at 0.
            for (int i = 0; i < std::min(header.size(), row.size()); ++i) {
                const QString key = column_key(header[i]);
                if (key == QLatin1String("name"))
                    name = row[i];
                else if (key == QLatin1String("kp"))
                    kp = PointXYZ::to_float(row[i]);
            }
        }
        // Built only after the row has been read, so a bad row does not use up an id from the
        // counter.
        return std::make_shared<ProfileXYZ>(std::nullopt, name, kp, 0, 0, 0, reach, status);
    } catch (const std::exception& e) {
        logger_exception(e);
        throw ClipboardFormatError(std::nullopt, joined(header), joined(row));
    }
}

bool ProfileXYZ::_db_create(const SqlExec& execute)
{
    const bool ok = execute(QStringLiteral("CREATE TABLE geometry_profileXYZ("
                                           "id INTEGER NOT NULL PRIMARY KEY, "
                                           "ind INTEGER NOT NULL, "
                                           "name TEXT, "
                                           "reach INTEGER NOT NULL, "
                                           "kp REAL NOT NULL, "
                                           "num INTEGER NOT NULL, "
                                           "code1 INTEGER NOT NULL, "
                                           "code2 INTEGER NOT NULL, "
                                           "sl INTEGER, "
                                           "FOREIGN KEY(reach) REFERENCES river_reach(id), "
                                           "FOREIGN KEY(sl) REFERENCES sedimentary_layer(id))"));
    // The point table comes second because its profile column refers to this one. The call stands
    // before ok so that it runs even if the first statement failed.
    return PointXYZ::_db_create(execute) && ok;
}

bool ProfileXYZ::_db_update(const SqlExec& execute, const QString& version)
{
    bool ok = true;
    const auto release = release_of(version);
    if (release && *release < 2)
        ok = execute(QStringLiteral("ALTER TABLE geometry_profileXYZ "
                                    "ADD COLUMN sl INTEGER REFERENCES sedimentary_layer(id)"));
    return PointXYZ::_db_update(execute, version) && ok;
}

bool ProfileXYZ::_db_save(const SqlExec& execute, SqlData& data)
{
    const qint64 reach_id = reach() ? reach()->id() : -1;
    bool ok = execute(QStringLiteral("INSERT OR REPLACE INTO geometry_profileXYZ(id, ind, name, "
                                     "reach, kp, num, code1, code2, sl) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        { id(), data.ind, name(), reach_id, kp(), num(), code1(), code2(), sl_id(sl()) });
    // The old points are deleted first; otherwise points removed since the last save would stay
    // and the others would be stored twice.
    ok = execute(QStringLiteral("DELETE FROM geometry_pointXYZ WHERE profile = ?"), { id() }) && ok;

    // The points read their owner and position from the same SqlData the caller uses for this
    // cross-section. Both fields are borrowed for the loop and put back after it, so the caller
    // finds its own values again.
    ProfileXYZ* const owner = data.profile;
    const int position = data.ind;
    data.profile = this;
    for (size_t i = 0; i < _points.size(); ++i) {
        // Positions are renumbered from 0 in list order at each save; this is the ind by which
        // take_points() restores the order.
        data.ind = int(i);
        ok = _points[i]->_db_save(execute, data) && ok;
    }
    data.profile = owner;
    data.ind = position;
    return ok;
}
