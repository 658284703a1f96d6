/*
 * Declares the ordered list of sediment layer sets, which relies on its base for the sequence and
 * adds its own loading, saving and creation of a set.
 */
#pragma once

#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/model/tools/TaveloModelList.h"

// The study's sediment layer sets.
class SedimentLayerList : public TaveloModelList<SedimentLayerList, SedimentLayer> {
public:
    using TaveloModelList::TaveloModelList;

    static const std::vector<SqlSchema>& _sub_classes();
    // Also publishes the list as `data.sediment_layers_list`.
    static std::shared_ptr<SedimentLayerList> _db_load(const SqlExec& execute, SqlData& data);
    // Rewrites both the set and the layer tables in full.
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::vector<Element>& sediment_layers() const { return lst(); }
    Element new_(int index) override;
};
