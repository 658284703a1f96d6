#pragma once

#include <string>
#include <vector>

namespace orva {

// One reach of the network, from its upstream node to its downstream node.
struct NetReach {
    std::string name;
    std::string upstream;
    std::string downstream;
    std::string st_path;
    int line = 0;
};

std::vector<NetReach> read_net_file(const std::string& path, const std::string& shown);

} // namespace orva
