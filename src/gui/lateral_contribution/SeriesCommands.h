#pragma once

#include "core/model/tools/ValueTable.h"

#include <QUndoCommand>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

// The rows of a series are values, not shared objects: two equal rows cannot
// be told apart, so these commands work by position and undo writes back
// exactly the rows that were there.

namespace lateral_contribution {

using SeriesPtr = std::shared_ptr<ValueTable>;

class SetCellCommand : public QUndoCommand {
public:
    SetCellCommand(SeriesPtr series, int row, int column, QVariant value);
    void redo() override;
    void undo() override;

private:
    void set(const QVariant& value);

    SeriesPtr _series;
    int _row;
    int _column;
    QVariant _old;
    QVariant _new;
};

class AddRowCommand : public QUndoCommand {
public:
    AddRowCommand(SeriesPtr series, int row);
    void redo() override;
    void undo() override;

private:
    SeriesPtr _series;
    int _row;
};

class DelRowsCommand : public QUndoCommand {
public:
    DelRowsCommand(SeriesPtr series, QVector<int> rows);
    void redo() override;
    void undo() override;

private:
    SeriesPtr _series;
    std::vector<std::pair<int, ValueTable::Row>> _removed; // ascending rows
};

// Stable, ascending by column 0.
class SortRowsCommand : public QUndoCommand {
public:
    explicit SortRowsCommand(SeriesPtr series);
    void redo() override;
    void undo() override;

private:
    SeriesPtr _series;
    std::vector<ValueTable::Row> _before;
};

class PasteRowsCommand : public QUndoCommand {
public:
    PasteRowsCommand(SeriesPtr series, int row, std::vector<ValueTable::Row> rows);
    void redo() override;
    void undo() override;

private:
    SeriesPtr _series;
    int _row;
    std::vector<ValueTable::Row> _rows;
};

}
