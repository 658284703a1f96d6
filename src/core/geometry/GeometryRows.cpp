#include "core/geometry/GeometryRows.h"

#include "core/geometry/Reach.h"
#include "core/model/sediment_layer/SedimentLayerList.h"

#include <algorithm>
#include <numeric>

namespace {

// Children by their stored position; the order they came in among equals.
template <class T> void order_by_ind(std::vector<int>& ind, std::vector<T>& items) {
    if (std::is_sorted(ind.begin(), ind.end())) return;
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&](size_t a, size_t b) { return ind[a] < ind[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
    std::sort(ind.begin(), ind.end());
}

}

std::shared_ptr<GeometryRows> GeometryRows::read(const SqlExec& execute, const SqlData& data) {
    auto rows = std::make_shared<GeometryRows>();
    rows->_status = data.status;
    if (data.sediment_layers_list)
        for (const SedimentLayerPtr& sl : data.sediment_layers_list->sediment_layers())
            rows->_layers.insert(sl->id(), sl);
    rows->read_profiles(execute);
    rows->read_points(execute);
    return rows;
}

SedimentLayerPtr GeometryRows::layer(const QVariant& id) const {
    if (id.isNull()) return nullptr;
    return _layers.value(id.toLongLong());
}

void GeometryRows::read_profiles(const SqlExec& execute) {
    const auto rows = execute.rows(QStringLiteral(
        "SELECT id, ind, name, kp, num, code1, code2, sl, reach FROM geometry_profileXYZ"));
    if (!rows) return;
    for (int r = 0; r < rows->size(); ++r)
        _profiles[rows->at(r, 8).toLongLong()].push_back(
            { rows->at(r, 0).toLongLong(), rows->at(r, 1).toInt(), rows->at(r, 2).toString(),
                rows->at(r, 3).toDouble(), rows->at(r, 4).toInt(), rows->at(r, 5).toInt(),
                rows->at(r, 6).toInt(), layer(rows->at(r, 7)) });
}

void GeometryRows::read_points(const SqlExec& execute) {
    const auto rows = execute.rows(
        QStringLiteral("SELECT ind, name, x, y, z, sl, profile FROM geometry_pointXYZ"));
    if (!rows) return;
    // Rows come grouped by cross-section as they were written; a file that
    // interleaves them only costs more look-ups.
    Points* group = nullptr;
    qint64 group_id = 0;
    for (int r = 0; r < rows->size(); ++r) {
        const qint64 profile = rows->at(r, 6).toLongLong();
        if (!group || profile != group_id) {
            group = &_points[profile];
            group_id = profile;
        }
        auto point = std::make_shared<PointXYZ>(PointXYZ::from_stored(rows->at(r, 2)),
            PointXYZ::from_stored(rows->at(r, 3)), PointXYZ::from_stored(rows->at(r, 4)),
            rows->at(r, 1).toString(), nullptr, _status);
        if (SedimentLayerPtr sl = layer(rows->at(r, 5))) point->set_sl(std::move(sl));
        group->ind.push_back(rows->at(r, 0).toInt());
        group->points.push_back(std::move(point));
    }
}

std::vector<PointXYZPtr> GeometryRows::take_points(qint64 profile_id) {
    auto it = _points.find(profile_id);
    if (it == _points.end()) return {};
    Points group = std::move(*it);
    _points.erase(it);
    order_by_ind(group.ind, group.points);
    return std::move(group.points);
}

std::vector<ProfileXYZPtr> GeometryRows::take(qint64 reach_id, Reach* reach) {
    std::vector<ProfileXYZPtr> profiles;
    auto it = _profiles.find(reach_id);
    if (it == _profiles.end()) return profiles;
    std::vector<ProfileRow> rows = std::move(*it);
    _profiles.erase(it);
    std::vector<int> ind;
    for (const ProfileRow& row : rows)
        ind.push_back(row.ind);
    order_by_ind(ind, rows);
    profiles.reserve(rows.size());
    for (ProfileRow& row : rows) {
        auto profile = std::make_shared<ProfileXYZ>(
            row.id, row.name, row.kp, row.num, row.code1, row.code2, reach, _status);
        if (row.sl) profile->set_sl(std::move(row.sl));
        profile->set_points(take_points(row.id));
        profiles.push_back(std::move(profile));
    }
    return profiles;
}
