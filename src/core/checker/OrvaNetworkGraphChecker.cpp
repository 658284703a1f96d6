/*
 * Tests the graph of enabled reaches for one of two properties, picked at construction: being in
 * one piece, or having no directed loop. run() resets the status and hands the river to the method
 * of the mode, inside that mode's timer. Both methods drive the same breadth-first walk and differ
 * in the neighbours they feed it: connectivity crosses reaches both ways, the cycle search goes
 * from node1 to node2. Each reports at most one finding.
 */
#include "core/checker/OrvaNetworkGraphChecker.h"

#include "core/model/study/Study.h"
#include "core/tools/Timers.h"

#include <QCoreApplication>
#include <algorithm>
#include <deque>
#include <set>

namespace {

Timer connectivity_timer("OrvaNetworkGraphChecker", "_connectivity");
Timer cycle_timer("OrvaNetworkGraphChecker", "_cycle");

using Reaches = std::vector<RiverReachPtr>;

// Breadth-first from `start`; `next` gives the neighbours of a node and
// may stop the walk by returning false.
template <class Next> std::set<const Node*> walk(const Node* start, Next next)
{
    // A node enters the set when it is queued, not when it is expanded, so it is queued once at
    // most and the walk ends even on a graph with loops.
    std::set<const Node*> visited { start };
    std::deque<const Node*> queue { start };
    while (!queue.empty()) {
        const Node* node = queue.front();
        queue.pop_front();
        std::vector<const Node*> neighbours;
        if (!next(node, neighbours))
            break;
        for (const Node* n : neighbours)
            if (visited.insert(n).second)
                queue.push_back(n);
    }
    return visited;
}

}

OrvaNetworkGraphChecker::OrvaNetworkGraphChecker(bool connectivity, const QString& version)
    : _connectivity_mode(connectivity)
{
    _name = connectivity ? QCoreApplication::translate("Checker", "Orva network graph connectivity checker")
                         : QCoreApplication::translate("Checker", "Orva network graph cycle checker");
    _description = QCoreApplication::translate("Checker", "Check if the network graph is valid");
    _solver = version;
    _modules = Modules::NETWORK;
}

bool OrvaNetworkGraphChecker::run(const Study* study)
{
    if (!check_study(study))
        return false;
    set_ok();
    const River& river = *study->river();
    if (_connectivity_mode)
        connectivity_timer([&] { _connectivity(river); });
    else
        cycle_timer([&] { _cycle(river); });
    return true;
}

void OrvaNetworkGraphChecker::_connectivity(const River& river)
{
    const Reaches reaches = river.enable_edges();
    std::set<const Node*> nodes;
    for (const RiverReachPtr& r : reaches) {
        nodes.insert(r->node1().get());
        nodes.insert(r->node2().get());
    }
    // The start in the order of the reaches, not of the node addresses: the
    // reach named apart must not depend on where the nodes happen to live.
    const Node* start = nullptr;
    for (const RiverReachPtr& r : reaches)
        if (river.is_upstream_node(*r->node1())) {
            start = r->node1().get();
            break;
        }
    // Also reached when no reach is enabled, since the loop above then has nothing to look at.
    if (!start) {
        set(checker::STATUS::ERROR, QStringLiteral("no_upstream_node"),
            QCoreApplication::translate("Checker", "The network has no upstream node, every node receives a reach: reverse or disable a reach in the network editor so that the river has a source"));
        return;
    }
    // Reaches are crossed in both directions, because two sources that join downstream are
    // connected although neither flows to the other.
    const auto visited = walk(start, [&](const Node* node, std::vector<const Node*>& out) {
        for (const RiverReachPtr& r : reaches) {
            if (r->node1().get() == node)
                out.push_back(r->node2().get());
            if (r->node2().get() == node)
                out.push_back(r->node1().get());
        }
        return true;
    });
    if (visited.size() == nodes.size())
        return;
    // The two ends of a reach are visited together or not at all, so testing node1 is enough. The
    // sizes differ, so some node was missed and its reach is found, which keeps the dereference of
    // apart below valid.
    const auto apart = std::find_if(reaches.begin(), reaches.end(),
        [&](const RiverReachPtr& r) { return visited.count(r->node1().get()) == 0; });
    set(checker::STATUS::ERROR, QStringLiteral("network_connectivity"),
        QCoreApplication::translate("Checker", "Reach %1 is not connected to the rest of the network: connect it in the network editor, or disable it")
            .arg(quoted_name((*apart)->name())));
}

void OrvaNetworkGraphChecker::_cycle(const River& river)
{
    const Reaches reaches = river.enable_edges();
    // Each reach's node1 is tried as a start, since a walk finds a loop only if it returns to its
    // own start. With S->A, A->B and B->A, the walk from S ends without a finding and the one from
    // A meets A again through B.
    for (const RiverReachPtr& reach : reaches) {
        const Node* start = reach->node1().get();
        bool cycle = false;
        walk(start, [&](const Node* node, std::vector<const Node*>& out) {
            for (const RiverReachPtr& r : reaches)
                if (r->node1().get() == node)
                    out.push_back(r->node2().get());
            // Compared here rather than through the visited set, in which the start already stands
            // and would be dropped unseen.
            for (const Node* n : out)
                if (n == start)
                    cycle = true;
            return !cycle;
        });
        if (cycle) {
            set(checker::STATUS::ERROR, QStringLiteral("cycle_detected"),
                QCoreApplication::translate("Checker", "The network has a loop through node %1: reverse or disable one of its reaches in the network editor so that water flows downstream only")
                    .arg(quoted_name(start->name())));
            return;
        }
    }
}
