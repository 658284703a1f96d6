/*
 * Makes a generation of initial-condition rows undoable: the constructor saves the rows, make runs
 * the generator before the command reaches a stack, and undo writes the saved rows back.
 */
#include "gui/initial_conditions/GenerateCommand.h"

#include "core/tools/Logger.h"

GenerateCommand::GenerateCommand(std::shared_ptr<InitialConditions> list, Generator generate)
    : _list(std::move(list))
    , _generate(std::move(generate))
    , _previous(_list->data())
{
}

std::unique_ptr<GenerateCommand> GenerateCommand::make(std::shared_ptr<InitialConditions> list, Generator generate)
{
    std::unique_ptr<GenerateCommand> command(new GenerateCommand(std::move(list), std::move(generate)));
    command->_generate(*command->_list);
    command->_generated = true;
    return command;
}

void GenerateCommand::redo()
{
    // QUndoStack::push calls redo at once; the flag swallows that call, since make has already
    // generated.
    if (_generated) {
        _generated = false;
        return;
    }
    try {
        _generate(*_list);
    } catch (const std::exception& error) {
        logger::error(QString::fromUtf8(error.what()));
        setObsolete(true);
    }
}

void GenerateCommand::undo() { _list->set_data(_previous); }
