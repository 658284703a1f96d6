#include "core/model/boundary_condition/BoundaryConditionList.h"

#include "core/model/tools/ById.h"

const std::vector<SqlSchema>& BoundaryConditionList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<BoundaryCondition>() };
    return classes;
}

std::shared_ptr<BoundaryConditionList> BoundaryConditionList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<BoundaryConditionList>(data.status);
    const auto rows
        = execute.rows(QStringLiteral("SELECT id, name, type, node, tab FROM boundary_condition ORDER BY id"));
    if (!rows)
        return list;
    const auto values
        = execute.rows(QStringLiteral("SELECT ind, data0, data1, bc FROM boundary_condition_data ORDER BY bc, ind"));
    const SqlGroupedRows grouped(values ? *values : SqlRows(), 3);
    const auto nodes = by_id(data.nodes);
    for (auto& [tab, conditions] : list->_tabs)
        for (int r = 0; r < rows->size(); ++r)
            if (rows->at(r, 4).toString() == tab)
                conditions.push_back(BoundaryCondition::from_rows(
                    *rows, r, grouped.rows(), grouped.range(rows->at(r, 0).toLongLong()), nodes, data.status));
    return list;
}

bool BoundaryConditionList::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = execute(QStringLiteral("DELETE FROM boundary_condition"));
    ok = execute(QStringLiteral("DELETE FROM boundary_condition_data")) && ok;
    SqlData own = data;
    for (const auto& [tab, conditions] : _tabs) {
        own.tab = tab;
        ok = _save_objects(execute, conditions, own) && ok;
    }
    return ok;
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
