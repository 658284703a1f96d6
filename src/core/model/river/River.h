#pragma once

#include "core/model/network/Graph.h"
#include "core/model/river/RiverNode.h"
#include "core/model/river/RiverReach.h"
#include "core/sql/SQLSubModel.h"

#include <memory>
#include <vector>

class SedimentLayerList;
class SolverParametersDict;
class SolverParametersList;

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

    const std::shared_ptr<SedimentLayerList>& sediment_layers() const { return _sediment_layers; }
    const std::shared_ptr<SolverParametersDict>& parameters() const { return _parameters; }
    // The solver type's parameters, created with its defaults on first use.
    std::shared_ptr<SolverParametersList> get_params(const QString& solver) const;

    // Some sediment layer set exists and some cross-section of any reach,
    // enabled or not, has one.
    bool has_sediment() const;

    void init_default();
    void init_default_network();

    // The only enabled reach when there is exactly one, otherwise the reach
    // the network editor chose (maybe none). Choosing marks nothing.
    bool has_current_reach() const;
    RiverReachPtr current_reach() const;
    void set_current_reach(RiverReachPtr reach) { _current_reach = std::move(reach); }

private:
    static void load_nodes(River& river, const SqlExec& execute, SqlData& data);
    static bool save_nodes(River& river, const SqlExec& execute, SqlData& data);
    static void load_reaches(River& river, const SqlExec& execute, SqlData& data);
    static bool save_reaches(River& river, const SqlExec& execute, SqlData& data);

    std::shared_ptr<SedimentLayerList> _sediment_layers;
    std::shared_ptr<SolverParametersDict> _parameters;
    RiverReachPtr _current_reach;
};
