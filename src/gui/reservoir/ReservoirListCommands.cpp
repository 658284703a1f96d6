/*
 * Undoable changes to the reservoir list: renaming, attaching a node, and adding a reservoir at a
 * node. The rename and node commands record the old state when built, so build them just before
 * pushing.
 */
#include "gui/reservoir/ReservoirListCommands.h"

namespace reservoir {

SetNameCommand::SetNameCommand(ReservoirPtr reservoir, QString name)
    : _reservoir(std::move(reservoir))
    , _old(_reservoir->stored_name())
    , _new(std::move(name))
{
}

void SetNameCommand::redo() { _reservoir->set_name(_new); }

void SetNameCommand::undo() { _reservoir->set_name(_old); }

// The parameters are moved from, so _old and _previous are read through the members, which relies
// on their declaration order.
SetNodeCommand::SetNodeCommand(const ReservoirList& list, ReservoirPtr reservoir, RiverNodePtr node)
    : _reservoir(std::move(reservoir))
    , _old(_reservoir->node())
    , _new(std::move(node))
    , _previous(list.get_assoc_to_node(_new))
{
    // A reservoir that already holds the node must not count as its previous holder, or redo would
    // attach the node and then remove it.
    if (_previous == _reservoir)
        _previous = nullptr;
}

void SetNodeCommand::redo()
{
    _reservoir->set_node(_new);
    if (_previous)
        _previous->set_node(nullptr);
}

void SetNodeCommand::undo()
{
    _reservoir->set_node(_old);
    if (_previous)
        _previous->set_node(_new);
}

AddAndAssociateCommand::AddAndAssociateCommand(std::shared_ptr<ReservoirList> list, int row, RiverNodePtr node)
    : _list(std::move(list))
    , _row(row)
    , _node(std::move(node))
{
}

void AddAndAssociateCommand::redo()
{
    if (_reservoir) {
        _list->insert(_row, _reservoir);
        return;
    }
    _reservoir = _list->new_(_row);
    _reservoir->set_node(_node);
}

void AddAndAssociateCommand::undo() { _list->delete_({ _reservoir }); }

}
