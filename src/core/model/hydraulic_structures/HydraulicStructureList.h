/*
 * Declares the list that creates, loads and saves hydraulic structures, adding its own schemas and
 * database steps to the sequence behaviour inherited from the list template.
 */
#pragma once

#include "core/model/hydraulic_structures/HydraulicStructure.h"
#include "core/model/tools/TaveloModelList.h"

// The study's hydraulic structures.
class HydraulicStructureList : public TaveloModelList<HydraulicStructureList, HydraulicStructure> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    static std::shared_ptr<HydraulicStructureList> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    Element new_(int index) override;
};
