/*
 * Turns a list of reaches with named end nodes into numbered nodes and an order of computation,
 * and refuses networks that cannot be computed. The constructor does all the work in sequence: it
 * numbers the nodes and links the reaches to them, checks that the network is in one piece, then
 * sorts the reaches from upstream to downstream. A sort that cannot place all reaches reveals a
 * cycle.
 */
#include "Network.h"

#include "InputError.h"

#include <map>

namespace orva {

Network::Network(const std::vector<NetReach>& reaches, const std::string& shown)
{
    std::map<std::string, std::size_t> nodes;
    const auto node = [&](const std::string& name) {
        // The size of _names is the next free node number. emplace ignores it for a known name, so
        // a node keeps the number of its first appearance, and the three vectors grow together to
        // stay indexed by it.
        const auto [it, inserted] = nodes.emplace(name, _names.size());
        if (inserted) {
            _names.push_back(name);
            _leaving.emplace_back();
            _entering.emplace_back();
        }
        return it->second;
    };
    for (std::size_t i = 0; i < reaches.size(); ++i) {
        const NetReach& reach = reaches[i];
        if (reach.upstream == reach.downstream)
            throw InputError(shown, reach.line,
                "reach " + reach.name + " starts and ends at node " + reach.upstream + ": a reach joins two nodes");
        _up.push_back(node(reach.upstream));
        _down.push_back(node(reach.downstream));
        _leaving[_up.back()].push_back(i);
        _entering[_down.back()].push_back(i);
    }
    for (const auto& leaving : _leaving)
        _dendritic = _dendritic && leaving.size() <= 1;

    // One network: every reach reached from the first through the nodes.
    if (!reaches.empty()) {
        std::vector<bool> seen_node(_names.size(), false), seen_reach(reaches.size(), false);
        // The search follows reaches in both directions, since a tributary is connected to the
        // first reach without lying downstream of it.
        std::vector<std::size_t> pending { _up.front() };
        seen_node[_up.front()] = true;
        while (!pending.empty()) {
            const std::size_t n = pending.back();
            pending.pop_back();
            for (const auto* list : { &_leaving[n], &_entering[n] })
                for (std::size_t r : *list) {
                    seen_reach[r] = true;
                    for (std::size_t other : { _up[r], _down[r] })
                        if (!seen_node[other]) {
                            seen_node[other] = true;
                            pending.push_back(other);
                        }
                }
        }
        for (std::size_t i = 0; i < reaches.size(); ++i)
            if (!seen_reach[i])
                throw InputError(shown, reaches[i].line,
                    "reach " + reaches[i].name + " is not connected to reach " + reaches.front().name
                        + ": the network must be in one piece");
    }

    // A reach is ready once every reach entering its upstream node is.
    std::vector<std::size_t> pending(reaches.size());
    for (std::size_t i = 0; i < reaches.size(); ++i)
        pending[i] = _entering[_up[i]].size();
    for (std::size_t i = 0; i < reaches.size(); ++i)
        if (pending[i] == 0)
            _order.push_back(i);
    // _order grows while it is read, so it also serves as the queue. With reaches A and B joining
    // into C, C starts at 2, drops to 1 after A and is appended after B. Reaches on a cycle wait
    // for each other, never drop to 0 and leave _order short.
    for (std::size_t k = 0; k < _order.size(); ++k)
        for (std::size_t next : _leaving[_down[_order[k]]])
            if (--pending[next] == 0)
                _order.push_back(next);
    if (_order.size() != reaches.size()) {
        for (std::size_t i = 0; i < reaches.size(); ++i)
            if (pending[i] != 0) {
                // Whether the water can leave the circle somewhere below it.
                std::vector<bool> seen(_names.size(), false);
                std::vector<std::size_t> below { _down[i] };
                bool outlet = false;
                // The walk goes downstream from the unplaced reach until it meets a node that no
                // reach leaves. The seen nodes keep it from circling for ever, and the result only
                // chooses the wording of the error.
                while (!below.empty() && !outlet) {
                    const std::size_t n = below.back();
                    below.pop_back();
                    if (seen[n])
                        continue;
                    seen[n] = true;
                    outlet = _leaving[n].empty();
                    for (std::size_t r : _leaving[n])
                        below.push_back(_down[r]);
                }
                throw InputError(shown, reaches[i].line,
                    outlet ? "the network has a cycle through reach " + reaches[i].name
                            + ": its reaches flow round in a circle back to node " + _names[_up[i]]
                            + "; this solver computes networks whose water flows one way, from the sources to "
                              "the outlets"
                           : "the network has a cycle through reach " + reaches[i].name + " and no outlet downstream of it");
            }
    }
}

} // namespace orva
