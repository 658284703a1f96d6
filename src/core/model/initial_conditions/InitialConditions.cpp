/*
 * Keeps the ordered rows of one reach, edits them and fills them from a single depth or discharge.
 * Both generators share generate, which orders the cross-sections, estimates each with a
 * uniform-flow formula and replaces the rows only once all have succeeded. Edits to the sequence
 * mark the shared status, while load_rows leaves it alone because reading is not a change. A row's
 * position in the vector is stored as its ind, which is how the order survives saving and loading.
 */
#include "core/model/initial_conditions/InitialConditions.h"

#include "core/model/river/RiverReach.h"
#include "core/model/tools/ModelSequence.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <stdexcept>

using initial_conditions::Data;

namespace {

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
    std::vector<ProfileXYZPtr> profiles = reach.profiles();
    if (profiles.empty())
        refuse(QCoreApplication::translate("InitialCondition", "the reach has no cross-section"));
    for (const ProfileXYZPtr& profile : profiles) {
        const auto z = profile->z();
        // Missing elevations are NaN. none_of is also true for an empty range, so a cross-section
        // with no points at all is refused here too.
        if (std::none_of(z.begin(), z.end(), [](double v) { return !std::isnan(v); }))
            refuse(QCoreApplication::translate("InitialCondition", "the cross-section at KP %1 has no point")
                       .arg(profile->kp()));
    }
    const auto by_kp = [](const ProfileXYZPtr& a, const ProfileXYZPtr& b) { return a->kp() < b->kp(); };
    // The sort is stable, so cross-sections sharing a KP keep their order in the reach.
    std::stable_sort(profiles.begin(), profiles.end(), by_kp);
    // The elevation lists compare lexicographically, so the first differing point decides: 12, 9
    // is greater than 10, 11 and selects the descending order. A single cross-section is compared
    // with itself and stays ascending.
    const bool ascending = !(profiles.front()->z() > profiles.back()->z());
    if (!ascending)
        std::stable_sort(profiles.begin(), profiles.end(),
            [](const ProfileXYZPtr& a, const ProfileXYZPtr& b) { return a->kp() > b->kp(); });
    return { profiles, ascending };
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
    // Positions are resolved to rows before anything is removed, so one removal cannot shift the
    // meaning of the other indexes.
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
    // The status is marked only when the helper reports a move.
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

void InitialConditions::generate_growing_constante_height(double height) { generate(height, true); }

void InitialConditions::generate_discharge(double discharge) { generate(discharge, false); }

// Discharge is width * 0.8 * 25 * depth^(5/3) * sqrt(slope), and the exponent 0.6 inverts 5/3 to
// get the depth back. With width 10 and slope 0.0001 the factor is 10 * 0.8 * 25 * 0.01 = 2, so
// depth 1 gives discharge 2 and discharge 2 gives depth 1.
void InitialConditions::generate(double value, bool constant_depth)
{
    if (!_reach)
        refuse(QCoreApplication::translate("InitialCondition", "no reach"));
    const auto [profiles, ascending] = processing_order(*_reach->reach());
    // The slope's sign depends on the direction of the KPs; only its size matters here, and the
    // square root needs a value that is not negative.
    const double slope_root = std::sqrt(std::fabs(_reach->reach()->get_incline_median_mean()));
    std::vector<Row> rows;
    // Starts far below real elevations, so the first cross-section keeps its own estimate.
    double previous = -99999.99;
    for (const ProfileXYZPtr& profile : profiles) {
        const double width = profile->width_approximation();
        double discharge = value;
        double depth = value;
        if (constant_depth)
            discharge = width * width_factor * strickler_k * std::pow(value, 1.6666666666666667) * slope_root;
        else
            depth = std::pow(value / (width * width_factor * strickler_k * slope_root), 0.6);
        // With the bed at 10 and depth 1 the estimate is 11, but after a previous surface of 11.5
        // the row gets 11.5, hence a stored depth of 1.5. The discharge is not recomputed for the
        // raised surface.
        const double elevation = std::max(profile->z_min() + depth, previous);
        logger::debug(QStringLiteral("KP %1, width %2, %3 %4")
                          .arg(profile->kp())
                          .arg(width)
                          .arg(constant_depth ? QStringLiteral("discharge") : QStringLiteral("depth"))
                          .arg(constant_depth ? discharge : depth));
        // A zero width or slope makes the depth infinite, and a negative value under a fractional
        // power gives NaN. std::max returns its first argument when that is NaN, so a bad depth
        // still reaches this test. The new rows are in a local vector, so throwing leaves _data as
        // it was.
        if (!std::isfinite(discharge) || !std::isfinite(elevation))
            refuse(QCoreApplication::translate("InitialCondition", "no finite estimate at KP %1 (width %2, slope %3)")
                       .arg(profile->kp())
                       .arg(width)
                       .arg(slope_root * slope_root));
        auto row = std::make_shared<Data>(_reach, _status);
        // The KP must come before the elevation, because setting the elevation subtracts the bed
        // found at the current KP to get the depth.
        row->set(QStringLiteral("kp"), profile->kp());
        row->set(QStringLiteral("discharge"), discharge);
        row->set(QStringLiteral("elevation"), elevation);
        rows.push_back(std::move(row));
        previous = elevation;
    }
    // Every cross-section has passed by now. An ascending run then asks for the reversed sort:
    // sections handled at KP 0, 100, 200 are listed as 200, 100, 0.
    _data = std::move(rows);
    // Listed against the processing direction.
    sort(ascending);
}

bool InitialConditions::_db_save(const SqlExec& execute, SqlData& data) const
{
    // The reach's old rows go first; otherwise deleted rows would remain and the others would be
    // stored twice.
    bool ok = execute(QStringLiteral("DELETE FROM initial_conditions WHERE reach = ?"), { data.reach->id() });
    // data.ind is borrowed to carry each row's position, so the caller's value is kept and put
    // back after the loop.
    const int position = data.ind;
    for (size_t i = 0; i < _data.size(); ++i) {
        data.ind = int(i);
        // The save stands before ok in the condition, so a failed row does not stop the following
        // ones from being tried.
        ok = _data[i]->_db_save(execute, data) && ok;
    }
    data.ind = position;
    return ok;
}

void InitialConditions::load_rows(const SqlRows& rows, int begin, int end)
{
    std::vector<Row> placed(size_t(end - begin));
    for (int r = begin; r < end; ++r) {
        const qint64 ind = rows.at(r, 0).toLongLong();
        // A position that is negative, too large or already taken is skipped; the first row read
        // for a position wins.
        if (ind < 0 || ind >= qint64(placed.size()) || placed[size_t(ind)])
            continue;
        placed[size_t(ind)] = std::make_shared<Data>(_reach, _status, rows.real(r, 3), rows.real(r, 4), rows.real(r, 5),
            rows.at(r, 1).toString(), rows.at(r, 2).toString());
    }
    // Skipped rows leave null slots, which are closed up here. Three rows with ind 0, 2 and 5 fill
    // slots 0 and 2, and the result has two rows.
    placed.erase(std::remove(placed.begin(), placed.end(), nullptr), placed.end());
    _data = std::move(placed);
}
