#pragma once

#include "core/model/reservoir/Reservoir.h"
#include "core/model/tools/TaveloModelList.h"

// The study's reservoirs, at most one per node as the editors keep them.
class ReservoirList : public TaveloModelList<ReservoirList, Reservoir> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<ReservoirList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    Element new_(int index) override;
    // The first reservoir at that very node.
    Element get_assoc_to_node(const RiverNodePtr& node) const;
    // A new list sharing the reservoirs.
    std::shared_ptr<ReservoirList> copy() const;
};
