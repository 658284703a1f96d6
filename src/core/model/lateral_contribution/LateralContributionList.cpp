/*
 * Connects the tabbed list of contributions to its two tables. Shared value-table helpers do the
 * loading and saving from the queries and table names given here, and a new entry starts as the
 * undefined type.
 */
#include "core/model/lateral_contribution/LateralContributionList.h"

#include "core/model/tools/ById.h"
#include "core/model/tools/ValueTableLists.h"

const std::vector<SqlSchema>& LateralContributionList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<LateralContribution>() };
    return classes;
}

std::shared_ptr<LateralContributionList> LateralContributionList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<LateralContributionList>(data.status);
    // The 6 is the position of tab, and from_rows reads the columns before it by position, so the
    // query and that method must change together. Ordering by lc, then ind, keeps each
    // contribution's values adjacent and in sequence.
    value_table_lists::load<LateralContribution>(list->_tabs, execute,
        QStringLiteral("SELECT id, name, type, edge, begin_kp, end_kp, tab FROM lateral_contribution ORDER BY id"), 6,
        QStringLiteral("SELECT ind, data0, data1, lc, id FROM lateral_contribution_data ORDER BY lc, ind"),
        by_id(data.edges), data.status);
    return list;
}

bool LateralContributionList::_db_save(const SqlExec& execute, SqlData& data)
{
    return value_table_lists::save(
        _tabs, execute, QStringLiteral("lateral_contribution"), QStringLiteral("lateral_contribution_data"), data);
}

LateralContributionList::Element LateralContributionList::new_(const QString& tab, int index)
{
    // Without an id, the constructor draws the next one from the counter.
    Element contribution = std::make_shared<lateral_contribution::NotDefined>(std::nullopt, QString(), _status);
    insert(tab, index, contribution);
    return contribution;
}
