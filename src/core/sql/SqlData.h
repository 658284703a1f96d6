#pragma once

#include "core/sql/SavedStatus.h"
#include "core/sql/SqlRows.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class StricklersList;
class SedimentLayerList;
class SedimentLayer;
class RiverNode;
class RiverReach;
class ProfileXYZ;
class GeometryRows;

// What a parent hands its children while loading and saving: each field is
// set by one class and read by the classes below it.
struct SqlData {
    SavedStatusPtr status;
    StricklersList* stricklers = nullptr;
    SedimentLayerList* sediment_layers_list = nullptr;
    const std::vector<std::shared_ptr<RiverNode>>* nodes = nullptr;
    const std::vector<std::shared_ptr<RiverReach>>* edges = nullptr;
    RiverReach* reach = nullptr;
    ProfileXYZ* profile = nullptr;
    // Position of the element in its parent list, stored in its "ind" column.
    int ind = 0;
    // Name of the sub-list of a list with named sub-lists.
    QString tab;
    SedimentLayer* sl = nullptr;
    std::optional<qint64> hs_id;
    std::optional<qint64> bhs_id;
    // Child rows a parent read for all its children at once; each child's
    // loader takes its own slice instead of querying per parent.
    const SqlGroupedRows* rows = nullptr;
    // The geometry of every reach, read by the first reach loaded.
    std::shared_ptr<GeometryRows> geometry;
};
