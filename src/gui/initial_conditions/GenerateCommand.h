#pragma once

#include "core/model/initial_conditions/InitialConditions.h"

#include <QUndoCommand>
#include <functional>
#include <memory>

// Replaces the rows of a reach by those of a generator; undo puts the very
// rows of before back.
class GenerateCommand : public QUndoCommand {
public:
    using Generator = std::function<void(InitialConditions&)>;

    // Runs the generator once, so that a generator that cannot run is known
    // before anything is pushed: its error passes through, rows unchanged.
    static std::unique_ptr<GenerateCommand> make(std::shared_ptr<InitialConditions> list, Generator generate);

    // Every redo but the first generates again, from the current geometry;
    // one that fails leaves the rows and drops the command from the stack.
    void redo() override;
    void undo() override;

private:
    GenerateCommand(std::shared_ptr<InitialConditions> list, Generator generate);

    std::shared_ptr<InitialConditions> _list;
    Generator _generate;
    std::vector<InitialConditions::Row> _previous;
    bool _generated = false;
};
