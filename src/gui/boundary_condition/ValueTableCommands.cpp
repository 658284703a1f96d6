/*
 * Undoable edits of a value table, each holding a shared pointer that keeps the table alive as
 * long as the command. Constructors record what undo will need, and the first redo, run when the
 * command is pushed, makes the change.
 */
#include "gui/boundary_condition/ValueTableCommands.h"

#include <algorithm>
#include <set>

namespace value_table {

AddRowCommand::AddRowCommand(TablePtr table, int row)
    : _table(std::move(table))
    , _row(row)
{
}

void AddRowCommand::redo() { _table->add(_row); }

void AddRowCommand::undo() { _table->delete_i({ _row }); }

DelRowsCommand::DelRowsCommand(TablePtr table, QVector<int> rows)
    : _table(std::move(table))
{
    // Sorted, without duplicates or rows outside the table: {3, 1, 3, 9} on five rows keeps 1 and
    // 3. The values are copied now, while the rows still exist.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < _table->len())
            _removed.emplace_back(row, _table->get_i(row));
}

void DelRowsCommand::redo()
{
    std::set<int> rows;
    for (const auto& removed : _removed)
        rows.insert(removed.first);
    _table->delete_i(rows);
}

// Ascending rows: each row goes back to its former place.
void DelRowsCommand::undo()
{
    // With B and D removed from A B C D E, B goes in at 1 and then D at 3. Starting with D would
    // put it after E.
    for (const auto& [row, values] : _removed)
        _table->insert(row, values);
}

// The stack undoes in order, so the rows at redo are those seen here.
SortRowsCommand::SortRowsCommand(TablePtr table)
    : _table(std::move(table))
    , _before(_table->data())
{
}

void SortRowsCommand::redo()
{
    _table->sort(false, [](const Row& a, const Row& b) { return a.first.toDouble() < b.first.toDouble(); });
}

void SortRowsCommand::undo() { _table->set_data(_before); }

PasteRowsCommand::PasteRowsCommand(TablePtr table, int row, std::vector<Row> rows)
    : _table(std::move(table))
    , _row(std::clamp(row, 0, _table->len()))
    , _rows(std::move(rows))
{
}

void PasteRowsCommand::redo() { _table->insert_rows(_row, _rows); }

void PasteRowsCommand::undo()
{
    // Three rows pasted at 2 occupy 2, 3 and 4. The clamped _row makes this hold even when the
    // requested position was past the end.
    std::set<int> rows;
    for (int i = 0; i < int(_rows.size()); ++i)
        rows.insert(rows.end(), _row + i);
    _table->delete_i(rows);
}

// The row must exist, as its old value is read here. Any column other than 0 means the second one.
SetDataCommand::SetDataCommand(TablePtr table, int row, int column, QVariant value)
    : _table(std::move(table))
    , _row(row)
    , _column(column)
    , _old(column == 0 ? _table->get_i(row).first : _table->get_i(row).second)
    , _new(std::move(value))
{
}

void SetDataCommand::redo() { set(_new); }

void SetDataCommand::undo() { set(_old); }

void SetDataCommand::set(const QVariant& value)
{
    if (_column == 0)
        _table->set_i_0(_row, value);
    else
        _table->set_i_1(_row, value);
}

}
