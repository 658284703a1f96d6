/*
 * Loads, saves and extends the list of all hydraulic structures, leaving the rows themselves to
 * HydraulicStructure.
 */
#include "core/model/hydraulic_structures/HydraulicStructureList.h"

const std::vector<SqlSchema>& HydraulicStructureList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<HydraulicStructure>() };
    return classes;
}

std::shared_ptr<HydraulicStructureList> HydraulicStructureList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<HydraulicStructureList>(data.status);
    list->_lst = HydraulicStructure::_db_load(execute, data);
    return list;
}

bool HydraulicStructureList::_db_save(const SqlExec& execute, SqlData& data)
{
    // All three tables are emptied before anything is written, as the elements only insert: kept
    // rows would clash with the ids written again, and old values would double.
    bool ok = execute(QStringLiteral("DELETE FROM hydraulic_structures"));
    ok = execute(QStringLiteral("DELETE FROM hydraulic_structures_basic")) && ok;
    ok = execute(QStringLiteral("DELETE FROM hydraulic_structures_basic_value")) && ok;
    return _save_objects(execute, _lst, data) && ok;
}

HydraulicStructureList::Element HydraulicStructureList::new_(int index)
{
    // The new structure shares the list's status, so later edits to it mark the same model.
    auto structure = std::make_shared<HydraulicStructure>(std::nullopt, QString(), _status);
    insert(index, structure);
    return structure;
}
