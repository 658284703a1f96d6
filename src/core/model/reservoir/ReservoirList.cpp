/*
 * Reads the reservoirs and their rows with two queries, and saves by emptying both tables and
 * writing everything again. Loading takes node pointers from data.nodes, so the river's nodes have
 * to be loaded before this list.
 */
#include "core/model/reservoir/ReservoirList.h"

#include "core/model/tools/ById.h"

const std::vector<SqlSchema>& ReservoirList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<Reservoir>() };
    return classes;
}

std::shared_ptr<ReservoirList> ReservoirList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<ReservoirList>(data.status);
    const auto rows = execute.rows(QStringLiteral("SELECT id, name, node FROM reservoir ORDER BY id"));
    if (!rows)
        return list;
    const auto values = execute.rows(
        QStringLiteral("SELECT elevation, surface, reservoir, id FROM reservoir_data ORDER BY reservoir, ind"));
    // Column 2 is the reservoir id. Sorting by it first keeps a reservoir's rows together, so one
    // range covers them, and ind restores their order. If this query fails, the reservoirs still
    // load, without rows.
    const SqlGroupedRows grouped(values ? *values : SqlRows(), 2);
    const auto nodes = by_id(data.nodes);
    for (int r = 0; r < rows->size(); ++r)
        list->_lst.push_back(Reservoir::from_rows(
            *rows, r, grouped.rows(), grouped.range(rows->at(r, 0).toLongLong()), nodes, data.status));
    return list;
}

bool ReservoirList::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = execute(QStringLiteral("DELETE FROM reservoir"));
    ok = execute(QStringLiteral("DELETE FROM reservoir_data")) && ok;
    return _save_objects(execute, _lst, data) && ok;
}

ReservoirList::Element ReservoirList::new_(int index)
{
    auto reservoir = std::make_shared<Reservoir>(std::nullopt, QString(), _status);
    insert(index, reservoir);
    return reservoir;
}

ReservoirList::Element ReservoirList::get_assoc_to_node(const RiverNodePtr& node) const
{
    // Nodes are compared by pointer, and the test on node keeps a null argument from matching a
    // reservoir without a node.
    for (const Element& reservoir : _lst)
        if (node && reservoir->node() == node)
            return reservoir;
    return nullptr;
}

std::shared_ptr<ReservoirList> ReservoirList::copy() const
{
    auto list = std::make_shared<ReservoirList>(_status);
    // Only the pointers are copied: adding to one list leaves the other as it was, but an edited
    // reservoir shows in both.
    list->_lst = _lst;
    return list;
}
