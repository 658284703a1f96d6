#pragma once

#include "core/geometry/ProfileXYZ.h"
#include "core/sql/SqlData.h"
#include "core/sql/SqlExec.h"

#include <QHash>
#include <memory>
#include <vector>

class Reach;

// The cross-sections and points of a whole study, read with one query per
// table and grouped in memory: a query per cross-section would scan the
// unindexed point table once each.
class GeometryRows {
public:
    // Layer references resolve in `data.sediment_layers_list`.
    static std::shared_ptr<GeometryRows> read(const SqlExec& execute, const SqlData& data);

    // The cross-sections of one reach by their stored position, with their
    // points; each reach takes its own once.
    std::vector<ProfileXYZPtr> take(qint64 reach_id, Reach* reach);

private:
    struct ProfileRow {
        qint64 id;
        int ind;
        QString name;
        double kp;
        int num;
        int code1;
        int code2;
        SedimentLayerPtr sl;
    };
    struct Points {
        std::vector<int> ind;
        std::vector<PointXYZPtr> points;
    };

    void read_profiles(const SqlExec& execute);
    void read_points(const SqlExec& execute);
    SedimentLayerPtr layer(const QVariant& id) const;
    std::vector<PointXYZPtr> take_points(qint64 profile_id);

    SavedStatusPtr _status;
    QHash<qint64, SedimentLayerPtr> _layers;
    QHash<qint64, std::vector<ProfileRow>> _profiles;
    QHash<qint64, Points> _points;
};
