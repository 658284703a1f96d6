/*
 * Loads, saves and searches the boundary conditions, held in one list per tab. The table work is
 * left to value_table_lists, which is given the queries, the table names and the lists to fill or
 * write.
 */
#include "core/model/boundary_condition/BoundaryConditionList.h"

#include "core/model/tools/ById.h"
#include "core/model/tools/ValueTableLists.h"

const std::vector<SqlSchema>& BoundaryConditionList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<BoundaryCondition>() };
    return classes;
}

std::shared_ptr<BoundaryConditionList> BoundaryConditionList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<BoundaryConditionList>(data.status);
    // The 4 is the position of "tab" in the first SELECT. Values are sorted by condition and then
    // by "ind", so each condition's rows lie together, in order, as the single range from_rows()
    // expects.
    value_table_lists::load<BoundaryCondition>(list->_tabs, execute,
        QStringLiteral("SELECT id, name, type, node, tab, d50, sigma FROM boundary_condition ORDER BY id"), 4,
        QStringLiteral("SELECT ind, data0, data1, bc, id FROM boundary_condition_data ORDER BY bc, ind"),
        by_id(data.nodes), data.status);
    return list;
}

bool BoundaryConditionList::_db_save(const SqlExec& execute, SqlData& data)
{
    return value_table_lists::save(
        _tabs, execute, QStringLiteral("boundary_condition"), QStringLiteral("boundary_condition_data"), data);
}

BoundaryConditionList::Element BoundaryConditionList::new_(const QString& tab, int index)
{
    Element condition = std::make_shared<boundary_condition::NotDefined>(std::nullopt, QString(), _status);
    insert(tab, index, condition);
    return condition;
}

BoundaryConditionList::Element BoundaryConditionList::get_assoc_to_node(
    const QString& tab, const RiverNodePtr& node) const
{
    // Nodes are compared by pointer. A null node finds nothing, so conditions without a node are
    // not returned for it.
    for (const Element& condition : sub_list(tab))
        if (node && condition->node() == node)
            return condition;
    return nullptr;
}

std::shared_ptr<BoundaryConditionList> BoundaryConditionList::copy() const
{
    auto list = std::make_shared<BoundaryConditionList>(_status);
    list->_tabs = _tabs;
    return list;
}
