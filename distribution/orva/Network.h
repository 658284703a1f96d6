#pragma once

#include "NetFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orva {

// The reaches and the nodes they meet at. Reaches may join (a confluence),
// split (a diffluence: an island, a side channel, a diversion) and rejoin,
// in loops, as long as the water flows one way, from the sources to the
// outlets: following the reaches downstream never comes back to a node.
class Network {
public:
    // Throws InputError (naming `shown`, the NET file) for a reach that
    // starts where it ends, a part that does not join the rest, or reaches
    // that flow round in a circle.
    Network(const std::vector<NetReach>& reaches, const std::string& shown);

    std::size_t size() const { return _up.size(); }
    std::size_t node_count() const { return _names.size(); }
    const std::string& node_name(std::size_t node) const { return _names[node]; }
    std::size_t upstream_node(std::size_t reach) const { return _up[reach]; }
    std::size_t downstream_node(std::size_t reach) const { return _down[reach]; }
    const std::vector<std::size_t>& leaving(std::size_t node) const { return _leaving[node]; }
    const std::vector<std::size_t>& entering(std::size_t node) const { return _entering[node]; }
    // A reach whose downstream node no reach leaves ends at an outlet.
    bool outlet(std::size_t reach) const { return _leaving[_down[reach]].empty(); }
    // No node has two reaches leaving it: the reaches form a tree that joins
    // towards its outlets.
    bool dendritic() const { return _dendritic; }
    // Reaches ordered so that every reach comes after all reaches upstream of it.
    const std::vector<std::size_t>& order() const { return _order; }
    // The reaches entering the upstream node of `reach`.
    const std::vector<std::size_t>& upstream(std::size_t reach) const { return _entering[_up[reach]]; }
    // The first reach leaving the downstream node of `reach` (in a tree, the
    // only one), none at an outlet.
    std::optional<std::size_t> downstream(std::size_t reach) const
    {
        const auto& below = _leaving[_down[reach]];
        return below.empty() ? std::nullopt : std::optional<std::size_t>(below.front());
    }

private:
    std::vector<std::string> _names;
    std::vector<std::size_t> _up, _down;
    std::vector<std::vector<std::size_t>> _leaving, _entering;
    std::vector<std::size_t> _order;
    bool _dendritic = true;
};

} // namespace orva
