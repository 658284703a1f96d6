#pragma once

#include "core/model/additional_file/AddFile.h"
#include "core/model/tools/TaveloModelList.h"

// The study's additional files. The file keeps no position: they come back
// in id order.
class AddFileList : public TaveloModelList<AddFileList, AddFile> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<AddFileList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::vector<Element>& files() const { return lst(); }
    Element new_(int index) override;
};
