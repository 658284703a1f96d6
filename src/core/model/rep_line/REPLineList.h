#pragma once

#include "core/model/rep_line/REPLine.h"
#include "core/model/tools/TaveloModelList.h"

// The study's REP lines. The file keeps no position: they come back in id
// order.
class REPLineList : public TaveloModelList<REPLineList, REPLine> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<REPLineList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::vector<Element>& lines() const { return lst(); }
    Element new_(int index) override;
};
