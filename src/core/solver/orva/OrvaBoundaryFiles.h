#pragma once

#include "core/model/boundary_condition/BoundaryCondition.h"

#include <QByteArray>
#include <vector>

class River;

// The node conditions (AVA, HYD, LIM, QSO) and the lateral contributions
// (LAT), without their first comment line.
namespace orva_files {

using Conditions = std::vector<BoundaryConditionPtr>;

// The exported conditions, by file, of the nodes that an enabled reach ends at.
struct BoundaryFiles {
    Conditions ava, hyd, lim, qso;
};
BoundaryFiles boundary_files(const River& river);

// HYD and LIM carry their times in minutes.
QByteArray conditions_body(const Conditions& conditions, bool minutes);
QByteArray qso_body(const Conditions& conditions);
QByteArray lat_body(const River& river);

}
