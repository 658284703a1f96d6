#pragma once

#include "core/model/tools/ValueTable.h"

#include <QUndoCommand>
#include <QVector>
#include <memory>
#include <vector>

// The rows of a value table (boundary conditions, lateral contributions)
// are values: two equal rows cannot be told apart, so these commands work
// by position and undo writes back exactly the rows that were there.
namespace value_table {

using TablePtr = std::shared_ptr<ValueTable>;
using Row = ValueTable::Row;

class AddRowCommand : public QUndoCommand {
public:
    AddRowCommand(TablePtr table, int row);
    void redo() override;
    void undo() override;

private:
    TablePtr _table;
    int _row;
};

class DelRowsCommand : public QUndoCommand {
public:
    DelRowsCommand(TablePtr table, QVector<int> rows);
    void redo() override;
    void undo() override;

private:
    TablePtr _table;
    std::vector<std::pair<int, Row>> _removed; // ascending rows
};

// Ascending by column 0, stable.
class SortRowsCommand : public QUndoCommand {
public:
    explicit SortRowsCommand(TablePtr table);
    void redo() override;
    void undo() override;

private:
    TablePtr _table;
    std::vector<Row> _before;
};

// The rows go in as one block at `row`; undo takes that block out again.
class PasteRowsCommand : public QUndoCommand {
public:
    PasteRowsCommand(TablePtr table, int row, std::vector<Row> rows);
    void redo() override;
    void undo() override;

private:
    TablePtr _table;
    int _row;
    std::vector<Row> _rows;
};

// One cell, given its column's converted value.
class SetDataCommand : public QUndoCommand {
public:
    SetDataCommand(TablePtr table, int row, int column, QVariant value);
    void redo() override;
    void undo() override;

private:
    void set(const QVariant& value);

    TablePtr _table;
    int _row;
    int _column;
    QVariant _old;
    QVariant _new;
};

}
