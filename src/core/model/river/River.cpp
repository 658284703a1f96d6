/*
 * Ties the network graph to the lists of study data that belong to it and stores them together.
 * One table of sub-classes drives creating, updating, loading and saving, so a new kind of data
 * needs an entry there to take part in all four. SqlData travels through loading and saving and
 * carries pointers to the river's own nodes and edges, which other parts use to turn ids into
 * objects. The rest sets up a default network and stamp file and answers questions about sediment
 * and the current reach.
 */
#include "core/model/river/River.h"

#include "core/model/additional_file/AddFileList.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/lateral_contribution/LateralContributionList.h"
#include "core/model/rep_line/REPLineList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/model/sediment_layer/SedimentLayerList.h"
#include "core/model/solver_parameters/SolverParametersDict.h"
#include "core/model/stricklers/StricklersList.h"

#include <QStringList>
#include <algorithm>

namespace {

// Ids as one bound JSON array, so a river of any size deletes its stale
// rows with one statement of a fixed text.
template <class Seq> QString ids_json(const Seq& seq)
{
    QStringList ids;
    for (const auto& element : seq)
        ids << QString::number(element->id());
    // Ids 3 and 8 give "[3,8]", which json_each turns back into one row per id.
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// First the rows of objects removed from the river since the file was
// written (an error there is logged and the save goes on), then every object.
template <class Seq> bool save_network(const SqlExec& execute, const QString& table, const Seq& seq, SqlData& data)
{
    // SQL cannot bind a table name as a parameter, so it is joined into the text; the callers here
    // pass fixed literals. Only the ids are bound.
    if (!seq.empty())
        execute(QStringLiteral("DELETE FROM ") + table
                + QStringLiteral(" WHERE id NOT IN (SELECT value FROM json_each(?))"),
            { ids_json(seq) });
    return SQLSubModel::_save_objects(execute, seq, data);
}

}

// The graph and all the member lists receive the same status, so a change made through any of them
// can mark one common object as modified.
River::River(SavedStatusPtr status)
    : GraphOf(status)
    , _boundary_condition(std::make_shared<BoundaryConditionList>(status))
    , _lateral_contribution(std::make_shared<LateralContributionList>(status))
    , _initial_conditions(std::make_shared<InitialConditionsDict>(status))
    , _stricklers(std::make_shared<StricklersList>(status))
    , _parameters(std::make_shared<SolverParametersDict>(status))
    , _sediment_layers(std::make_shared<SedimentLayerList>(status))
    , _reservoir(std::make_shared<ReservoirList>(status))
    , _hydraulic_structures(std::make_shared<HydraulicStructureList>(status))
    , _additional_files(std::make_shared<AddFileList>(status))
    , _rep_lines(std::make_shared<REPLineList>(status))
{
}

const std::vector<SubClass<River>>& River::_sub_classes()
{
    // Nodes and reaches carry the Network phase because other parts refer to them: ReservoirList,
    // for one, resolves node ids through data.nodes, which load_nodes sets. Keep that dependency
    // in mind when giving a new entry its phase.
    static const std::vector<SubClass<River>> classes = {
        { schema_of<RiverNode>(), &River::load_nodes, &River::save_nodes, LoadPhase::Network },
        { schema_of<RiverReach>(), &River::load_reaches, &River::save_reaches, LoadPhase::Network },
        member_of<River, BoundaryConditionList, &River::_boundary_condition>(),
        member_of<River, LateralContributionList, &River::_lateral_contribution>(),
        member_of<River, InitialConditionsDict, &River::_initial_conditions>(),
        member_of<River, StricklersList, &River::_stricklers>(LoadPhase::Referenced),
        member_of<River, SolverParametersDict, &River::_parameters>(),
        member_of<River, SedimentLayerList, &River::_sediment_layers>(LoadPhase::Referenced),
        member_of<River, ReservoirList, &River::_reservoir>(),
        member_of<River, HydraulicStructureList, &River::_hydraulic_structures>(),
        member_of<River, AddFileList, &River::_additional_files>(),
        member_of<River, REPLineList, &River::_rep_lines>(),
    };
    return classes;
}

bool River::_db_create(const SqlExec& execute) { return _create_submodel(execute, schemas(_sub_classes())); }

bool River::_db_update(const SqlExec& execute, const QString& version)
{
    return _update_submodel(execute, version, schemas(_sub_classes()));
}

std::shared_ptr<River> River::_db_load(const SqlExec& execute, SqlData& data)
{
    // The river has to exist before its parts are loaded, since the loaders write into its members
    // and leave pointers to them in data.
    auto river = std::make_shared<River>(data.status);
    _load_submodel(*river, execute, data, _sub_classes());
    return river;
}

bool River::_db_save(const SqlExec& execute, SqlData& data)
{
    // Set before any part is saved, so that each saver finds this river's lists in data. These are
    // plain pointers into the river and last only as long as it does.
    data.nodes = &_nodes;
    data.edges = &_edges;
    data.stricklers = _stricklers.get();
    data.sediment_layers_list = _sediment_layers.get();
    return _save_submodel(*this, execute, data, _sub_classes());
}

void River::load_nodes(River& river, const SqlExec& execute, SqlData& data)
{
    river._nodes = RiverNode::_db_load(execute, data);
    // This points at the river's own vector, not at the one returned by the loader, so it stays
    // usable after this call while the river lives.
    data.nodes = &river._nodes;
}

bool River::save_nodes(River& river, const SqlExec& execute, SqlData& data)
{
    return save_network(execute, QStringLiteral("river_node"), river._nodes, data);
}

void River::load_reaches(River& river, const SqlExec& execute, SqlData& data)
{
    river._edges = RiverReach::_db_load(execute, data);
    data.edges = &river._edges;
}

bool River::save_reaches(River& river, const SqlExec& execute, SqlData& data)
{
    return save_network(execute, QStringLiteral("river_reach"), river._edges, data);
}

void River::init_default()
{
    init_default_network();
    init_default_additional_files();
}

void River::init_default_additional_files()
{
    // @version and @date are stored as written; nothing is filled in at this point.
    const QString text = QStringLiteral("This repository has been generated by Tavelo2 version \"@version\" !\n"
                                        "\n"
                                        "All hand made file modification could be erased by the next solver\n"
                                        "execution...\n"
                                        "\n"
                                        "Last export at: @date.");
    _additional_files->insert(0,
        std::make_shared<AddFile>(
            std::nullopt, QStringLiteral("Tavelo2 stamp file"), QStringLiteral("Tavelo2.txt"), text, true, _status));
}

std::shared_ptr<Stricklers> River::strickler(const QString& text) const { return _stricklers->find(text); }

void River::init_default_network()
{
    // NodePtr is the graph's own alias here, not the global one for plain nodes, since names from
    // the base class are found first.
    const NodePtr upstream = add_node(880.0, 950.0);
    const NodePtr downstream = add_node(1120.0, 1020.0);
    // The first node becomes node1, so the reach runs from (880, 950) to (1120, 1020). Both nodes
    // are new, so add_edge finds no twin and does not refuse it.
    add_edge(upstream, downstream);
}

std::shared_ptr<SolverParametersList> River::get_params(const QString& solver) const
{
    return _parameters->get_params(solver);
}

bool River::has_sediment() const
{
    // Without any sediment layer in the list the answer is no, and the walk over all profiles is
    // spared.
    if (_sediment_layers->len() == 0)
        return false;
    // This walks every reach, enabled or not, and stops at the first profile that has a sediment
    // layer.
    return std::any_of(edges().begin(), edges().end(), [](const RiverReachPtr& reach) {
        const auto& profiles = reach->reach()->profiles();
        return std::any_of(
            profiles.begin(), profiles.end(), [](const ProfileXYZPtr& profile) { return profile->sl() != nullptr; });
    });
}

bool River::has_current_reach() const { return current_reach() != nullptr; }

// A single enabled reach wins over the stored choice: with one of three enabled, that one is
// returned whatever _current_reach holds. With none or several enabled the stored reach is
// returned as it is, so it may be null or a reach that is not enabled.
RiverReachPtr River::current_reach() const
{
    const auto enabled = enable_edges();
    if (enabled.size() == 1)
        return enabled.front();
    return _current_reach;
}
