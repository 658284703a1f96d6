/*
 * Builds and maintains the initial water levels and discharges of one reach, one row per KP.
 * Generation walks the cross-sections from one end of the reach to the other, estimates a depth or
 * a discharge with a Strickler formula, and carries the level along so that it does not drop on
 * the way; sections just upstream of weirs are raised to the level the weirs need.
 * follow_sections() instead refits existing rows to changed cross-sections by interpolation. List
 * edits mark the shared status, while load_rows() fills the list without marking it.
 */
#include "core/model/initial_conditions/InitialConditions.h"

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/river/RiverReach.h"
#include "core/model/tools/ModelSequence.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

using initial_conditions::Data;

namespace {

// Strickler coefficient and the share of the approximate width taken as flowing, used by both
// directions of the formula in generate().
const double strickler_k = 25.0;
const double width_factor = 0.8;

// The reason reaches the editor's message box, hence in the user's language.
[[noreturn]] void refuse(const QString& why)
{
    throw std::invalid_argument(
        QCoreApplication::translate("InitialCondition", "Initial conditions not generated: %1").arg(why).toStdString());
}

// By ascending KP, unless the first cross-section's elevations compare
// greater than the last one's: then by descending KP. The flag tells
// which.
std::pair<std::vector<ProfileXYZPtr>, bool> processing_order(const Reach& reach)
{
    // A copy is sorted, so the reach keeps its own order of sections.
    std::vector<ProfileXYZPtr> profiles = reach.profiles();
    if (profiles.empty())
        refuse(QCoreApplication::translate("InitialCondition", "the reach has no cross-section"));
    // Sections without an elevation are refused up front, because the comparison of the two ends
    // below and the bed levels in generate() need real values.
    for (const ProfileXYZPtr& profile : profiles) {
        const auto z = profile->z();
        if (std::none_of(z.begin(), z.end(), [](double v) { return !std::isnan(v); }))
            refuse(QCoreApplication::translate("InitialCondition", "the cross-section at KP %1 has no point")
                       .arg(profile->kp()));
    }
    const auto by_kp = [](const ProfileXYZPtr& a, const ProfileXYZPtr& b) { return a->kp() < b->kp(); };
    std::stable_sort(profiles.begin(), profiles.end(), by_kp);
    // Equal end sections count as ascending. The walk thus starts at the end that does not compare
    // greater, and the level carried along in generate() rises from there.
    const bool ascending = !(profiles.front()->z() > profiles.back()->z());
    if (!ascending)
        std::stable_sort(profiles.begin(), profiles.end(),
            [](const ProfileXYZPtr& a, const ProfileXYZPtr& b) { return a->kp() > b->kp(); });
    return { profiles, ascending };
}

// The free-flow discharge of the weirs of one interval at the level z:
// Q = mu sqrt(2g) (L h^(3/2) + 4/5 t h^(5/2)), h = z - crest, the
// rectangular crest and the two sides of a trapezoid or a triangle.
double weir_discharge(const std::vector<const BasicHS*>& weirs, double z)
{
    const double root_2g = std::sqrt(2.0 * 9.81);
    double q = 0.0;
    for (const BasicHS* weir : weirs) {
        // A weir without a crest gets h = 0 and adds nothing. For a crest at 100, z = 101, width
        // 10, coefficient 0.4 and no side slope, the sum is 0.4 * 4.43 * 10 * 1, about 17.7.
        const double h = z - weir->elevation().value_or(z);
        if (h <= 0.0)
            continue;
        const bool triangle = weir->type() == QLatin1String("S3");
        // A triangle has no flat crest, so a stored width is ignored. Negative parameters count as
        // zero, which keeps the discharge from falling as z rises; the search in weir_level()
        // depends on that.
        const double width = triangle ? 0.0 : std::max(0.0, weir->number(QStringLiteral("width")).value_or(0.0));
        const double sides = std::max(0.0, weir->number(QStringLiteral("half-angle_tangent")).value_or(0.0));
        const double mu = std::max(0.0, weir->number(QStringLiteral("discharge_coefficient")).value_or(0.0));
        q += mu * root_2g * (width * std::pow(h, 1.5) + 0.8 * sides * std::pow(h, 2.5));
    }
    return q;
}

// The level upstream of the weirs that passes `discharge` over them; their
// lowest crest when they pass nothing or nothing flows.
double weir_level(const std::vector<const BasicHS*>& weirs, double discharge)
{
    // Each weir must have an elevation, since it is dereferenced unchecked; weirs_of() lets only
    // such weirs in.
    double crest = std::numeric_limits<double>::infinity();
    for (const BasicHS* weir : weirs)
        crest = std::min(crest, *weir->elevation());
    if (!(discharge > 0.0) || !std::isfinite(crest))
        return crest;
    // Doubles the distance above the crest (1, 2, 4, ...) until the weirs pass enough. The cap of
    // 60 ends the loop for weirs that pass nothing at any level, for instance with a zero
    // coefficient; those give the crest below.
    double low = crest, high = crest + 1.0;
    for (int i = 0; i < 60 && weir_discharge(weirs, high) < discharge; ++i)
        high = crest + (high - crest) * 2.0;
    if (weir_discharge(weirs, high) < discharge)
        return crest;
    // Bisection: at low the weirs pass less than the discharge, at high at least as much, so
    // returning high never gives too low a level. The step limit ends the loop even if rounding
    // stops the interval from shrinking.
    for (int i = 0; i < 100 && high - low > 1e-9; ++i) {
        const double middle = 0.5 * (low + high);
        (weir_discharge(weirs, middle) < discharge ? low : high) = middle;
    }
    return high;
}

// Per cross-section of `reach` that is the upstream side of an interval
// holding weirs only, those weirs. The enabled flags count no more here
// than in the export.
std::map<const ProfileXYZ*, std::vector<const BasicHS*>> weirs_of(
    const RiverReach* reach, const HydraulicStructureList* structures)
{
    // The map holds plain pointers into the reach's sections and the structures' parts, so it may
    // be used only while both stay unchanged.
    std::map<const ProfileXYZ*, std::vector<const BasicHS*>> weirs;
    std::set<const ProfileXYZ*> open;
    if (!structures)
        return weirs;
    for (const HydraulicStructurePtr& structure : structures->lst()) {
        if (structure->input_reach().get() != reach)
            continue;
        const auto sections = structure->sections();
        if (!sections)
            continue;
        const ProfileXYZ* upstream = sections->first.get();
        for (const BasicHSPtr& basic : structure->basic_structures()) {
            // An undefined part neither holds water back nor opens the interval.
            if (basic->type() == QLatin1String("ND"))
                continue;
            // An orifice, a gate or a weir without a crest lets water through in a way the weir
            // formula does not cover, so its whole interval is given up.
            if (basic->is_weir() && basic->elevation())
                weirs[upstream].push_back(basic.get());
            else
                open.insert(upstream);
        }
    }
    // Erased only after all structures are read: several may share an interval, and an opening
    // found first must also cancel weirs found later.
    for (const ProfileXYZ* section : open)
        weirs.erase(section);
    return weirs;
}

}

