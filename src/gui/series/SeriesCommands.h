#pragma once

#include <QUndoCommand>
#include <QVector>
#include <algorithm>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// The rows of a value series (a boundary condition, a lateral contribution,
// a reservoir) are values, not shared objects: two equal rows cannot be told
// apart, so these commands work by position and undo writes back exactly
// the rows that were there. `Table` is ValueTable or Reservoir.
namespace series {

template <class Table> using TablePtr = std::shared_ptr<Table>;

template <class Table> class AddRowCommand : public QUndoCommand {
public:
    AddRowCommand(TablePtr<Table> table, int row)
        : _table(std::move(table))
        , _row(row)
    {
    }
    void redo() override { _table->add(_row); }
    void undo() override { _table->delete_range(_row, 1); }

private:
    TablePtr<Table> _table;
    int _row;
};

template <class Table> class DelRowsCommand : public QUndoCommand {
public:
    using Row = typename Table::Row;

    DelRowsCommand(TablePtr<Table> table, QVector<int> rows)
        : _table(std::move(table))
    {
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int row : rows)
            if (row >= 0 && row < _table->len())
                _removed.emplace_back(row, _table->get_i(row));
    }

    void redo() override
    {
        std::set<int> rows;
        for (const auto& removed : _removed)
            rows.insert(rows.end(), removed.first);
        _table->delete_i(rows);
    }

    // One pass over the kept rows, however many were removed.
    void undo() override
    {
        const std::vector<Row> kept = _table->data();
        std::vector<Row> rows;
        rows.reserve(kept.size() + _removed.size());
        size_t k = 0;
        for (const auto& [row, values] : _removed) {
            while (int(rows.size()) < row && k < kept.size())
                rows.push_back(kept[k++]);
            rows.push_back(values);
        }
        rows.insert(rows.end(), kept.begin() + std::ptrdiff_t(k), kept.end());
        _table->set_data(std::move(rows));
    }

private:
    TablePtr<Table> _table;
    std::vector<std::pair<int, Row>> _removed; // ascending rows
};

// Stable; without `less`, the table's own order.
template <class Table> class SortRowsCommand : public QUndoCommand {
public:
    using Row = typename Table::Row;

    SortRowsCommand(TablePtr<Table> table, bool reverse, typename Table::Less less)
        : _table(std::move(table))
        , _reverse(reverse)
        , _less(std::move(less))
    {
    }

    void redo() override
    {
        _before = _table->data();
        _table->sort(_reverse, _less);
    }
    void undo() override { _table->set_data(_before); }

private:
    TablePtr<Table> _table;
    bool _reverse;
    typename Table::Less _less;
    std::vector<Row> _before;
};

// The rows go in as one block at `row`; undo takes that block out again.
template <class Table> class PasteRowsCommand : public QUndoCommand {
public:
    using Row = typename Table::Row;

    PasteRowsCommand(TablePtr<Table> table, int row, std::vector<Row> rows)
        : _table(std::move(table))
        , _row(row)
        , _rows(std::move(rows))
    {
    }
    void redo() override { _table->insert_rows(_row, _rows); }
    void undo() override { _table->delete_range(_row, int(_rows.size())); }

private:
    TablePtr<Table> _table;
    int _row;
    std::vector<Row> _rows;
};

}
