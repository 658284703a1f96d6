#pragma once

#include "core/model/network/Node.h"
#include "core/sql/SQLSubModel.h"

#include <memory>
#include <vector>

class RiverNode : public Node, public SQLSubModel {
public:
    RiverNode(qint64 id, const QString& name, double x, double y, SavedStatusPtr status);

    static IdCounter& _id_cnt();

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // Every node of the file; the counter is raised past the largest id.
    static std::vector<std::shared_ptr<RiverNode>> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;
};

using RiverNodePtr = std::shared_ptr<RiverNode>;
