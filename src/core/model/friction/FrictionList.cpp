/*
 * Loads and saves the friction zones of one reach at a time. Loading reads the whole table once,
 * keeps the grouped rows in the shared SqlData and takes each reach's slice from them, so
 * data.reach must be set before either call.
 */
#include "core/model/friction/FrictionList.h"

#include "core/model/river/RiverReach.h"
#include "core/model/stricklers/StricklersList.h"

const std::vector<SqlSchema>& FrictionList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<Friction>() };
    return classes;
}

std::shared_ptr<FrictionList> FrictionList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<FrictionList>(data.status);
    if (!data.friction_rows) {
        const auto rows = execute.rows(
            QStringLiteral("SELECT ind, begin_kp, end_kp, begin_strickler, end_strickler, reach, id FROM friction "
                           "ORDER BY reach, ind"));
        // Column 5 is the reach; the query sorts by it first, so the zones of a reach form one
        // contiguous range. A failed query is kept as empty rows, so later reaches get no zones
        // and do not query again.
        data.friction_rows = std::make_shared<const SqlGroupedRows>(rows ? *rows : SqlRows(), 5);
    }
    const SqlRows& rows = data.friction_rows->rows();
    const auto [begin, end] = data.friction_rows->range(data.reach->id());
    const auto strickler
        = [&](const QVariant& id) { return data.stricklers ? data.stricklers->by_id(id.toLongLong()) : nullptr; };
    for (int r = begin; r < end; ++r) {
        auto zone = std::make_shared<Friction>(data.status);
        zone->set_edge(data.reach);
        zone->set_begin_kp(rows.real(r, 1));
        zone->set_end_kp(rows.real(r, 2));
        zone->set_begin_strickler(strickler(rows.at(r, 3)));
        zone->set_end_strickler(strickler(rows.at(r, 4)));
        list->_lst.push_back(std::move(zone));
    }
    return list;
}

bool FrictionList::_db_save(const SqlExec& execute, SqlData& data)
{
    // Clearing the reach's rows first drops the zones removed from the list since the last save.
    bool ok = execute(QStringLiteral("DELETE FROM friction WHERE reach = ?"), { data.reach->id() });
    const int position = data.ind;
    for (size_t i = 0; i < _lst.size(); ++i) {
        data.ind = int(i);
        // The save stands left of && so that one failure does not keep the remaining zones from
        // being written.
        ok = _lst[i]->_db_save(execute, data) && ok;
    }
    // data belongs to the caller, whose own position in ind was overwritten by the loop.
    data.ind = position;
    return ok;
}

FrictionList::Element FrictionList::new_(int index)
{
    auto zone = std::make_shared<Friction>(_status);
    insert(index, zone);
    return zone;
}
