#pragma once

#include "core/model/initial_conditions/InitialConditions.h"
#include "core/model/river/RiverReach.h"
#include "core/model/tools/TaveloModelDict.h"

// The initial conditions of each reach; a reach's entry is made on its
// first `get`.
class InitialConditionsDict : public TaveloModelDict<InitialConditionsDict, RiverReach, InitialConditions> {
public:
    using TaveloModelDict::TaveloModelDict;

    static const std::vector<SqlSchema>& _sub_classes();
    // An entry for every reach of `data.edges`, empty when it has no rows;
    // the elevations follow the current geometry.
    static std::shared_ptr<InitialConditionsDict> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    Element new_(const Key& reach) override;
};
