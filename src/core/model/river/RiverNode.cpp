/*
 * Stores the network's nodes as rows of `river_node` and builds them again on load. Loading lifts
 * the shared id counter above the ids found in the table before it creates the nodes, so a node
 * added later does not reuse a stored id. Loaded nodes all receive the study's status from
 * `data.status`.
 */
#include "core/model/river/RiverNode.h"

#include <stdexcept>

RiverNode::RiverNode(qint64 id, const QString& name, double x, double y, SavedStatusPtr status)
    : Node(id, name, x, y, std::move(status), _id_cnt())
{
}

IdCounter& RiverNode::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

bool RiverNode::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE river_node("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "name TEXT NOT NULL, "
                                  "x REAL NOT NULL, "
                                  "y REAL NOT NULL)"));
}

bool RiverNode::_db_update(const SqlExec&, const QString&) { return true; }

std::vector<RiverNodePtr> RiverNode::_db_load(const SqlExec& execute, SqlData& data)
{
    std::vector<RiverNodePtr> nodes;
    const auto rows = execute.rows(QStringLiteral("SELECT id, name, x, y FROM river_node"));
    if (!rows) {
        // Opened without them, the study's next save would drop them.
        if (execute.has_table(QStringLiteral("river_node")))
            throw std::runtime_error("the nodes of the study cannot be read");
        // A file without the table gives an empty network rather than an error.
        return nodes;
    }
    qint64 largest = 0;
    for (int r = 0; r < rows->size(); ++r)
        largest = std::max(largest, rows->at(r, 0).toLongLong());
    _id_cnt().raise_to(largest);
    nodes.reserve(size_t(rows->size()));
    for (int r = 0; r < rows->size(); ++r)
        nodes.push_back(std::make_shared<RiverNode>(rows->at(r, 0).toLongLong(), rows->at(r, 1).toString(),
            rows->at(r, 2).toDouble(), rows->at(r, 3).toDouble(), data.status));
    return nodes;
}

bool RiverNode::_db_save(const SqlExec& execute, SqlData&)
{
    // The node's id is the primary key, so saving over a row with the same id replaces it instead
    // of failing.
    return execute(QStringLiteral("INSERT OR REPLACE INTO river_node(id, name, x, y) VALUES (?, ?, ?, ?)"),
        { _id, _name, pos.x, pos.y });
}
