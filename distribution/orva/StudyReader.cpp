/*
 * Turns the input files listed in a REP file into one Model for the solver, steady or unsteady,
 * and logs what was read, assumed or ignored. Reading runs in one fixed order over a shared Model:
 * parameters, network geometry, friction, boundaries, laterals, reservoirs, structures, times and
 * the initial state, each step relying on what earlier ones stored. Reaches do not own their
 * series, reservoirs and structures but point into containers of the same Model, so those elements
 * must keep their addresses once linked. Input that cannot be used stops the study with an error,
 * while input that can be replaced by a default or left out gives a warning.
 */
#include "StudyReader.h"

#include "BoundaryFiles.h"
#include "CheckedFiles.h"
#include "Flow.h"
#include "InputError.h"
#include "ParFile.h"
#include "StFile.h"
#include "StructureFile.h"
#include "TextFile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

namespace orva {

namespace {

// Friction of sections that no zone covers: the application's default pair.
constexpr double default_minor = 35.0;
constexpr double default_medium = 15.0;
// The RUG file gives KPs to the millimetre and the ST file to the micrometre:
// a zone drawn to a section's KP still covers it once rounded.
constexpr double rug_kp_margin = 5e-4;
// The INI file gives KPs to the centimetre.
constexpr double ini_kp_margin = 0.01;
// Initial levels closer than this at a node are one level.
constexpr double level_gap = 1e-3;
// Counted from the highest bed of the whole network, not of the reach concerned, so a level that
// is right in an upper reach is never refused because of a low one.
constexpr double highest_above_bed = 1000; // metres
// The message in bound_discharge spells this figure out, so the two must change together.
constexpr double largest_discharge = 1e8; // m3/s
// Beyond this the output would not be of use and the run would not end soon;
// the same bound holds for the TRA file's time lines.
constexpr double max_output_times = 10'000'000;

// Sections whose bed fixes the slope for the normal depth at an outlet.
constexpr std::size_t outlet_sections = 10;

// Least-squares fall of the lowest bed points per metre, from section `from` on.
double bed_slope(const ReachModel& reach, std::size_t from)
{
    // Distances from section `from`, so position[i] belongs to sections[from + i]. `from` must be
    // a valid section, as its bed is read even when no section follows it.
    std::vector<double> position { 0.0 };
    for (std::size_t i = from; i + 1 < reach.sections.size(); ++i)
        position.push_back(position.back() + reach.distance[i]);
    // With sections 100 m apart and beds at 10.0, 9.9 and 9.8 m, the means are 100 and 9.9, the
    // covariance sum -20 and the variance sum 20000, which gives a slope of 0.001. The minus sign
    // makes a bed falling downstream positive.
    const double count = static_cast<double>(position.size());
    double mean_x = 0, mean_z = 0;
    for (std::size_t i = 0; i < position.size(); ++i) {
        mean_x += position[i] / count;
        mean_z += reach.sections[from + i].bottom() / count;
    }
    double covariance = 0, variance = 0;
    for (std::size_t i = 0; i < position.size(); ++i) {
        covariance += (position[i] - mean_x) * (reach.sections[from + i].bottom() - mean_z);
        variance += (position[i] - mean_x) * (position[i] - mean_x);
    }
    // A single section, or sections all at one position, has no variance: 0 then stands for no
    // slope and avoids the division by zero.
    return variance > 0 ? -covariance / variance : 0.0;
}

// Holds the state that the reading steps share. It keeps references to the REP file and the log,
// which must outlive it, and read() moves the model out, so a Reader serves for one study.
class Reader {
public:
    Reader(const RepFile& rep, const std::string& directory, Log& log, bool unsteady)
        : _rep(rep)
        , _directory(directory)
        , _log(log)
        , _unsteady(unsteady)
    {
    }

    Model read();

private:
    std::string path(const std::string& relative) const
    {
        // An absolute path in the REP file replaces the directory, as the path operator / defines
        // it; a relative one is taken from the directory.
        return (std::filesystem::path(_directory) / relative).string();
    }
    // Null when the REP file lists no file of this kind; callers test it before they use the name.
    const std::string* input(const char* kind) const { return _rep.input(kind); }

    // Reads the node tables of one file and hands each to `use` with the
    // reach that `nodes` pairs with its node; the others are reported.
    template <typename Use>
    void read_tables(const char* kind, FirstColumn first, const std::map<std::string, std::size_t>& nodes,
        const std::string& what, const std::string& plural, const std::string& refusal, Use use)
    {
        const std::string* name = input(kind);
        if (!name)
            return;
        auto tables = read_node_tables(path(*name), *name, first);
        // Tables are passed as mutable so that `use` can move their series into the model. The
        // count logged afterwards includes the tables whose node was not found.
        for (auto& table : tables) {
            const auto it = nodes.find(table.node);
            if (it == nodes.end())
                _log.warning("boundary", what + " at node " + table.node + " ignored: " + refusal);
            else
                use(table, _model.reaches[it->second], *name);
        }
        _log.line(std::string("Read ") + kind + " " + *name + ": " + std::to_string(tables.size()) + " " + plural);
    }

