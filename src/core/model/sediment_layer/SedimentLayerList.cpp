/*
 * Loads, saves and creates the study's sediment layer sets. Saving empties both tables and writes
 * everything again, and loading leaves a pointer to the list in `data` for whatever loads next.
 */
#include "core/model/sediment_layer/SedimentLayerList.h"

const std::vector<SqlSchema>& SedimentLayerList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<SedimentLayer>() };
    return classes;
}

std::shared_ptr<SedimentLayerList> SedimentLayerList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<SedimentLayerList>(data.status);
    list->_lst = SedimentLayer::_db_load(execute, data);
    // Cross-sections and points loaded after the list resolve their layer here.
    data.sediment_layers_list = list.get();
    return list;
}

bool SedimentLayerList::_db_save(const SqlExec& execute, SqlData& data)
{
    // The sets and layers are written with plain INSERTs, so rows left in place would clash on
    // their ids and deleted sets would remain in the file.
    bool ok = execute(QStringLiteral("DELETE FROM sedimentary_layer"));
    ok = execute(QStringLiteral("DELETE FROM sedimentary_layer_layer")) && ok;
    SqlData own = data;
    for (size_t i = 0; i < _lst.size(); ++i) {
        own.ind = int(i);
        ok = _lst[i]->_db_save(execute, own) && ok;
    }
    return ok;
}

SedimentLayerList::Element SedimentLayerList::new_(int index)
{
    auto set = std::make_shared<SedimentLayer>(_status);
    insert(index, set);
    return set;
}