InitialConditions::InitialConditions(RiverReach* reach, SavedStatusPtr status)
    : _reach(reach)
    , _status(std::move(status))
{
}

void InitialConditions::set_data(std::vector<Row> rows)
{
    _data = std::move(rows);
    modified();
}

InitialConditions::Row InitialConditions::new_(int index)
{
    auto row = std::make_shared<Data>(_reach, _status);
    insert(index, row);
    return row;
}

void InitialConditions::set(int index, Row row)
{
    // at() throws std::out_of_range for a bad index, before anything is marked as modified.
    _data.at(size_t(index)) = std::move(row);
    modified();
}

void InitialConditions::insert(int index, Row row)
{
    model_sequence::insert(_data, index, std::move(row));
    modified();
}

void InitialConditions::delete_(const std::vector<Row>& rows)
{
    model_sequence::remove(_data, rows);
    modified();
}

void InitialConditions::delete_i(const std::set<int>& indexes)
{
    // Resolves the positions to rows first, so that removals do not shift the remaining indexes.
    delete_(model_sequence::at_positions(_data, indexes));
}

void InitialConditions::sort(bool reverse, Less less)
{
    model_sequence::sort(
        _data, reverse, less ? less : [](const Data& a, const Data& b) { return a.kp() < b.kp(); });
    modified();
}

void InitialConditions::move_up(int index)
{
    // Marks the status only when the helper reports a move.
    if (model_sequence::move_up(_data, index))
        modified();
}

