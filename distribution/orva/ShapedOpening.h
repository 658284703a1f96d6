#pragma once

#include "Structures.h"

namespace orva {

// The flow through a circular ("B") or a vaulted ("F") orifice from the
// level zu down to zd (zu >= zd): every strip of the opening's width b(z)
// that is open and wetted passes as a strip of the discharge weir,
// dQ = 3/2 mu sqrt(2g) b(z) sqrt(zu - z) dz free, drowned where the weir
// law would drown an edge at z (zd - z > 2/3 (zu - z)): there
// dQ = 3 sqrt(3)/2 mu sqrt(2g) b(z) sqrt(zu - zd) dz. For a rectangle this
// is the discharge weir and the rectangular orifice exactly.
StructureFlow shaped_opening_flow(const Structure& structure, double zu, double zd);

// The bottom and top of the open part of such an orifice.
struct OpenPart {
    double low, high;
};
OpenPart open_part(const Structure& structure);

} // namespace orva
