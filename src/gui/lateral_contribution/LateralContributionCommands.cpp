/*
 * Makes the change of a contribution's type or reach undoable. The old state is captured on
 * construction, so a command must be created before its change is applied.
 */
#include "gui/lateral_contribution/LateralContributionCommands.h"

namespace lateral_contribution {

SetTypeCommand::SetTypeCommand(std::shared_ptr<LateralContributionTab> tab, int row, LateralContributionPtr converted)
    : _tab(std::move(tab))
    , _row(row)
    , _old(_tab->list->get(_tab->tab, row))
    , _new(std::move(converted))
{
}

void SetTypeCommand::redo() { _tab->list->set(_tab->tab, _row, _new); }

void SetTypeCommand::undo() { _tab->list->set(_tab->tab, _row, _old); }

SetEdgeCommand::SetEdgeCommand(LateralContributionPtr contribution, RiverReachPtr edge)
    : _contribution(std::move(contribution))
    , _old(_contribution->edge())
    , _new(std::move(edge))
    , _old_begin(_contribution->begin_kp())
    , _old_end(_contribution->end_kp())
{
}

void SetEdgeCommand::redo() { _contribution->set_edge(_new); }

void SetEdgeCommand::undo()
{
    // The reach goes first because setting it resets the KPs. For KPs 200 to 300 on a reach of 0
    // to 1000, the reverse order would end with 0 to 1000.
    _contribution->set_edge(_old);
    _contribution->set_begin_kp(_old_begin);
    _contribution->set_end_kp(_old_end);
}

}
