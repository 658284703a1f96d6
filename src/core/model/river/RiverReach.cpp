/*
 * Stores the reaches of the network and drives the tables of what each reach owns. Loading needs
 * the nodes first, in `data.nodes`, because the two ends of a reach are looked up there by id.
 * While the members of a reach are loaded or saved, `data.reach` points to that reach, and it is
 * cleared afterwards. Creation, migration, loading and saving all walk the same member list, so a
 * member added there takes part in all four.
 */
#include "core/model/river/RiverReach.h"

#include <QHash>
#include <stdexcept>

RiverReach::RiverReach(qint64 id, const QString& name, NodePtr node1, NodePtr node2, SavedStatusPtr status)
    : Edge(id, name, std::move(node1), std::move(node2), status, _id_cnt())
    , _reach(std::make_shared<Reach>(status, this))
    , _frictions(std::make_shared<FrictionList>(std::move(status)))
{
}

IdCounter& RiverReach::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

const std::vector<SubClass<RiverReach>>& RiverReach::_sub_classes()
{
    static const std::vector<SubClass<RiverReach>> classes = {
        // The reach's geometry (cross-sections and their points) goes first,
        // then its friction zones.
        member_of<RiverReach, Reach, &RiverReach::_reach>(),
        member_of<RiverReach, FrictionList, &RiverReach::_frictions>(),
    };
    return classes;
}

bool RiverReach::_db_create(const SqlExec& execute)
{
    const bool ok = execute(QStringLiteral("CREATE TABLE river_reach("
                                           "id INTEGER NOT NULL PRIMARY KEY, "
                                           "name TEXT NOT NULL, "
                                           "enable BOOLEAN NOT NULL, "
                                           "node1 INTEGER, "
                                           "node2 INTEGER, "
                                           "FOREIGN KEY(node1) REFERENCES river_node(id), "
                                           "FOREIGN KEY(node2) REFERENCES river_node(id))"));
    _create_submodel(execute, schemas(_sub_classes()));
    return ok;
}

bool RiverReach::_db_update(const SqlExec& execute, const QString& version)
{
    // Migration touches only the members' tables; `river_reach` itself is left as it is.
    return _update_submodel(execute, version, schemas(_sub_classes()));
}

std::vector<RiverReachPtr> RiverReach::_db_load(const SqlExec& execute, SqlData& data)
{
    std::vector<RiverReachPtr> reaches;
    const auto rows = execute.rows(QStringLiteral("SELECT id, name, enable, node1, node2 FROM river_reach"));
    if (!rows) {
        // Opened without them, the study's next save would drop them.
        if (execute.has_table(QStringLiteral("river_reach")))
            throw std::runtime_error("the reaches of the study cannot be read");
        return reaches;
    }
    // Indexing the nodes by id once avoids a search through the whole node list for both ends of
    // every reach.
    QHash<qint64, NodePtr> nodes;
    if (data.nodes)
        for (const RiverNodePtr& node : *data.nodes)
            nodes.insert(node->id(), node);
    qint64 largest = 0;
    for (int r = 0; r < rows->size(); ++r)
        largest = std::max(largest, rows->at(r, 0).toLongLong());
    _id_cnt().raise_to(largest);

    for (int r = 0; r < rows->size(); ++r) {
        const qint64 id = rows->at(r, 0).toLongLong();
        NodePtr ends[2];
        for (int end = 0; end < 2; ++end) {
            // The ends sit side by side in the query: column 3 is node1 and column 4 is node2.
            const QVariant node_id = rows->at(r, 3 + end);
            ends[end] = nodes.value(node_id.toLongLong());
            // A NULL id converts to 0, which could match a real node 0, so NULL is tested
            // separately from a failed lookup.
            if (node_id.isNull() || !ends[end])
                throw std::runtime_error(QStringLiteral("reach %1 refers to node %2, which does not exist")
                                             .arg(id)
                                             .arg(node_id.isNull() ? QStringLiteral("NULL") : node_id.toString())
                                             .toStdString());
        }
        auto reach = std::make_shared<RiverReach>(id, rows->at(r, 1).toString(), ends[0], ends[1], data.status);
        reach->enable(rows->at(r, 2).toLongLong() == 1);
        // Must be set before the members load, since `data` is their only link to the owning
        // reach.
        data.reach = reach.get();
        _load_submodel(*reach, execute, data, _sub_classes());
        reaches.push_back(std::move(reach));
    }
    data.reach = nullptr;
    return reaches;
}

bool RiverReach::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = execute(QStringLiteral("INSERT OR REPLACE INTO river_reach(id, name, enable, node1, "
                                     "node2) VALUES (?, ?, ?, ?, ?)"),
        { _id, _name, _enable, _node1->id(), _node2->id() });
    data.reach = this;
    // The members are saved even if the reach's own row failed; the call stands before `&& ok` so
    // that it is not skipped.
    ok = _save_submodel(*this, execute, data, _sub_classes()) && ok;
    data.reach = nullptr;
    return ok;
}
