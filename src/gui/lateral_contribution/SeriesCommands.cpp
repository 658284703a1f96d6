/*
 * Implements the undoable edits of a two-column series, all addressed by row position. Each
 * command keeps just what its undo needs: one old cell, the removed rows with their positions, or
 * the whole table before a sort. Positions stay right because an undo stack steps through commands
 * in strict order, so an undo meets the table as its own redo left it.
 */
#include "gui/lateral_contribution/SeriesCommands.h"

#include <algorithm>
#include <set>

namespace lateral_contribution {

namespace {

void replace_all(ValueTable& series, std::vector<ValueTable::Row> rows)
{
    series.delete_range(0, series.len());
    series.insert_rows(0, std::move(rows));
}

}

SetCellCommand::SetCellCommand(SeriesPtr series, int row, int column, QVariant value)
    : _series(std::move(series))
    , _row(row)
    , _column(column)
    , _new(std::move(value))
{
    // The old value is read before the first redo, which QUndoStack::push runs at once; the row
    // must already exist.
    const ValueTable::Row& cells = _series->get_i(row);
    _old = column == 0 ? cells.first : cells.second;
}

void SetCellCommand::set(const QVariant& value)
{
    if (_column == 0)
        _series->set_i_0(_row, value);
    else
        _series->set_i_1(_row, value);
}

void SetCellCommand::redo() { set(_new); }

void SetCellCommand::undo() { set(_old); }

AddRowCommand::AddRowCommand(SeriesPtr series, int row)
    : _series(std::move(series))
    , _row(row)
{
}

void AddRowCommand::redo() { _series->add(_row); }

void AddRowCommand::undo() { _series->delete_range(_row, 1); }

DelRowsCommand::DelRowsCommand(SeriesPtr series, QVector<int> rows)
    : _series(std::move(series))
{
    std::sort(rows.begin(), rows.end());
    // A row listed twice would be put back twice by undo.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        if (row >= 0 && row < _series->len())
            _removed.emplace_back(row, _series->get_i(row));
}

void DelRowsCommand::redo()
{
    std::set<int> rows;
    for (const auto& removed : _removed)
        rows.insert(removed.first);
    _series->delete_i(rows);
}

// One pass over the kept rows, however many were removed.
void DelRowsCommand::undo()
{
    const std::vector<ValueTable::Row> kept = _series->data();
    std::vector<ValueTable::Row> rows;
    rows.reserve(kept.size() + _removed.size());
    size_t k = 0;
    // With rows 1 and 3 removed from a b c d e, the kept rows are a c e: a is copied, b returns at
    // 1, c is copied, d returns at 3, and e follows as the tail.
    for (const auto& [row, values] : _removed) {
        while (int(rows.size()) < row && k < kept.size())
            rows.push_back(kept[k++]);
        rows.push_back(values);
    }
    rows.insert(rows.end(), kept.begin() + std::ptrdiff_t(k), kept.end());
    replace_all(*_series, std::move(rows));
}

SortRowsCommand::SortRowsCommand(SeriesPtr series)
    : _series(std::move(series))
{
}

void SortRowsCommand::redo()
{
    // A full copy also brings back the former order, which sorting again could not.
    _before = _series->data();
    _series->sort(false,
        [](const ValueTable::Row& a, const ValueTable::Row& b) { return a.first.toDouble() < b.first.toDouble(); });
}

void SortRowsCommand::undo() { replace_all(*_series, _before); }

PasteRowsCommand::PasteRowsCommand(SeriesPtr series, int row, std::vector<ValueTable::Row> rows)
    : _series(std::move(series))
    , _row(row)
    , _rows(std::move(rows))
{
}

void PasteRowsCommand::redo() { _series->insert_rows(_row, _rows); }

void PasteRowsCommand::undo() { _series->delete_range(_row, int(_rows.size())); }

}
