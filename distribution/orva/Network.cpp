/*
 * Links the reaches through their node names and sorts them from the sources down, all in the
 * constructor. An index of the reach leaving each node comes first, the links are read from it,
 * and the sort then counts those links down. A diffluence or a cycle ends the work with an
 * InputError.
 */
#include "Network.h"

#include "InputError.h"

#include <map>

namespace orva {

Network::Network(const std::vector<NetReach>& reaches, const std::string& shown)
    : _downstream(reaches.size())
    , _upstream(reaches.size())
{
    std::map<std::string, std::size_t> leaving;
    for (std::size_t i = 0; i < reaches.size(); ++i) {
        const auto [it, inserted] = leaving.emplace(reaches[i].upstream, i);
        if (!inserted)
            throw InputError(shown, reaches[i].line,
                "node " + reaches[i].upstream + " is a diffluence (reaches " + reaches[it->second].name + " and "
                    + reaches[i].name + " leave it); this solver computes only networks whose reaches join");
    }
    for (std::size_t i = 0; i < reaches.size(); ++i) {
        const auto it = leaving.find(reaches[i].downstream);
        if (it != leaving.end()) {
            _downstream[i] = it->second;
            _upstream[it->second].push_back(i);
        }
    }
    // Every node has at most one outgoing reach, so the reaches form a forest
    // towards the outlets unless following them downstream comes back.
    std::vector<std::size_t> pending(reaches.size());
    for (std::size_t i = 0; i < reaches.size(); ++i)
        pending[i] = _upstream[i].size();
    for (std::size_t i = 0; i < reaches.size(); ++i)
        if (pending[i] == 0)
            _order.push_back(i);
    // The list being built is also the queue, hence the index loop: push_back may move the
    // elements. Where A and B join into C, pending for C goes 2, 1, 0, and C is added after both.
    for (std::size_t k = 0; k < _order.size(); ++k)
        if (const auto next = _downstream[_order[k]]; next && --pending[*next] == 0)
            _order.push_back(*next);
    // With one exit per node nothing lies downstream of a cycle, so the reaches still pending are
    // those on it.
    if (_order.size() != reaches.size()) {
        for (std::size_t i = 0; i < reaches.size(); ++i)
            if (pending[i] != 0)
                throw InputError(shown, reaches[i].line,
                    "the network has a cycle through reach " + reaches[i].name + " and no outlet downstream of it");
    }
}

} // namespace orva
