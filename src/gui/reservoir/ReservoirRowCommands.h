#pragma once

#include "core/model/reservoir/Reservoir.h"

#include <QUndoCommand>
#include <QVector>
#include <vector>

// The rows of a reservoir are values, not shared objects: two equal rows
// cannot be told apart, so these commands work by position and undo writes
// back exactly the rows that were there.

namespace reservoir {

class AddRowCommand : public QUndoCommand {
public:
    AddRowCommand(ReservoirPtr reservoir, int row);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    int _row;
};

class DelRowsCommand : public QUndoCommand {
public:
    DelRowsCommand(ReservoirPtr reservoir, QVector<int> rows);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    std::vector<std::pair<int, Reservoir::Row>> _removed; // ascending rows
};

class SortRowsCommand : public QUndoCommand {
public:
    SortRowsCommand(ReservoirPtr reservoir, bool reverse);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    bool _reverse;
    std::vector<Reservoir::Row> _before;
};

class PasteRowsCommand : public QUndoCommand {
public:
    PasteRowsCommand(ReservoirPtr reservoir, int row, std::vector<Reservoir::Row> rows);
    void redo() override;
    void undo() override;

private:
    ReservoirPtr _reservoir;
    int _row;
    std::vector<Reservoir::Row> _rows;
};

}
