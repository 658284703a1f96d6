#pragma once

#include "core/model/river/RiverReach.h"
#include "core/solver/SolverMessages.h"

#include <QByteArray>
#include <vector>

class InitialConditionsDict;

// The files written reach by reach, without their first comment line. The
// reaches are the enabled ones in network order: the solver's reach number
// is the position in that list, from 1.
namespace orva_files {

using Reaches = std::vector<RiverReachPtr>;

// The cross-sections numbered from 1 with their sediment columns;
// `has_sediment` tells whether one of them has a sediment layer.
QByteArray st_body(const Reach& reach, bool& has_sediment);
QString st_path(const RiverReach& reach);
// The cross-sections as st_body numbers them and the lines of the written
// file (after its comment line) that describe each one.
std::vector<SolverMessages::Section> st_sections(const Reach& reach);
QByteArray net_body(const Reaches& reaches);
QByteArray rug_body(const Reaches& reaches);
// Empty rows when no reach has an initial condition.
QByteArray ini_header();
QByteArray ini_rows(const Reaches& reaches, InitialConditionsDict& conditions);
QByteArray dev_body(const Reaches& reaches);

}
