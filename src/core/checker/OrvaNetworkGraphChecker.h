#pragma once

#include "core/checker/AbstractModelChecker.h"

class River;

// The network as the Orva solver needs it: connected (connectivity mode)
// or free of cycles (cycle mode), looking at enabled reaches only.
class OrvaNetworkGraphChecker : public AbstractModelChecker {
public:
    OrvaNetworkGraphChecker(bool connectivity, const QString& version);
    // True whenever the test ran, whatever it found.
    bool run(const Study* study) override;

private:
    void _connectivity(const River& river);
    void _cycle(const River& river);

    bool _connectivity_mode;
};