void InitialConditions::move_down(int index)
{
    if (model_sequence::move_down(_data, index))
        modified();
}

std::vector<double> InitialConditions::get_kp() const
{
    std::vector<double> values;
    for (const Row& row : _data)
        values.push_back(row->kp());
    return values;
}

std::vector<double> InitialConditions::get_elevation() const
{
    std::vector<double> values;
    for (const Row& row : _data)
        values.push_back(row->elevation());
    return values;
}

std::vector<double> InitialConditions::get_discharge() const
{
    std::vector<double> values;
    for (const Row& row : _data)
        values.push_back(row->discharge());
    return values;
}

void InitialConditions::generate_growing_constante_height(double height, const HydraulicStructureList* structures)
{
    generate(height, true, structures);
}

void InitialConditions::generate_discharge(double discharge, const HydraulicStructureList* structures)
{
    generate(discharge, false, structures);
}

// `value` is the depth when constant_depth is set, otherwise the discharge; the other quantity is
// estimated for each section.
void InitialConditions::generate(double value, bool constant_depth, const HydraulicStructureList* structures)
{
    if (!_reach)
        refuse(QCoreApplication::translate("InitialCondition", "no reach"));
    const auto [profiles, ascending] = processing_order(*_reach->reach());
    const auto weirs = weirs_of(_reach, structures);
    // The absolute value makes the slope's sign irrelevant. A zero slope gives zero discharge for
    // a fixed depth, but no finite depth for a given discharge, which is refused below.
    const double slope_root = std::sqrt(std::fabs(_reach->reach()->get_incline_median_mean()));
    // Rows are collected apart and replace _data only at the end, so a refusal halfway leaves the
    // existing rows untouched.
    std::vector<Row> rows;
    // Far below any real bed, so the first section's own level wins.
    double previous = -99999.99;
    for (const ProfileXYZPtr& profile : profiles) {
        const double width = profile->width_approximation();
        double discharge = value;
        double depth = value;
        // Q = 0.8 W * 25 * h^(5/3) * sqrt(slope), and its inverse in the other branch. With W =
        // 10, h = 1 and slope 0.0001, Q = 10 * 0.8 * 25 * 0.01 = 2; starting from Q = 2 gives a
        // depth of 1 again.
        if (constant_depth)
            discharge = width * width_factor * strickler_k * std::pow(value, 1.6666666666666667) * slope_root;
        else
            depth = std::pow(value / (width * width_factor * strickler_k * slope_root), 0.6);
        // The level may not fall below the previous section's: after 101, a section with bed 99.5
        // and depth 1 gets 101, not 100.5.
        double elevation = std::max(profile->z_min() + depth, previous);
        // Water must stand high enough to pass this discharge over the weirs. The raised level
        // becomes `previous`, so it also holds for the sections that follow.
        if (const auto held = weirs.find(profile.get()); held != weirs.end())
            elevation = std::max(elevation, weir_level(held->second, discharge));
        logger::debug(QStringLiteral("KP %1, width %2, %3 %4")
                          .arg(profile->kp())
                          .arg(width)
                          .arg(constant_depth ? QStringLiteral("discharge") : QStringLiteral("depth"))
                          .arg(constant_depth ? discharge : depth));
        // Catches infinities and NaN from a zero slope or width before they reach a row.
        if (!std::isfinite(discharge) || !std::isfinite(elevation))
            refuse(QCoreApplication::translate("InitialCondition", "no finite estimate at KP %1 (width %2, slope %3)")
                       .arg(profile->kp())
                       .arg(width)
                       .arg(slope_root * slope_root));
        // The KP is set before the elevation, because a row relates elevation and depth through
        // the bed of the section at its own KP.
        auto row = std::make_shared<Data>(_reach, _status);
        row->set(QStringLiteral("kp"), profile->kp());
        row->set(QStringLiteral("discharge"), discharge);
        row->set(QStringLiteral("elevation"), elevation);
        rows.push_back(std::move(row));
        previous = elevation;
    }
    // Assigned without marking; the sort() that follows calls modified().
    _data = std::move(rows);
    // Listed against the processing direction.
    sort(ascending);
}

