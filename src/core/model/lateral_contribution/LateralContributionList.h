#pragma once

#include "core/model/lateral_contribution/LateralContribution.h"
#include "core/model/tools/TaveloModelListWithTab.h"

// The study's lateral contributions in the sub-lists "liquid", "solid" and
// "suspenssion".
class LateralContributionList : public TaveloModelListWithTab<LateralContributionList, LateralContribution> {
public:
    using TaveloModelListWithTab::TaveloModelListWithTab;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<LateralContributionList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    // A "ND" contribution.
    Element new_(const QString& tab, int index) override;
};
