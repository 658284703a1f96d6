/*
 * Loads the cross-section and point tables of a study in one go, then hands them out reach by
 * reach. The layers are indexed by id first, because both table readers resolve their sl column
 * through that index. Rows wait in hashes keyed by reach and by cross-section id until take()
 * removes one reach's share, orders it, builds the ProfileXYZ objects and attaches the points
 * waiting under each id. A failed query throws, while an absent table just leaves its hash empty.
 */
#include "core/geometry/GeometryRows.h"

#include "core/geometry/Reach.h"
#include "core/geometry/Reorder.h"
#include "core/model/sediment_layer/SedimentLayerList.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Children by their stored position; the order they came in among equals.
template <class T> void order_by_ind(std::vector<int>& ind, std::vector<T>& items)
{
    if (std::is_sorted(ind.begin(), ind.end()))
        return;
    // The items must move while ind still pairs with them: ind 2, 0, 1 over A, B, C gives B, C, A,
    // and sorting ind first would lose that pairing.
    stable_reorder(items, ind);
    std::sort(ind.begin(), ind.end());
}

// A study without geometry tables has no geometry; one whose rows cannot be
// read must not open, or its next save would write it without them.
[[noreturn]] void unreadable(const char* what)
{
    throw std::runtime_error(std::string("the ") + what + " of the study cannot be read");
}

}

std::shared_ptr<GeometryRows> GeometryRows::read(const SqlExec& execute, const SqlData& data)
{
    auto rows = std::make_shared<GeometryRows>();
    rows->_status = data.status;
    if (data.sediment_layers_list)
        for (const SedimentLayerPtr& sl : data.sediment_layers_list->sediment_layers())
            rows->_layers.insert(sl->id(), sl);
    if (!execute.has_table(QStringLiteral("geometry_profileXYZ")))
        return rows;
    rows->read_profiles(execute);
    if (execute.has_table(QStringLiteral("geometry_pointXYZ")))
        rows->read_points(execute);
    return rows;
}

SedimentLayerPtr GeometryRows::layer(const QVariant& id) const
{
    if (id.isNull() || _layers.isEmpty())
        return nullptr;
    // An id missing from the hash gives a null pointer, so the -1 that sl_id() stores for no layer
    // reads back as none.
    return _layers.value(id.toLongLong());
}

void GeometryRows::read_profiles(const SqlExec& execute)
{
    const auto rows = execute.rows(
        QStringLiteral("SELECT id, ind, name, kp, num, code1, code2, sl, reach FROM geometry_profileXYZ"));
    if (!rows)
        unreadable("cross-sections");
    for (int r = 0; r < rows->size(); ++r)
        _profiles[rows->at(r, 8).toLongLong()].push_back(
            { rows->at(r, 0).toLongLong(), rows->at(r, 1).toInt(), rows->at(r, 2).toString(), rows->real(r, 3),
                rows->at(r, 4).toInt(), rows->at(r, 5).toInt(), rows->at(r, 6).toInt(), layer(rows->at(r, 7)) });
}

void GeometryRows::read_points(const SqlExec& execute)
{
    // In slices of the row id, so the rows of a million points are never all
    // held at once beside the points made of them.
    const int slice = 4096;
    // A look-up in _points may insert and so move the entries of the hash, hence group is used
    // only until the next look-up replaces it.
    Points* group = nullptr;
    qint64 group_id = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        const auto rows
            = execute.rows(QStringLiteral("SELECT ind, name, x, y, z, sl, profile, id FROM geometry_pointXYZ "
                                          "WHERE id > ? ORDER BY id LIMIT ?"),
                { after, slice });
        if (!rows)
            unreadable("points");
        if (rows->empty())
            return;
        // Rows come grouped by cross-section as they were written; a file
        // that interleaves them only costs more look-ups.
        for (int r = 0; r < rows->size(); ++r) {
            const qint64 profile = rows->at(r, 6).toLongLong();
            if (!group || profile != group_id) {
                group = &_points[profile];
                group_id = profile;
            }
            auto point = std::make_shared<PointXYZ>(
                rows->real(r, 2), rows->real(r, 3), rows->real(r, 4), rows->at(r, 1).toString(), nullptr, _status);
            // The point has no cross-section yet, so set_sl() has nothing to compare with and
            // keeps the stored layer as the point's own.
            if (SedimentLayerPtr sl = layer(rows->at(r, 5)))
                point->set_sl(std::move(sl));
            group->ind.push_back(rows->at(r, 0).toInt());
            group->points.push_back(std::move(point));
        }
        // The last id read is where the next slice starts. With 10000 points the slices hold 4096,
        // 4096 and 1808 rows and the short one ends the loop; with 8192 a third, empty slice does.
        after = rows->at(rows->size() - 1, 7).toLongLong();
        if (rows->size() < slice)
            return;
    }
}

std::vector<PointXYZPtr> GeometryRows::take_points(qint64 profile_id)
{
    // Taking removes the group, so a second call for the same id, like an id without points, gives
    // an empty list.
    Points group = _points.take(profile_id);
    order_by_ind(group.ind, group.points);
    return std::move(group.points);
}

std::vector<ProfileXYZPtr> GeometryRows::take(qint64 reach_id, Reach* reach)
{
    std::vector<ProfileXYZPtr> profiles;
    std::vector<ProfileRow> rows = _profiles.take(reach_id);
    std::vector<int> ind;
    for (const ProfileRow& row : rows)
        ind.push_back(row.ind);
    order_by_ind(ind, rows);
    profiles.reserve(rows.size());
    for (ProfileRow& row : rows) {
        auto profile
            = std::make_shared<ProfileXYZ>(row.id, row.name, row.kp, row.num, row.code1, row.code2, reach, _status);
        if (row.sl)
            profile->set_sl(std::move(row.sl));
        profile->set_points(take_points(row.id));
        profiles.push_back(std::move(profile));
    }
    return profiles;
}
