#pragma once

#include "core/model/network/Graph.h"
#include "core/model/river/RiverNode.h"
#include "core/model/river/RiverReach.h"
#include "core/sql/SQLSubModel.h"

#include <memory>
#include <vector>

class BoundaryConditionList;
class LateralContributionList;
class InitialConditionsDict;
class StricklersList;
class Stricklers;
class SedimentLayerList;
class SolverParametersDict;
class SolverParametersList;
class ReservoirList;
class HydraulicStructureList;
class AddFileList;
class REPLineList;

// The river network and every kind of hydraulic data of the study.
class River : public GraphOf<RiverNode, RiverReach>, public SQLSubModel {
public:
    explicit River(SavedStatusPtr status);

    // The members, in the order of table creation, migration and save.
    static const std::vector<SubClass<River>>& _sub_classes();

    static bool _db_create(const SqlExec& execute);
    static bool _db_update(const SqlExec& execute, const QString& version);
    // `data.status` is the study's status; referenced data (Strickler
    // coefficients, sediment layers) loads first, then the network, then the
    // rest. A reach whose node has no row is an error (std::runtime_error).
    static std::shared_ptr<River> _db_load(const SqlExec& execute, SqlData& data);
    bool _db_save(const SqlExec& execute, SqlData& data) override;

    const std::shared_ptr<BoundaryConditionList>& boundary_condition() const { return _boundary_condition; }
    const std::shared_ptr<LateralContributionList>& lateral_contribution() const { return _lateral_contribution; }
    const std::shared_ptr<InitialConditionsDict>& initial_conditions() const { return _initial_conditions; }
    const std::shared_ptr<StricklersList>& stricklers() const { return _stricklers; }
    const std::shared_ptr<SedimentLayerList>& sediment_layers() const { return _sediment_layers; }
    const std::shared_ptr<SolverParametersDict>& parameters() const { return _parameters; }
    // The solver type's parameters, created with its defaults on first use.
    std::shared_ptr<SolverParametersList> get_params(const QString& solver) const;
    const std::shared_ptr<ReservoirList>& reservoir() const { return _reservoir; }
    const std::shared_ptr<HydraulicStructureList>& hydraulic_structures() const { return _hydraulic_structures; }
    const std::shared_ptr<AddFileList>& additional_files() const { return _additional_files; }
    const std::shared_ptr<REPLineList>& rep_lines() const { return _rep_lines; }

    // The first Strickler entry whose displayed name or text form is `text`.
    std::shared_ptr<Stricklers> strickler(const QString& text) const;

    // Some sediment layer set exists and some cross-section of any reach,
    // enabled or not, has one.
    bool has_sediment() const;

    void init_default();
    void init_default_network();
    // The stamp file every new study starts with.
    void init_default_additional_files();

    // The only enabled reach when there is exactly one, otherwise the reach
    // the network editor chose (maybe none). Choosing marks nothing.
    bool has_current_reach() const;
    RiverReachPtr current_reach() const;
    void set_current_reach(RiverReachPtr reach) { _current_reach = std::move(reach); }
    // The reach the network editor chose, whatever the enabled reaches.
    const RiverReachPtr& chosen_reach() const { return _current_reach; }

private:
    static void load_nodes(River& river, const SqlExec& execute, SqlData& data);
    static bool save_nodes(River& river, const SqlExec& execute, SqlData& data);
    static void load_reaches(River& river, const SqlExec& execute, SqlData& data);
    static bool save_reaches(River& river, const SqlExec& execute, SqlData& data);

    std::shared_ptr<BoundaryConditionList> _boundary_condition;
    std::shared_ptr<LateralContributionList> _lateral_contribution;
    std::shared_ptr<InitialConditionsDict> _initial_conditions;
    std::shared_ptr<StricklersList> _stricklers;
    std::shared_ptr<SolverParametersDict> _parameters;
    std::shared_ptr<SedimentLayerList> _sediment_layers;
    std::shared_ptr<ReservoirList> _reservoir;
    std::shared_ptr<HydraulicStructureList> _hydraulic_structures;
    std::shared_ptr<AddFileList> _additional_files;
    std::shared_ptr<REPLineList> _rep_lines;
    RiverReachPtr _current_reach;
};
