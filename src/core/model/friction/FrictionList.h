#pragma once

#include "core/model/friction/Friction.h"
#include "core/model/tools/TaveloModelList.h"

// The friction zones of one reach, in the user's order.
class FrictionList : public TaveloModelList<FrictionList, Friction> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    // The zones of `data.reach`; the first reach loaded reads every reach's
    // rows at once. Strickler ids resolve in `data.stricklers`; an id that
    // is not there (a deleted entry) leaves the reference unset.
    static std::shared_ptr<FrictionList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::vector<Element>& frictions() const { return lst(); }
    // A zone without reach and coefficients.
    Element new_(int index) override;
};
