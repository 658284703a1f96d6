#pragma once

#include "core/model/initial_conditions/Data.h"

#include <functional>
#include <set>
#include <vector>

class HydraulicStructureList;

// The initial-condition rows of one reach, in order, and the two
// generators that fill them from one number.
class InitialConditions {
public:
    using Row = initial_conditions::DataPtr;
    using Less = std::function<bool(const initial_conditions::Data&, const initial_conditions::Data&)>;

    explicit InitialConditions(RiverReach* reach = nullptr, SavedStatusPtr status = nullptr);

    RiverReach* reach() const { return _reach; }
    int len() const { return int(_data.size()); }
    std::vector<Row> data() const { return _data; }
    void set_data(std::vector<Row> rows);
    const Row& get(int index) const { return _data.at(size_t(index)); }
    // Puts `row` at `index` in place of the row there (an undone sort).
    void set(int index, Row row);
    Row new_(int index);
    void insert(int index, Row row);
    void delete_(const std::vector<Row>& rows);
    void delete_i(const std::set<int>& indexes);
    // Without `less`, by KP.
    void sort(bool reverse = false, Less less = {});
    void move_up(int index);
    void move_down(int index);

    std::vector<double> get_kp() const;
    std::vector<double> get_elevation() const;
    std::vector<double> get_discharge() const;

    // One row per cross-section from a uniform-flow estimate (K = 25, 80 %
    // of the width, the reach's mean slope), the water surface never falling
    // along the processing order. std::invalid_argument, rows unchanged,
    // when the reach has no cross-section, one without points, or the
    // estimate is not a finite number (no width or no slope for a given
    // discharge, a negative value). With the study's `structures`, a weir
    // on the reach holds the level at the cross-section upstream of it (and
    // so upstream of that) at least at the level that passes the row's
    // discharge over its crest in free flow, and never below the crest:
    // where the interval holds weirs only, for any other law lets water
    // through below the crest.
    void generate_growing_constante_height(double height, const HydraulicStructureList* structures = nullptr);
    void generate_discharge(double discharge, const HydraulicStructureList* structures = nullptr);

    // The KPs of the rows that stand at no cross-section of the reach (the
    // rows of a meshing since undone): their depth is counted from no bed.
    std::vector<double> unmatched_kps() const;
    // One row per cross-section of the reach, in the reach's order: the
    // water level and the discharge interpolated along the KP between the
    // present rows (the first's or the last's beyond them), a row's name
    // and comment kept at its own KP. Rows unchanged without any row or
    // cross-section.
    void follow_sections();

    // `data.reach` is the reach.
    bool _db_save(const SqlExec& execute, SqlData& data) const;
    // The rows `begin` to `end` of `rows` (ind, name, comment, kp,
    // discharge, height), each placed at its position.
    void load_rows(const SqlRows& rows, int begin, int end);

private:
    void generate(double value, bool constant_depth, const HydraulicStructureList* structures);
    void modified() const { mark_modified(_status); }

    RiverReach* _reach;
    std::vector<Row> _data;
    SavedStatusPtr _status;
};

using InitialConditionsPtr = std::shared_ptr<InitialConditions>;
