/*
 * Gives the sediment layer tests a study whose river they can fill with sets and cross-sections by
 * direct calls on the model. Both builders append, to the river's list of sets and to the reach of
 * its first edge, so the order of the calls fixes the row numbers that tests use later. Plots are
 * compared as lists of x, y pairs.
 */
#pragma once

#include "core/geometry/Reach.h"
#include "core/model/river/RiverReach.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "gui/extra/StudyTables.h"
#include "gui/reservoir/ReservoirFixture.h" // trigger, select_rows
#include "support/QtPrinters.h"

#include <QAbstractItemModel>

// The default study with cross-sections along its reach and named sets.
struct SedimentStudy : StudyTest {
    std::shared_ptr<SedimentLayerList> sets() const { return study->river()->sediment_layers(); }
    RiverReachPtr river_reach() const { return study->river()->edges().front(); }
    std::shared_ptr<Reach> reach() const { return river_reach()->reach(); }

    SedimentLayerPtr make_set(const QString& name, const std::vector<double>& heights, const QString& comment = {})
    {
        const SedimentLayerPtr sl = sets()->new_(sets()->len());
        sl->set_name(name);
        sl->set_comment(comment);
        for (double height : heights)
            sl->new_(sl->len())->set_height(height);
        return sl;
    }

    // Points given as x, z along y = 0.
    ProfileXYZPtr make_section(const QString& name, double kp, const std::vector<std::pair<double, double>>& points)
    {
        const ProfileXYZPtr profile = reach()->insert(reach()->number_profiles());
        profile->set_name(name);
        profile->set_kp(kp);
        std::vector<QStringList> rows;
        // QString::number keeps six significant digits by default, so coordinates with more would
        // arrive rounded.
        for (const auto& [x, z] : points)
            rows.push_back({ QString::number(x), QStringLiteral("0"), QString::number(z) });
        profile->import_points(rows);
        return profile;
    }
};

inline QString cell(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

using Line = std::vector<std::pair<double, double>>;
