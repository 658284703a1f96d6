#pragma once

#include "NetFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace orva {

// The reaches as a tree that joins towards its outlets. A steady backwater
// computation needs one downstream level per reach, so a node may have any
// number of incoming reaches but at most one outgoing reach.
class Network {
public:
    // Throws InputError (naming `shown`, the NET file) for a diffluence or a cycle.
    Network(const std::vector<NetReach>& reaches, const std::string& shown);

    std::size_t size() const { return _downstream.size(); }
    // Reaches ordered so that every reach comes after all reaches upstream of it.
    const std::vector<std::size_t>& order() const { return _order; }
    // The reach leaving the downstream node of `reach`, none at an outlet.
    std::optional<std::size_t> downstream(std::size_t reach) const { return _downstream[reach]; }
    // The reaches entering the upstream node of `reach`.
    const std::vector<std::size_t>& upstream(std::size_t reach) const { return _upstream[reach]; }

private:
    std::vector<std::optional<std::size_t>> _downstream;
    std::vector<std::vector<std::size_t>> _upstream;
    std::vector<std::size_t> _order;
};

} // namespace orva
