/*
 * Settles which reach an editor works on, falling back from the given one to the river's current
 * one and throwing when neither exists.
 */
#include "gui/framework/CurrentReach.h"

#include "core/model/river/River.h"
#include "core/model/study/Study.h"

#include <stdexcept>
#include <string>

namespace {

[[noreturn]] void no_reach(const char* editor) { throw std::invalid_argument(std::string(editor) + " needs a reach"); }

}

RiverReachPtr reach_or_current(Study* study, RiverReachPtr reach, const char* editor)
{
    if (!reach && study)
        reach = study->river()->current_reach();
    if (!reach)
        no_reach(editor);
    return reach;
}

ReachPtr geometry_or_current(Study* study, ReachPtr reach, const char* editor)
{
    if (reach)
        return reach;
    // A current reach without geometry counts as no reach.
    if (const RiverReachPtr current = study ? study->river()->current_reach() : nullptr; current && current->reach())
        return current->reach();
    // Being [[noreturn]], this call lets the function end without a return.
    no_reach(editor);
}