std::vector<double> InitialConditions::unmatched_kps() const
{
    std::vector<double> unmatched;
    if (!_reach)
        return unmatched;
    const auto& profiles = _reach->reach()->profiles();
    // KPs must be exactly equal, as in Data::bed_minimum(): a row at 100.001 does not match a
    // section at 100, and its bed counts as 0.0.
    for (const Row& row : _data)
        if (std::none_of(
                profiles.begin(), profiles.end(), [&](const ProfileXYZPtr& p) { return p->kp() == row->kp(); }))
            unmatched.push_back(row->kp());
    return unmatched;
}

void InitialConditions::follow_sections()
{
    if (!_reach || _data.empty() || _reach->reach()->profiles().empty())
        return;
    // Sorting a copy of the pointers leaves _data as it is and gives the interpolation the
    // ascending order it needs.
    std::vector<Row> by_kp = _data;
    std::stable_sort(by_kp.begin(), by_kp.end(), [](const Row& a, const Row& b) { return a->kp() < b->kp(); });
    // Linear in the KP between the two rows around it.
    const auto at = [&](double kp, double (Data::*value)() const) {
        // Outside the rows' range the nearest end row's value is used; nothing is extrapolated.
        // These two returns also guarantee that the search below has a row on either side.
        if (kp <= by_kp.front()->kp())
            return (*by_kp.front().*value)();
        if (kp >= by_kp.back()->kp())
            return (*by_kp.back().*value)();
        const auto after
            = std::upper_bound(by_kp.begin(), by_kp.end(), kp, [](double k, const Row& row) { return k < row->kp(); });
        const Data& a = **(after - 1);
        const Data& b = **after;
        const double span = b.kp() - a.kp();
        // Rows at KP 0 and 100 with levels 10 and 12 give t = 0.25 at KP 25, hence a level of
        // 10.5.
        const double t = span > 0.0 ? (kp - a.kp()) / span : 0.0;
        return (a.*value)() + t * ((b.*value)() - (a.*value)());
    };
    std::vector<Row> rows;
    for (const ProfileXYZPtr& profile : _reach->reach()->profiles()) {
        const double kp = profile->kp();
        // Name and comment belong to a place and are not interpolated: they survive only on a
        // section at exactly the row's KP, from the first such row if there are several.
        const auto own = std::find_if(by_kp.begin(), by_kp.end(), [&](const Row& row) { return row->kp() == kp; });
        const double bed = Data::bed_minimum(_reach, kp);
        // The level is interpolated rather than the depth, so an uneven bed does not show up in
        // the water surface; the depth then follows from the section's own bed.
        const double level = at(kp, &Data::elevation);
        // Water below the bed of a section of its own is none.
        const double height = std::max(0.0, level - bed);
        rows.push_back(std::make_shared<Data>(_reach, _status, kp, at(kp, &Data::discharge), height,
            own != by_kp.end() ? (*own)->name() : QString(), own != by_kp.end() ? (*own)->comment() : QString()));
    }
    set_data(std::move(rows));
}

bool InitialConditions::_db_save(const SqlExec& execute, SqlData& data) const
{
    // Old rows go first, otherwise rows deleted from the list would remain in the table.
    bool ok = execute(QStringLiteral("DELETE FROM initial_conditions WHERE reach = ?"), { data.reach->id() });
    // data.ind carries each row's position to its save, so the caller's value is kept and put back
    // afterwards.
    const int position = data.ind;
    for (size_t i = 0; i < _data.size(); ++i) {
        data.ind = int(i);
        // The save stands left of "&& ok" so that one failed row does not keep the rest from being
        // saved.
        ok = _data[i]->_db_save(execute, data) && ok;
    }
    data.ind = position;
    return ok;
}

void InitialConditions::load_rows(const SqlRows& rows, int begin, int end)
{
    // Each row goes to the slot named by its stored position. Positions that are negative, too
    // large or already taken are skipped, and the empty slots are closed up below: four rows
    // stored at 0, 2, 2 and 7 load as two, the first at 0 and the first at 2.
    std::vector<Row> placed(size_t(end - begin));
    for (int r = begin; r < end; ++r) {
        const qint64 ind = rows.at(r, 0).toLongLong();
        if (ind < 0 || ind >= qint64(placed.size()) || placed[size_t(ind)])
            continue;
        placed[size_t(ind)] = std::make_shared<Data>(_reach, _status, rows.real(r, 3), rows.real(r, 4), rows.real(r, 5),
            rows.at(r, 1).toString(), rows.at(r, 2).toString());
    }
    placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
    _data = std::move(placed);
}
