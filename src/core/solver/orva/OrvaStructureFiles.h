#pragma once

#include <QByteArray>

class River;
class ReservoirList;

// The hydraulic structures (SIN, VAR) and the reservoirs (CAS), without
// their first comment line.
namespace orva_files {

QByteArray sin_body(const River& river);
QByteArray var_body(const River& river);
// Sorts each written reservoir's rows in the study itself, as the solver
// needs them in ascending elevation.
QByteArray cas_body(const ReservoirList& reservoirs);

}
