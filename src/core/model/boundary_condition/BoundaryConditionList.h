#pragma once

#include "core/model/boundary_condition/BoundaryCondition.h"
#include "core/model/tools/TaveloModelListWithTab.h"

// The study's boundary conditions in the sub-lists "liquid", "solid" and
// "suspenssion".
class BoundaryConditionList : public TaveloModelListWithTab<BoundaryConditionList, BoundaryCondition> {
public:
    using TaveloModelListWithTab::TaveloModelListWithTab;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<BoundaryConditionList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    // A "ND" condition.
    Element new_(const QString& tab, int index) override;
    // The first condition of the sub-list attached to that very node.
    Element get_assoc_to_node(const QString& tab, const RiverNodePtr& node) const;
    // New sub-lists sharing the conditions.
    std::shared_ptr<BoundaryConditionList> copy() const;
};
