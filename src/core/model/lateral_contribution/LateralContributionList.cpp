#include "core/model/lateral_contribution/LateralContributionList.h"

#include "core/model/tools/ById.h"

const std::vector<SqlSchema>& LateralContributionList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<LateralContribution>() };
    return classes;
}

std::shared_ptr<LateralContributionList> LateralContributionList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<LateralContributionList>(data.status);
    const auto rows = execute.rows(
        QStringLiteral("SELECT id, name, type, edge, begin_kp, end_kp, tab FROM lateral_contribution ORDER BY id"));
    if (!rows)
        return list;
    const auto values
        = execute.rows(QStringLiteral("SELECT ind, data0, data1, lc FROM lateral_contribution_data ORDER BY lc, ind"));
    const SqlGroupedRows grouped(values ? *values : SqlRows(), 3);
    const auto edges = by_id(data.edges);
    for (auto& [tab, contributions] : list->_tabs)
        for (int r = 0; r < rows->size(); ++r)
            if (rows->at(r, 6).toString() == tab)
                contributions.push_back(LateralContribution::from_rows(
                    *rows, r, grouped.rows(), grouped.range(rows->at(r, 0).toLongLong()), edges, data.status));
    return list;
}

bool LateralContributionList::_db_save(const SqlExec& execute, SqlData& data)
{
    bool ok = execute(QStringLiteral("DELETE FROM lateral_contribution"));
    ok = execute(QStringLiteral("DELETE FROM lateral_contribution_data")) && ok;
    SqlData own = data;
    for (const auto& [tab, contributions] : _tabs) {
        own.tab = tab;
        ok = _save_objects(execute, contributions, own) && ok;
    }
    return ok;
}

LateralContributionList::Element LateralContributionList::new_(const QString& tab, int index)
{
    Element contribution = std::make_shared<lateral_contribution::NotDefined>(std::nullopt, QString(), _status);
    insert(tab, index, contribution);
    return contribution;
}
