#pragma once

#include "core/sql/SQLSubModel.h"
#include "core/sql/SqlExec.h"

#include <QString>

// The persistence that boundary-condition and lateral-contribution lists
// share: one table of tables with a "tab" column, one table of their rows.
namespace value_table_lists {

// `select` reads the tables by id with their sub-list name in `tab_column`;
// `select_rows` reads (ind, data0, data1, owner) ordered by owner and ind.
// Each table goes to its sub-list; one whose sub-list is unknown is left out.
template <class Element, class Tabs, class Lookup>
void load(Tabs& tabs, const SqlExec& execute, const QString& select, int tab_column, const QString& select_rows,
    const Lookup& lookup, const SavedStatusPtr& status)
{
    const auto rows = execute.rows(select);
    if (!rows)
        return;
    const auto values = execute.rows(select_rows);
    const SqlGroupedRows grouped(values ? *values : SqlRows(), 3);
    for (auto& [tab, elements] : tabs)
        for (int r = 0; r < rows->size(); ++r)
            if (rows->at(r, tab_column).toString() == tab)
                elements.push_back(Element::from_rows(
                    *rows, r, grouped.rows(), grouped.range(rows->at(r, 0).toLongLong()), lookup, status));
}

// Empties both tables, then saves every element with `data.tab` set to its
// sub-list.
template <class Tabs>
bool save(const Tabs& tabs, const SqlExec& execute, const QString& table, const QString& rows_table, SqlData& data)
{
    bool ok = execute(QStringLiteral("DELETE FROM ") + table);
    ok = execute(QStringLiteral("DELETE FROM ") + rows_table) && ok;
    SqlData own = data;
    for (const auto& [tab, elements] : tabs) {
        own.tab = tab;
        ok = SQLSubModel::_save_objects(execute, elements, own) && ok;
    }
    return ok;
}

}
