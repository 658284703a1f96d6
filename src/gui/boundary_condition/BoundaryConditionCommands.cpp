/*
 * Implements the undoable edits of a boundary condition. Each constructor records the old and new
 * values, and redo() and undo() then only write one or the other.
 */
#include "gui/boundary_condition/BoundaryConditionCommands.h"

namespace boundary_condition {

SetNameCommand::SetNameCommand(BoundaryConditionPtr condition, QString name)
    : _condition(std::move(condition))
    , _old(_condition->stored_name())
    , _new(std::move(name))
{
}

void SetNameCommand::redo() { _condition->set_name(_new); }

void SetNameCommand::undo() { _condition->set_name(_old); }

SetTypeCommand::SetTypeCommand(std::shared_ptr<BoundaryConditionTab> tab, int row, BoundaryConditionPtr converted)
    : _tab(std::move(tab))
    , _row(row)
    , _old(ListOps<BoundaryConditionTab>::get(*_tab, row))
    , _new(std::move(converted))
{
}

void SetTypeCommand::redo() { ListOps<BoundaryConditionTab>::set(*_tab, _row, _new); }

void SetTypeCommand::undo() { ListOps<BoundaryConditionTab>::set(*_tab, _row, _old); }

SetNodeCommand::SetNodeCommand(const BoundaryConditionTab& tab, BoundaryConditionPtr condition, RiverNodePtr node)
    : _condition(std::move(condition))
    , _old(_condition->node())
    , _new(std::move(node))
    , _holder(tab.list->get_assoc_to_node(tab.tab, _new))
{
    // A condition given the node it already has must not count as the other holder, or redo()
    // would set the node and then clear it again.
    if (_holder == _condition)
        _holder = nullptr;
}

// Example: A holds N1 and B holds N2. Giving N1 to B leaves A with none; undo returns N2 to B and
// N1 to A.
void SetNodeCommand::redo()
{
    _condition->set_node(_new);
    if (_holder)
        _holder->set_node(nullptr);
}

void SetNodeCommand::undo()
{
    _condition->set_node(_old);
    if (_holder)
        _holder->set_node(_new);
}

SetMetaDataCommand::SetMetaDataCommand(std::shared_ptr<Solid> solid, QString key, double value)
    : _solid(std::move(solid))
    , _key(std::move(key))
    , _old(_key == QLatin1String("d50") ? _solid->d50() : _solid->sigma())
    , _new(value)
{
}

void SetMetaDataCommand::redo() { apply(_new); }

void SetMetaDataCommand::undo() { apply(_old); }

// Any key other than "d50" means sigma, as in the constructor.
void SetMetaDataCommand::apply(double value)
{
    if (_key == QLatin1String("d50"))
        _solid->set_d50(value);
    else
        _solid->set_sigma(value);
}

}