    // Values no river holds, refused with their file and line: a level more
    // than a kilometre above the highest bed, a discharge beyond 1e8 m3/s.
    double highest_level() const;
    void bound_level(double level, const std::string& file, int line, const std::string& what) const;
    void bound_discharge(double discharge, const std::string& file, int line, const std::string& what) const;
    void bound_series(const Series& series, const std::string& file, int line, const std::string& what, bool levels) const;

    void read_network();
    void read_friction();
    void read_boundaries();
    void read_laterals();
    void read_reservoirs();
    void read_structures();
    void read_checked();
    void read_initial_state(const std::string& name);
    void join_initial_levels();
    void read_scheme(double init, double final);
    void read_parameters();
    void read_times();
    // Refuses a time step that gives a grid of more times than can be of use.
    void bound_grid(const char* name, double step, double init, double final, const char* what) const;
    // Refuses a step too short to move a time between init and final.
    void bound_resolution(const char* name, double step, double init, double final) const;
    void report_not_modelled();

    const RepFile& _rep;
    std::string _directory;
    Log& _log;
    bool _unsteady;
    Model _model;
    std::vector<NetReach> _net;
    // Indexed like _net and _model.reaches: entry r holds the surveyed sections of reach r. The
    // tables in the model are built from it, and the laterals take their KPs from it again.
    std::vector<std::vector<CrossSection>> _geometry;
    std::vector<FrictionZone> _zones;
    std::string _rug_name;
    ParFile _par;
    // Starts at minus infinity so that the first series sets it whatever its times. It means
    // something only once _has_series is true.
    double _last_series_time = -HUGE_VAL;
    bool _has_series = false;
};

void Reader::read_network()
{
    const std::string* net = input("NET");
    if (!net)
        throw InputError("the REP file lists no NET file");
    _net = read_net_file(path(*net), *net);
    _model.network = Network(_net, *net);
    _log.line("Read NET " + *net + ": " + std::to_string(_net.size()) + " reaches");
    bool sediment = false;
    // Geometry is appended in the order of _net, which keeps the two vectors aligned for the index
    // r used in the later steps.
    for (const auto& reach : _net) {
        _geometry.push_back(read_st_file(path(reach.st_path), reach.st_path));
        for (const auto& section : _geometry.back())
            sediment = sediment || section.has_sediment();
        _log.line("Read ST " + reach.st_path + ": reach " + reach.name + ", " + std::to_string(_geometry.back().size())
            + " cross-sections");
    }
    // One section with sediment is enough to store layers for every section of the network.
    // _model.sediment is therefore either empty or holds one entry per section, in the same order
    // as the network-wide section numbers.
    if (sediment)
        for (const auto& sections : _geometry)
            for (const auto& section : sections) {
                std::vector<std::vector<SedimentLayer>> points;
                // A point without layers of its own takes those of its section; both may be empty,
                // and the point still gets its entry so that the counts match.
                for (const auto& point : section.points)
                    points.push_back(point.layers.empty() ? section.layers : point.layers);
                _model.sediment.push_back(std::move(points));
            }
}

// Besides the friction, this builds the reaches of the model: each section becomes a table with
// its two Strickler values, so the steps that use _model.reaches must come after it.
void Reader::read_friction()
{
    if (const std::string* rug = input("RUG")) {
        _zones = read_rug_file(path(*rug), *rug);
        _rug_name = *rug;
        // Zones count reaches from 1 while _net counts from 0, so zone reach 3 is _net[2]. The
        // cast turns a negative number into a huge one, which is refused as well.
        for (const auto& zone : _zones)
            if (static_cast<std::size_t>(zone.reach) > _net.size())
                throw InputError(*rug, zone.line, "no reach with this number in the network");
        _log.line("Read RUG " + *rug + ": " + std::to_string(_zones.size()) + " friction zones");
    }
    for (std::size_t r = 0; r < _net.size(); ++r) {
        ReachModel reach;
        reach.name = _net[r].name;
        // The number of sections in the reaches before this one. Section i of the reach has the
        // network-wide number first + i, which the initial state uses as its index.
        reach.first = _model.section_count;
        for (const auto& section : _geometry[r]) {
            // Tested before the section table is built from it; the negated form also refuses a
            // width that is not a number.
            if (!(section.width() > 0))
                throw InputError(_net[r].st_path, section.line,
                    "the cross-section has no width: its points share one plan position");
            const FrictionZone* zone = nullptr;
            // The first zone in file order wins. With zones from 0 to 1000 and from 1000 to 2000,
            // a section at KP 1000 takes the first. The minimum and maximum let a zone be written
            // with its KPs in either direction.
            for (const auto& candidate : _zones)
                if (static_cast<std::size_t>(candidate.reach) == r + 1
                    && section.kp >= std::min(candidate.kp_begin, candidate.kp_end) - rug_kp_margin
                    && section.kp <= std::max(candidate.kp_begin, candidate.kp_end) + rug_kp_margin) {
                    zone = &candidate;
                    break;
                }
            if (!zone) {
                _log.warning("friction",
                    "no friction zone covers reach " + reach.name + " at KP " + fixed(section.kp) + ": Strickler "
                        + fixed(default_minor, 1) + " / " + fixed(default_medium, 1) + " assumed");
            }
            reach.sections.emplace_back(
                section, zone ? zone->minor : default_minor, zone ? zone->medium : default_medium);
        }
        // One distance fewer than sections: distance[i] lies between sections i and i + 1, and the
        // absolute value makes it independent of the direction of the KPs.
        for (std::size_t i = 0; i + 1 < _geometry[r].size(); ++i)
            reach.distance.push_back(std::fabs(_geometry[r][i + 1].kp - _geometry[r][i].kp));
        _model.section_count += reach.sections.size();
        _model.reaches.push_back(std::move(reach));
    }
}

// Needs the section tables, so it can only serve after read_friction. Without sections it would
// return minus infinity and every finite level would be refused.
double Reader::highest_level() const
{
    double bed = -HUGE_VAL;
    for (const ReachModel& reach : _model.reaches)
        for (const SectionTable& section : reach.sections)
            bed = std::max(bed, section.bottom());
    return bed + highest_above_bed;
}

void Reader::bound_level(double level, const std::string& file, int line, const std::string& what) const
{
    // Only the upper side is bounded. A level below the bed passes here, and read_initial_state
    // turns it into a dry section.
    if (level > highest_level())
        throw InputError(file, line,
            what + ": the level " + fixed(level) + " m is more than " + fixed(highest_above_bed, 0)
                + " m above the highest bed of the network (" + fixed(highest_level() - highest_above_bed) + " m)");
}

void Reader::bound_discharge(double discharge, const std::string& file, int line, const std::string& what) const
{
    if (std::fabs(discharge) > largest_discharge) {
        // The %g format keeps the message short: a value of 1e300 would take 301 digits in fixed
        // notation.
        char text[64];
        std::snprintf(text, sizeof text, "%g", discharge);
        throw InputError(file, line, what + ": the discharge " + text + " m3/s is beyond the 1e8 m3/s a river carries");
    }
}

void Reader::bound_series(const Series& series, const std::string& file, int line, const std::string& what, bool levels) const
{
    // The rows carry no line number of their own, so the error names the line given for the whole
    // table.
    for (const auto& [x, value] : series.rows())
        levels ? bound_level(value, file, line, what) : bound_discharge(value, file, line, what);
}

void Reader::read_boundaries()
{
    std::map<std::string, std::size_t> leaving; // node -> reach starting there
    std::map<std::string, std::size_t> outlet; // node -> reach ending there at an outlet
    for (std::size_t r = 0; r < _net.size(); ++r) {
        // Where several reaches start at one node the last of them in the network stays in the
        // map, so a hydrograph at that node enters one reach only and is not counted twice.
        leaving[_net[r].upstream] = r;
        if (_model.network.outlet(r))
            outlet[_net[r].downstream] = r;
    }
    // Stores a series in the model and returns its address for a reach to keep. The last time is
    // noted on the way, since read_times cuts the computation there. Rating curves do not pass
    // through here: their first column is a level, not a time.
    const auto keep = [&](Series series) {
        _has_series = true;
        _last_series_time = std::max(_last_series_time, series.last_x());
        _model.series.push_back(std::move(series));
        return &_model.series.back();
    };
    const std::string outlet_only = "only an outlet takes a downstream level";
    read_tables("HYD", FirstColumn::minutes, leaving, "hydrograph", "hydrographs", "no reach starts at this node",
        [&](NodeTable& table, ReachModel& reach, const std::string& file) {
            bound_series(table.series, file, table.line, "the hydrograph at node " + table.node, false);
            reach.inflows.push_back(keep(std::move(table.series)));
        });
    // Level series come before the rating curves because the AVA step looks at outlet.level to
    // decide whether its curve is still needed.
    read_tables("LIM", FirstColumn::minutes, outlet, "level series", "level series", outlet_only,
        [&](NodeTable& table, ReachModel& reach, const std::string& file) {
            bound_series(table.series, file, table.line, "the level series at node " + table.node, true);
            reach.outlet.level = keep(std::move(table.series));
        });
    read_tables("AVA", FirstColumn::level, outlet, "rating curve", "rating curves", outlet_only,
        [&](NodeTable& table, ReachModel& reach, const std::string& file) {
            auto rows = table.series.rows();
            for (const auto& [z, q] : rows) {
                bound_level(z, file, table.line, "the rating curve at node " + table.node);
                bound_discharge(q, file, table.line, "the rating curve at node " + table.node);
            }
            // Pairs sort by level first and by discharge second, so rows given in falling order
            // are accepted and rows at one level stand by rising discharge.
            std::sort(rows.begin(), rows.end());
            std::vector<std::pair<double, double>> rating;
            for (const auto& [z, q] : rows) {
                // rating.back().first is the discharge of the row just below in level. Equal
                // discharges are accepted, only a fall is refused.
                if (!rating.empty() && q < rating.back().first)
                    throw InputError(file, table.line,
                        "the discharge of the rating curve at node " + table.node
                            + " must not fall as the level rises");
                // The pair is turned round to give the level for a discharge: rows (101, 50) and
                // (100, 20) as level and discharge become (20, 100) and (50, 101).
                rating.emplace_back(q, z);
            }
            if (reach.outlet.level)
                _log.warning(
                    "boundary", "rating curve at node " + table.node + " ignored: a level series is given there");
            else
                reach.outlet.rating = std::move(rating);
        });
    // Runs once all three boundary files are read, since only then is it known which reaches are
    // left without an inflow or an outlet condition.
    for (std::size_t r = 0; r < _net.size(); ++r) {
        ReachModel& reach = _model.reaches[r];
        if (_model.network.upstream(r).empty() && reach.inflows.empty())
            _log.warning("boundary",
                "no hydrograph at upstream node " + _net[r].upstream + ": no discharge enters reach " + reach.name);
        if (!_model.network.outlet(r) || reach.outlet.level || !reach.outlet.rating.empty())
            continue;
        // Normal depth on the fitted bed slope of the last cross-sections (one
        // surveyed bed is too uneven a guide), else on the reach's mean slope.
        const auto& sections = reach.sections;
        const std::size_t n = sections.size();
        // With 25 sections the fit starts at section 15 and covers the last ten; with ten or fewer
        // it already covers the whole reach.
        double slope = bed_slope(reach, n > outlet_sections ? n - outlet_sections : 0);
        if (slope <= 0)
            slope = bed_slope(reach, 0);
        // A flat or rising bed is stored as 0, the value that goes with the critical depth
        // announced in the warning below.
        reach.outlet.slope = std::max(slope, 0.0);
        if (slope > 0)
            _log.line("Outlet of reach " + reach.name + ": normal depth on the bed slope " + fixed(slope, 6));
        else
            _log.warning("boundary",
                "outlet of reach " + reach.name
                    + " has no downstream level and no falling bed: critical depth is used");
    }
}

void Reader::read_laterals()
{
    const std::string* lat = input("LAT");
    if (!lat)
        return;
    auto inflows = read_lat_file(path(*lat), *lat);
    for (auto& inflow : inflows) {
        if (static_cast<std::size_t>(inflow.reach) > _net.size())
            throw InputError(*lat, inflow.line, "no reach with this number in the network");
        bound_series(inflow.series, *lat, inflow.line, "the lateral inflow of reach " + _net[inflow.reach - 1].name, false);
        ReachModel& reach = _model.reaches[inflow.reach - 1];
        const auto& geometry = _geometry[inflow.reach - 1];
        // Positions counted downstream from the first section, whichever way the KPs run.
        const double origin = geometry.front().kp;
        // Makes u, a and b grow downstream. On a reach from KP 5000 to 4000 the direction is -1,
        // and an inflow from KP 4800 to 4400 spans 200 to 600.
        const double direction = geometry.back().kp < origin ? -1.0 : 1.0;
        const double a = (inflow.kp_begin - origin) * direction;
        const double b = (inflow.kp_end - origin) * direction;
        const double low = std::min(a, b);
        const double high = std::max(a, b);
        LateralShare share;
        // fraction is the share of the inflow that has entered by this section, so the interval
        // between two sections receives the difference of their values. In a span from 200 to 600,
        // a section at 400 has (400 - 200) / 400 = 0.5.
        for (const auto& section : geometry) {
            const double u = (section.kp - origin) * direction;
            double fraction;
            // A span of no length is a point inflow, for which the division would fail. The share
            // then jumps from 0 to 1 at the first section at or beyond the point, so all of it
            // enters in the interval just above that section.
            if (high - low > 1e-9)
                fraction = std::clamp((std::min(u, high) - low) / (high - low), 0.0, 1.0);
            else
                fraction = u >= low - 1e-9 ? 1.0 : 0.0;
            share.fraction.push_back(fraction);
        }
        // The first test finds a span that ends beyond the last section, the second one that
        // begins above the first. A span from -100 to 300 has the share 0.25 at the first section
        // and 1 at the last, so 75 % enters between the sections.
        if (share.fraction.back() < 1.0 - 1e-9 || (high - low > 1e-9 && low < -1e-9))
            _log.warning("lateral",
                "lateral inflow on reach " + reach.name + " from KP " + fixed(inflow.kp_begin) + " to "
                    + fixed(inflow.kp_end) + " lies partly outside the reach: only "
                    + fixed(100.0 * (share.fraction.back() - share.fraction.front()), 1)
                    + " % of it enters between its sections");
        _has_series = true;
        // The last time must be taken before the series is moved into the model on the next line.
        _last_series_time = std::max(_last_series_time, inflow.series.last_x());
        _model.series.push_back(std::move(inflow.series));
        share.series = &_model.series.back();
        reach.laterals.push_back(std::move(share));
    }
    _log.line("Read LAT " + *lat + ": " + std::to_string(inflows.size()) + " lateral inflows");
}

void Reader::read_reservoirs()
{
    // A steady computation stores nothing, so the file is left to report_not_modelled, which only
    // counts its records.
    const std::string* cas = input("CAS");
    if (!cas || !_unsteady)
        return;
    std::map<std::string, std::size_t> leaving, outlet;
    for (std::size_t r = 0; r < _net.size(); ++r) {
        leaving[_net[r].upstream] = r;
        if (_model.network.outlet(r))
            outlet.emplace(_net[r].downstream, r);
    }
    auto tables = read_node_tables(path(*cas), *cas, FirstColumn::level);
    for (auto& table : tables) {
        Reservoir reservoir { table.node, table.series.rows() };
        // Sorted by level, whatever the order of the rows in the file.
        std::sort(reservoir.area.begin(), reservoir.area.end());
        for (auto& [z, area] : reservoir.area) {
            if (!(area >= 0))
                throw InputError(*cas, table.line, "the area of reservoir " + table.node + " must not be negative");
            // Converted to square metres: 2.5 in the file becomes 25,000.
            area *= 1e4; // hectares
        }
        ReachModel* below = nullptr;
        // Address of the pointer in the reach that is to receive the reservoir; it stays null when
        // the node is neither the start of a reach nor an outlet.
        const Reservoir** storage = nullptr;
        // The start of a reach is tried first, so a reservoir at a junction is attached to a reach
        // that leaves it and not to those that arrive there.
        if (const auto it = leaving.find(table.node); it != leaving.end()) {
            below = &_model.reaches[it->second];
            storage = &below->upstream_storage;
        } else if (const auto end = outlet.find(table.node); end != outlet.end()) {
            below = &_model.reaches[end->second];
            storage = &below->outlet_storage;
            // Relies on read_boundaries having run. The reservoir is still linked below; the
            // warning tells the user that its area has no effect on the level.
            if (below->outlet.level)
                _log.warning("reservoir",
                    "reservoir " + table.node + " holds no storage: the level series at its node fixes its level");
        }
        if (!storage) {
            _log.warning("reservoir", "reservoir at node " + table.node + " ignored: no reach meets there");
            continue;
        }
        // The reservoir is stored first and its address taken from the container, as the local one
        // ends with this turn of the loop. Adding later reservoirs must not move the earlier ones.
        _model.reservoirs.push_back(std::move(reservoir));
        *storage = &_model.reservoirs.back();
    }
    _log.line("Read CAS " + *cas + ": " + std::to_string(tables.size()) + " reservoirs, storage at their nodes");
}

void Reader::read_structures()
{
    const std::string* sin = input("SIN");
    if (sin) {
        StructureRecords records = read_sin_file(path(*sin), *sin, _model.reaches);
        // The records reach their final place before their addresses are taken below. From then on
        // no structure may be added to or removed from this container.
        _model.structures = std::move(records.structures);
        for (const std::string& warning : records.warnings)
            _log.warning("structure", warning);
        for (const Structure& s : _model.structures) {
            ReachModel& reach = _model.reaches[s.reach];
            // One list per interval, so a reach of five sections gets four. Repeating the call for
            // the next structure of the same reach changes nothing, and a reach without structures
            // keeps an empty vector.
            reach.structures.resize(reach.sections.size() - 1);
            reach.structures[s.box].push_back(&s);
        }
        _log.line("Read SIN " + *sin + ": " + std::to_string(_model.structures.size()) + " structure records");
    }
    if (const std::string* var = input("VAR")) {
        // Works on the records already in the model, and comes before the listing below, which
        // prints the check valves.
        const CheckValves valves = read_var_file(path(*var), *var, _model.structures);
        for (const auto& unplaced : valves.unplaced)
            _log.warning("structure",
                "file '" + *var + "', " + unplaced + ": no structure record of this name, the check valve is ignored");
        _log.line("Read VAR " + *var + ": " + std::to_string(valves.lines) + " check valves");
    }
    // Letters already described, so that the text of a law appears once however many structures
    // use it.
    std::string letters;
    for (const Structure& s : _model.structures) {
        if (letters.find(s.letter) == std::string::npos) {
            letters += s.letter;
            _log.line("Structure law: " + law_text(s.letter));
        }
        const ReachModel& reach = _model.reaches[s.reach];
        _log.line("Structure " + s.name + " (" + s.letter + ") on reach " + reach.name + " at KP " + fixed(s.kp)
            + ", between the sections at KP " + fixed(reach.sections[s.box].kp()) + " and "
            + fixed(reach.sections[s.box + 1].kp()) + (s.check_valve ? ", check valve" : ""));
    }
}

void Reader::read_checked()
{
    if (const std::string* ini = input("INI")) {
        // The export writes "p" for an internal initialisation.
        const std::string internal = _par.text("init_internal");
        // The given state is used unless the PAR file says "p" or "y"; a text that is neither
        // leads to reading it. Otherwise the file is still parsed, but only its number of rows is
        // used.
        if (_unsteady && internal != "p" && internal != "y")
            read_initial_state(*ini);
        else
            _log.line("Read INI " + *ini + ": " + std::to_string(read_ini_file(path(*ini), *ini, _net.size()).size())
                + " rows (" + (_unsteady ? "internal initialisation: " : "") + "a steady computation needs no initial state)");
    }
    if (const std::string* dev = input("DEV"))
        _log.line("Read DEV " + *dev + ": " + std::to_string(read_dev_file(path(*dev), *dev, _net.size()))
            + " output requests (every section is written to the BIN file)");
}

// Fills initial_z and initial_q for the whole network or leaves both empty. A reach without a
// usable row gives up the entire state, as a mix of given and computed reaches would not fit
// together at the nodes.
void Reader::read_initial_state(const std::string& name)
{
    const auto rows = read_ini_file(path(name), name, _net.size());
    _log.line("Read INI " + name + ": " + std::to_string(rows.size()) + " rows");
    // Each row stands at its KP: the rows of a reach may be fewer than its
    // sections, or written before it was meshed, so their numbers do not
    // name sections. Per reach, the rows by KP.
    std::vector<std::vector<const IniRow*>> given(_model.reaches.size());
    for (const IniRow& row : rows) {
        const ReachModel& reach = _model.reaches[row.reach - 1];
        bound_level(row.level, name, row.line, "the initial state");
        bound_discharge(row.discharge, name, row.line, "the initial state");
        const double low = std::min(reach.sections.front().kp(), reach.sections.back().kp());
        const double high = std::max(reach.sections.front().kp(), reach.sections.back().kp());
        // The negated form also drops a KP that is not a number, which would break the ordering
        // needed by the sort and the search below.
        if (!(row.kp >= low - ini_kp_margin && row.kp <= high + ini_kp_margin)) {
            _log.warning("initial state",
                "file '" + name + "', line " + std::to_string(row.line) + ": KP " + fixed(row.kp) + " is outside reach "
                    + reach.name + " (KP " + fixed(low) + " to " + fixed(high) + "), the row is ignored");
            continue;
        }
        // Points into `rows`, which stays unchanged until the end of the method.
        given[row.reach - 1].push_back(&row);
    }
    for (std::size_t r = 0; r < given.size(); ++r)
        if (given[r].empty()) {
            _log.warning("initial state",
                "the initial conditions give no section of reach " + _model.reaches[r].name
                    + ": the initial state is computed as steady flow");
            return;
        }
    _model.initial_z.resize(_model.section_count);
    _model.initial_q.resize(_model.section_count);
    std::size_t dry = 0;
    for (std::size_t r = 0; r < given.size(); ++r) {
        auto& list = given[r];
        // Ordered by KP for the binary search. Rows at the same KP keep their file order, so the
        // first one written is the one used for a section standing there.
        std::stable_sort(list.begin(), list.end(), [](const IniRow* a, const IniRow* b) { return a->kp < b->kp; });
        const ReachModel& reach = _model.reaches[r];
        for (std::size_t i = 0; i < reach.sections.size(); ++i) {
            const SectionTable& section = reach.sections[i];
            // The first row at or beyond the section's KP, or the end of the list if there is
            // none.
            const auto above = std::lower_bound(list.begin(), list.end(), section.kp(),
                [](const IniRow* row, double kp) { return row->kp < kp; });
            double z, q;
            // No interpolation beyond the given rows: a section before the first row or after the
            // last takes that row's values unchanged, and one exactly at a row takes its values.
            if (above == list.end() || above == list.begin() || (*above)->kp == section.kp()) {
                const IniRow& row = above == list.end() ? *list.back() : **above;
                z = row.level;
                q = row.discharge;
            } else {
                const IniRow& a = **std::prev(above);
                const IniRow& b = **above;
                // The section lies strictly between the two rows here, so the divisor is above
                // zero. Between KP 100 (12.0 m, 50 m3/s) and KP 200 (11.0 m, 54 m3/s), a section
                // at KP 150 gets w = 0.5, 11.5 m and 52 m3/s.
                const double w = (section.kp() - a.kp) / (b.kp - a.kp);
                z = a.level + w * (b.level - a.level);
                q = a.discharge + w * (b.discharge - a.discharge);
            }
            // A level at or below the bed is a dry section: it holds no
            // water, at the end of its film, not at its bed, where the film
            // would still hold a third of the water at the depth floor.
            if (!(z > section.bottom())) {
                z = section.lowest_level();
                ++dry;
            }
            _model.initial_z[reach.first + i] = std::max(z, section.lowest_level());
            _model.initial_q[reach.first + i] = q;
        }
    }
    if (dry)
        _log.line("Initial state: " + std::to_string(dry) + " sections start dry (an initial level at or below the bed)");
    // Comes last because it compares the levels of different reaches, which must all be set, dry
    // sections included.
    join_initial_levels();
}

void Reader::join_initial_levels()
{
    // The reaches that meet at a node share its level from the first step
    // on: a gap left in the initial state would break at once like a dam
    // there. They take the level the node's first leaving reach starts at,
    // the reach that carries their water on.
    const Network& network = _model.network;
    // Each entry is a reach end whose level was changed; end.was keeps the former level for the
    // warning, while the common level is read from initial_z.
    for (const MovedEnd& end : join_node_levels(_model, _model.initial_z, level_gap)) {
        const ReachModel& reach = _model.reaches[end.reach];
        // A moved end is either the last section, at the downstream node, or else the first
        // section, at the upstream node.
        const bool last = end.section + 1 == reach.sections.size();
        const std::size_t node = last ? network.downstream_node(end.reach) : network.upstream_node(end.reach);
        const ReachModel& below = _model.reaches[network.leaving(node).front()];
        const double level = _model.initial_z[below.first];
        // Positive when the reach stood too high: 102.35 m against 102.10 m at the node is
        // reported as 0.250 m above.
        const double gap = end.was - level;
        _log.warning("initial state",
            "node " + network.node_name(node) + ": the initial level of reach " + reach.name + " at its "
                + (last ? "end" : "start") + " (" + fixed(end.was) + " m) is " + fixed(std::fabs(gap)) + " m "
                + (gap > 0 ? "above" : "below") + " that of reach " + below.name + " at its start; it starts at "
                + fixed(level) + " m, so that the reaches meet at one level");
    }
}

void Reader::report_not_modelled()
{
    std::vector<std::string> parts;
    // The first column of this file is in seconds, unlike the minutes of the HYD and LIM files.
    if (const std::string* qso = input("QSO"))
        parts.push_back("QSO " + *qso + ": "
            + std::to_string(read_node_tables(path(*qso), *qso, FirstColumn::seconds).size()) + " solid inflows");
    // Only for a steady computation; in an unsteady one read_reservoirs has read the file already
    // and it must not be listed as not modelled.
    if (const std::string* cas = input("CAS"); cas && !_unsteady)
        parts.push_back("CAS " + *cas + ": " + std::to_string(count_dollar_records(path(*cas), *cas)) + " reservoirs");
    for (const auto& part : parts)
        _log.line("Read " + part + " (not modelled)");
    _log.line("Not modelled by this solver: sediment transport (bed layers are carried unchanged)"
        + std::string(_unsteady ? "." : ", reservoirs (read, not modelled: no storage); the flow is quasi-steady at every output time."));
    for (const auto& line : _rep.ignored)
        _log.warning("rep", "REP line '" + line + "' is not used by this solver");
}

void Reader::read_parameters()
{
    if (const std::string* name = input("PAR")) {
        _par = ParFile(path(*name), *name);
        _log.line("Read PAR " + *name + ": " + std::to_string(_par.size()) + " parameters");
    } else {
        _log.warning("par", "the REP file lists no PAR file: default times are used");
    }
}

// Near 1e9 s the resolution is about 9e-7 s, so a step of 1e-7 s is refused. If both times are 0
// the resolution is 0 and a positive step passes. A step that is not a number fails the negated
// test too.
void Reader::bound_resolution(const char* name, double step, double init, double final) const
{
    // Times are doubles: far from zero a short step adds nothing to them,
    // and a clock counting in such steps never moves on.
    const double resolution = 4 * DBL_EPSILON * std::max(std::fabs(init), std::fabs(final));
    if (!(step > resolution)) {
        char text[300];
        std::snprintf(text, sizeof text,
            "the step %s %g s is below what the times can tell apart near %g s (%g s): shift the times nearer "
            "to 0 or lengthen the step",
            name, step, std::max(std::fabs(init), std::fabs(final)), resolution);
        _par.fail(name, text);
    }
}

void Reader::bound_grid(const char* name, double step, double init, double final, const char* what) const
{
    // Over 30 days, 2,592,000 s, a step of 0.1 s gives 25,920,000 times and is refused with 0.2592
    // s as the shortest step allowed. A step that passes the count must still be long enough for
    // the clock, which is tested separately.
    if (!((final - init) / step > max_output_times)) {
        bound_resolution(name, step, init, final);
        return;
    }
    char text[400];
    std::snprintf(text, sizeof text,
        "the step %s %g s gives more than %.0f %s from %g s to %g s: it must be at least %g s", name, step,
        max_output_times, what, init, final, (final - init) / max_output_times);
    _par.fail(name, text);
}

// Settles the final time first and checks the steps against it, then lists the output times. It
// needs the last series time gathered by read_boundaries and read_laterals.
void Reader::read_times()
{
    const ParFile& par = _par;
    const double init = par.duration("init_time", 0.0);
    double final = par.duration("final_time", HUGE_VAL);
    // The name follows the value, so that an error names the parameter the step really came from:
    // "timestep" is used when "timestep_bin" is missing or not positive.
    const char* step_name = "timestep_bin";
    double step = par.number(step_name, 0.0);
    if (step <= 0) {
        step_name = "timestep";
        step = par.number(step_name, 300.0);
    }
    if (step <= 0)
        par.fail(step_name, "the output time step must be positive");
    _model.log_step = par.number("timestep_tra", 3600.0);
    // Without a series nothing changes with time, so the end is the initial time and a single
    // output time remains. The maximum keeps the end from falling before the initial time when
    // every series stops earlier.
    const double end = _has_series ? std::max(_last_series_time, init) : init;
    if (final > end) {
        _log.line("Final time " + fixed(final, 1) + " s is beyond the last time of every boundary series: cut at "
            + fixed(end, 1) + " s, the flow is constant beyond it");
        final = end;
    }
    // Tested after the cut, which never goes below init: only a final time given too early can
    // fail here.
    if (final < init)
        par.fail("final_time",
            "the final time " + fixed(final, 1) + " s is before the initial time " + fixed(init, 1) + " s");
    // Must come before the loop below, which stores every time; the infinite default of the final
    // time has been cut by then.
    bound_grid(step_name, step, init, final, "output times");
    // A step of zero or less is let through without a bound, as no grid of time lines follows from
    // it.
    if (_model.log_step > 0)
        bound_grid("timestep_tra", _model.log_step, init, final, "time lines in the TRA file");
    // Each time is computed from k and not by adding steps, so rounding errors do not build up.
    // The initial time is stored in every case, which back() below relies on.
    for (std::size_t k = 0;; ++k) {
        const double t = init + static_cast<double>(k) * step;
        // A margin of the step's size, not of the time's: late in a long
        // calendar one of the time's would run far past the final time.
        if (t > final + 1e-9 * step)
            break;
        _model.times.push_back(t);
    }
    // The final time is an output time even when the step does not divide the period: from 0 to
    // 1000 s every 300 s gives 0, 300, 600, 900 and 1000.
    if (_model.times.back() < final)
        _model.times.push_back(final);
    if (_unsteady)
        read_scheme(init, final);
    _log.line("Times: from " + fixed(init, 1) + " s to " + fixed(final, 1) + " s every " + fixed(step, 1) + " s, "
        + std::to_string(_model.times.size()) + " output times");
}

// Fills the parameters of the unsteady computation and refuses values it cannot run with. The
// tests are written as negations so that a value that is not a number is refused too.
void Reader::read_scheme(double init, double final)
{
    SchemeParameters& scheme = _model.scheme;
    const ParFile& par = _par;
    scheme.timestep = par.number("timestep", 300.0);
    if (!(scheme.timestep > 0))
        par.fail("timestep", "the time step must be positive");
    bound_grid("timestep", scheme.timestep, init, final, "time steps");
    scheme.theta = par.number("implicitation", 0.7);
    if (!(scheme.theta >= 0.5 && scheme.theta <= 1))
        par.fail("implicitation", "the implicitation must lie between 0.5 and 1");
    scheme.min_timestep = par.number("min_timestep", 1.0);
    if (!(scheme.min_timestep > 0))
        par.fail("min_timestep", "the minimum time step must be positive");
    // The computation may shorten its step down to this one, so it too must be able to move a time
    // between init and final.
    bound_resolution("min_timestep", scheme.min_timestep, init, final);
    scheme.reduction = par.number("timestep_reduction_factor", 2.0);
    // A factor of 1 would leave the step as it is, and a smaller one would lengthen it where it
    // should shrink.
    if (!(scheme.reduction > 1))
        par.fail("timestep_reduction_factor", "the time-step reduction factor must be above 1");
    const double iterations = par.number("max_niter", 10.0);
    // The range is tested on the double, before the conversion to int, which is undefined for
    // values an int cannot hold. Decimals are then dropped: 10.9 gives 10.
    if (!(iterations >= 1 && iterations <= 1000))
        par.fail("max_niter", "the number of iterations must lie between 1 and 1000");
    scheme.max_iterations = static_cast<int>(iterations);
    scheme.min_height = par.number("min_height", 0.1);
    if (!(scheme.min_height >= 0))
        par.fail("min_height", "the minimum height must not be negative");
    // The floor is set before read_checked asks the sections for their lowest level. A min_height
    // of 0 is allowed, but the floor then becomes 0.1 mm and never 0.
    if (_unsteady)
        for (ReachModel& reach : _model.reaches)
            for (SectionTable& section : reach.sections)
                section.set_floor(std::max(scheme.min_height, 1e-4));
    scheme.max_froude = par.number("max_froude", 1.5);
    const std::string check = par.text("compute_reach_volume_balance");
    // The balance check is on unless the parameter is exactly "N" or "n"; a missing or other text
    // leaves it on.
    scheme.check_balance = check != "N" && check != "n";
    scheme.max_balance = par.number("max_reach_volume_balance", 0.001);
    scheme.min_volume_to_check = par.number("min_reach_volume_to_check", 1000.0);
}

// The order matters: friction builds the reaches that the boundaries, laterals, reservoirs and
// structures attach to, the series must be known before the times are cut to them, and the initial
// state needs both the sections and the depth floor set with the times.
Model Reader::read()
{
    read_parameters();
    read_network();
    read_friction();
    read_boundaries();
    read_laterals();
    read_reservoirs();
    read_structures();
    read_times();
    read_checked();
    report_not_modelled();
    // Moved, not copied: a copy would leave the reaches pointing at series, reservoirs and
    // structures of this Reader, which ends with the call. The Reader's model must not be used
    // afterwards.
    return std::move(_model);
}

} // namespace

// The Reader lives only for this call, so `rep` and `log` are borrowed no longer than that. Errors
// pass through to the caller, which then gets no partial model.
Model read_study(const RepFile& rep, const std::string& directory, Log& log, bool unsteady)
{
    return Reader(rep, directory, log, unsteady).read();
}

} // namespace orva
