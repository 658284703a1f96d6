/*
 * Undoable edits of a reservoir's rows: add, delete, sort and paste. Each command keeps row
 * positions or copied values, which are right only while the stack runs its commands in order.
 */
#include "gui/reservoir/ReservoirRowCommands.h"

#include <algorithm>
#include <set>

namespace reservoir {

AddRowCommand::AddRowCommand(ReservoirPtr reservoir, int row)
    : _reservoir(std::move(reservoir))
    , _row(row)
{
}

void AddRowCommand::redo() { _reservoir->add(_row); }

void AddRowCommand::undo() { _reservoir->delete_i({ _row }); }

DelRowsCommand::DelRowsCommand(ReservoirPtr reservoir, QVector<int> rows)
    : _reservoir(std::move(reservoir))
{
    // Sorted and free of duplicates, so that undo can insert from the top down; positions outside
    // the table are skipped.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < _reservoir->len())
            _removed.emplace_back(row, _reservoir->get_i(row));
}

void DelRowsCommand::redo()
{
    std::set<int> rows;
    for (const auto& removed : _removed)
        rows.insert(removed.first);
    _reservoir->delete_i(rows);
}

// Ascending rows: each row goes back to its former place.
void DelRowsCommand::undo()
{
    // With rows 1 and 3 taken from A B C D, A C is left. B goes in at 1, giving A B C, and then D
    // at 3 fits again.
    for (const auto& [row, values] : _removed)
        _reservoir->insert(row, values);
}

// The stack undoes in order, so the rows at redo are those seen here.
SortRowsCommand::SortRowsCommand(ReservoirPtr reservoir, bool reverse)
    : _reservoir(std::move(reservoir))
    , _reverse(reverse)
    , _before(_reservoir->data())
{
}

void SortRowsCommand::redo() { _reservoir->sort(_reverse); }

void SortRowsCommand::undo()
{
    // Sorting changes only the order, so the saved values can be written over the same number of
    // rows.
    for (int i = 0; i < int(_before.size()); ++i) {
        _reservoir->set_i_elevation(i, _before[size_t(i)].first);
        _reservoir->set_i_surface(i, _before[size_t(i)].second);
    }
}

PasteRowsCommand::PasteRowsCommand(ReservoirPtr reservoir, int row, std::vector<Reservoir::Row> rows)
    : _reservoir(std::move(reservoir))
    , _row(row)
    , _rows(std::move(rows))
{
}

void PasteRowsCommand::redo()
{
    // Three rows pasted at 2 take positions 2, 3 and 4, the ones undo() deletes.
    for (size_t i = 0; i < _rows.size(); ++i)
        _reservoir->insert(_row + int(i), _rows[i]);
}

void PasteRowsCommand::undo()
{
    std::set<int> rows;
    for (size_t i = 0; i < _rows.size(); ++i)
        rows.insert(_row + int(i));
    _reservoir->delete_i(rows);
}

}
