#pragma once

#include "core/geometry/Reach.h"
#include "core/model/network/Edge.h"
#include "core/model/river/RiverNode.h"
#include "core/sql/SQLSubModel.h"

#include <memory>
#include <vector>

class RiverReach : public Edge, public SQLSubModel {
public:
    RiverReach(qint64 id, const QString& name, NodePtr node1, NodePtr node2, SavedStatusPtr status);

    static IdCounter& _id_cnt();

    // The members a reach owns, in the order they are created, migrated and saved.
    static const std::vector<SubClass<RiverReach>>& _sub_classes();

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // Every reach of the file, its nodes found among `data.nodes`; a node id
    // without a node row is an error (std::runtime_error).
    static std::vector<std::shared_ptr<RiverReach>> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    // The cross-sections of this reach.
    const ReachPtr& reach() const { return _reach; }

private:
    ReachPtr _reach;
};

using RiverReachPtr = std::shared_ptr<RiverReach>;
