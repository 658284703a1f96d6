/*
 * Keeps the ordered cross-sections of one reach and edits, sorts, measures, imports, exports,
 * loads and saves them. Edits change the list and then mark the shared status; insertions,
 * deletions and imports also rewrite the numbers from 1, while moves and sorts leave them alone.
 * An import takes the rows that st_file parsed, turns them into profiles of this reach and puts
 * them in front of the list. Guide lines are held between calls: compute_guidelines builds them
 * from the named points, and the x, y and z getters build them only when none are held.
 */
#include "core/geometry/Reach.h"

#include "core/geometry/GeometryRows.h"
#include "core/geometry/Reorder.h"
#include "core/model/river/RiverReach.h"
#include "core/model/tools/ModelSequence.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Timers.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

Timer sort_timer("geometry", "Reach::sort");
Timer sort_indexes_timer("geometry", "Reach::sort_with_indexes");
Timer guidelines_timer("geometry", "Reach::compute_guidelines");
Timer import_timer("geometry", "Reach::import_geometry");
Timer read_timer("geometry", "Reach::read_file_st");

// Seventeen significant digits are enough to tell any two doubles apart, so the logged slopes can
// be used to reproduce a result exactly.
QString numbers(const std::vector<double>& values)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'g', 17);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The whole trimmed text must be an integer: " 12 " gives 12, while "", "12a", "1.0" and an
// overflowing number throw. The message quotes at most 64 characters, which keeps a damaged line
// from flooding the log.
int to_int(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument("not an integer: '" + text.left(64).toStdString() + "'");
    return value;
}

// A conversion fault in an imported file names its place for the user.
[[noreturn]] void fault_at(const QString& path, int line, const std::exception& e)
{
    // The text reads like "path:12: not an integer: 'x'", with the line counted from 1 as in
    // StRow.
    throw std::runtime_error(
        QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(QString::fromUtf8(e.what())).toStdString());
}

}

Reach::Reach(SavedStatusPtr status, RiverReach* parent)
    : _status(std::move(status))
    , _parent(parent)
{
}

qint64 Reach::id() const { return _parent ? _parent->id() : 0; }

QString Reach::name() const { return _parent ? _parent->name() : QString(); }

// A position outside the list, negative ones included, gives a null pointer and no exception, so
// the result has to be tested before use.
ProfileXYZPtr Reach::profile(int i) const
{
    if (i < 0 || i >= number_profiles())
        return nullptr;
    return _profiles[size_t(i)];
}

// The comparison is exact: a KP of 0.3 is not found by asking for 0.1 + 0.2. Several
// cross-sections may share a KP, and they come back in list order.
std::vector<ProfileXYZPtr> Reach::get_profiles_from_kp(double kp) const
{
    std::vector<ProfileXYZPtr> found;
    for (const ProfileXYZPtr& p : _profiles)
        if (p->kp() == kp)
            found.push_back(p);
    return found;
}

void Reach::renumber()
{
    for (size_t i = 0; i < _profiles.size(); ++i)
        _profiles[i]->set_num(int(i) + 1);
}

// The new cross-section has no name or points and a KP of 0. The list gets a copy of the pointer,
// so the one returned refers to the same object.
ProfileXYZPtr Reach::insert(int i)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QString(), 0.0, 0, 0, 0, this, _status);
    insert_profile(i, profile);
    return profile;
}

void Reach::insert_profile(int i, ProfileXYZPtr profile)
{
    // This has to come before the insertion, which moves the pointer away and leaves `profile`
    // null.
    profile->set_reach(this);
    model_sequence::insert(_profiles, i, std::move(profile));
    renumber();
    modified();
}

void Reach::delete_(const std::set<int>& indexes)
{
    // The positions are resolved to cross-sections before the removal starts, so taking one out
    // cannot shift the meaning of the other indexes.
    model_sequence::remove(_profiles, model_sequence::at_positions(_profiles, indexes));
    renumber();
    modified();
}

void Reach::delete_profiles(const std::vector<ProfileXYZPtr>& profiles)
{
    model_sequence::remove(_profiles, profiles);
    renumber();
    modified();
}

void Reach::purge()
{
    _profiles.clear();
    modified();
}

void Reach::move_up_profile(int i)
{
    // A move that reports no change, such as one with nowhere to go, does not mark the study as
    // modified.
    if (model_sequence::move_up(_profiles, i))
        modified();
}

void Reach::move_down_profile(int i)
{
    if (model_sequence::move_down(_profiles, i))
        modified();
}

void Reach::sort(bool reversed)
{
    sort_timer([&] {
        model_sequence::sort<ProfileXYZ>(
            _profiles, reversed, [](const ProfileXYZ& a, const ProfileXYZ& b) { return a.kp() < b.kp(); });
        modified();
    });
}

void Reach::sort_with_indexes(const std::vector<int>& indexes)
{
    // A length mismatch is logged either way, but only a list that is too short throws, because
    // stable_reorder reads one key per cross-section; surplus keys are ignored. Keys 2, 0, 1 turn
    // the order A, B, C into B, C, A.
    sort_indexes_timer([&] {
        if (indexes.size() != _profiles.size())
            logger::critical(QStringLiteral("Indexes list do not correspond to profile list"));
        if (indexes.size() < _profiles.size())
            throw std::out_of_range("no sort key for some profiles");
        stable_reorder(_profiles, indexes);
        modified();
    });
}

// Cross-sections without points are left out, since their z_min and z_max would throw. The result
// can therefore be shorter than the list, and its index is not a profile position. The call on
// front() only names a type and is not evaluated, so an empty list is fine.
template <class F> auto Reach::of_complete_profiles(F value) const
{
    std::vector<decltype(value(*_profiles.front()))> values;
    for (const ProfileXYZPtr& p : _profiles)
        if (p->number_points() > 0)
            values.push_back(value(*p));
    return values;
}

std::vector<std::vector<double>> Reach::get_x() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.x(); });
}
std::vector<std::vector<double>> Reach::get_y() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.y(); });
}
std::vector<std::vector<double>> Reach::get_z() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.z(); });
}
std::vector<double> Reach::get_z_min() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.z_min(); });
}
std::vector<double> Reach::get_z_max() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.z_max(); });
}

// Every cross-section counts here, with or without points, so index i is the position in the list.
std::vector<double> Reach::get_kp() const
{
    std::vector<double> values;
    for (const ProfileXYZPtr& p : _profiles)
        values.push_back(p->kp());
    return values;
}

// It uses the same filter as get_z_min and get_z_max, so entry i of each belongs to the same
// cross-section.
std::vector<double> Reach::get_kp_complete_profiles() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.kp(); });
}

double Reach::get_kp_min() const
{
    const auto kp = get_kp();
    // On an empty list min_element would return the end iterator, which must not be dereferenced.
    return kp.empty() ? 0.0 : *std::min_element(kp.begin(), kp.end());
}

double Reach::get_kp_max() const
{
    const auto kp = get_kp();
    return kp.empty() ? 0.0 : *std::max_element(kp.begin(), kp.end());
}

std::vector<std::vector<double>> Reach::get_sl() const
{
    // One entry goes in per cross-section, even one without points, so that the columns follow the
    // full list and not the filtered one of get_x.
    std::vector<SedimentLayerPtr> layers;
    layers.reserve(_profiles.size());
    for (const ProfileXYZPtr& p : _profiles)
        layers.push_back(p->sl());
    return sediment_heights(layers);
}

// A guide line is complete when every cross-section has a point of that name. With names {A, B} in
// the first and {A} in the second, the union is {A, B}, the second lacks B, so B is incomplete and
// A complete. A single cross-section without named points makes every name incomplete.
std::optional<std::pair<Reach::GuideNames, Reach::GuideNames>> Reach::compute_guidelines()
{
    return guidelines_timer([&] {
        // One walk over the points: a reach holds hundreds of thousands.
        std::vector<GuideNames> names_per_profile;
        names_per_profile.reserve(_profiles.size());
        std::vector<PointXYZPtr> named;
        GuideNames guides;
        for (const ProfileXYZPtr& p : _profiles) {
            GuideNames names;
            for (const PointXYZPtr& point : p->points())
                if (point->is_named()) {
                    // The set counts a name once per cross-section, but `named` takes each point,
                    // so a name used twice in one cross-section puts two points on its line.
                    names.insert(point->name());
                    named.push_back(point);
                }
            guides.insert(names.begin(), names.end());
            names_per_profile.push_back(std::move(names));
        }
        // What each cross-section lacks from the union is collected here. set_difference needs
        // sorted ranges, which std::set provides, and the target set absorbs a name missing in
        // several places.
        GuideNames incomplete;
        for (const GuideNames& names : names_per_profile)
            std::set_difference(
                guides.begin(), guides.end(), names.begin(), names.end(), std::inserter(incomplete, incomplete.end()));
        GuideNames complete;
        std::set_difference(guides.begin(), guides.end(), incomplete.begin(), incomplete.end(),
            std::inserter(complete, complete.end()));

        _guidelines.clear();
        for (const QString& name : guides)
            _guidelines[name];
        // `named` was filled in list order, so the points of each line follow the order of the
        // cross-sections.
        for (const PointXYZPtr& point : named)
            _guidelines[point->name()].push_back(point);
        _complete_guidelines = complete;
        _incomplete_guidelines = incomplete;
        modified();
        return std::make_pair(complete, incomplete);
    });
}

std::vector<std::vector<double>> Reach::guideline_values(double (PointXYZ::*value)() const)
{
    // Lines already held are reused as they stand; a fresh set takes a call to compute_guidelines.
    // A reach without named points holds none, so it is walked again on each call.
    if (_guidelines.empty())
        compute_guidelines();
    std::vector<std::vector<double>> lines;
    for (const QString& name : _complete_guidelines) {
        const auto it = _guidelines.find(name);
        if (it == _guidelines.end())
            continue;
        std::vector<double> line;
        for (const PointXYZPtr& point : it->second)
            line.push_back(((*point).*value)());
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::vector<double>> Reach::get_guidelines_x() { return guideline_values(&PointXYZ::x); }

std::vector<std::vector<double>> Reach::get_guidelines_y() { return guideline_values(&PointXYZ::y); }

std::vector<std::vector<double>> Reach::get_guidelines_z() { return guideline_values(&PointXYZ::z); }

std::optional<StContent> Reach::read_file_st(const QString& path) const
{
    return read_timer([&] { return st_file::read(path); });
}

std::optional<std::vector<ProfileXYZPtr>> Reach::import_geometry(const QString& path)
{
    return import_timer([&] {
        std::vector<ProfileXYZPtr> imported;
        // Each way out after the file is read goes through here, so cross-sections converted
        // before a fault are still placed, in file order.
        const auto placed = [&] {
            _profiles.insert(_profiles.begin(), imported.begin(), imported.end());
            renumber();
            return imported;
        };
        const std::optional<StContent> content = read_file_st(path);
        if (!content)
            return placed();
        try {
            // The closed point lists set the count. Headers beyond it are ignored, while a list
            // without a header stops the import at that cross-section; without any header nothing
            // is imported.
            const size_t count = content->headers.empty() ? 0 : content->profiles.size();
            for (size_t i = 0; i < count; ++i) {
                if (i >= content->headers.size())
                    throw std::runtime_error(
                        QStringLiteral("%1: no header for cross-section %2").arg(path).arg(i + 1).toStdString());
                const StRow& header = content->headers[i];
                const QStringList& h = header.fields;
                std::shared_ptr<ProfileXYZ> profile;
                try {
                    // parse gives every header six fields, so these indexes exist. The number h[0]
                    // must convert even though renumber replaces it, and the point count h[3] is
                    // not read, since the rows themselves decide.
                    profile = std::make_shared<ProfileXYZ>(std::nullopt, h[5], PointXYZ::to_float(h[4]), to_int(h[0]),
                        to_int(h[1]), to_int(h[2]), this, _status);
                } catch (const std::exception& e) {
                    fault_at(path, header.line, e);
                }
                std::vector<PointXYZPtr> points;
                points.reserve(content->profiles[i].size());
                for (const StRow& row : content->profiles[i]) {
                    const QStringList& f = row.fields;
                    try {
                        // parse keeps only rows of three or four fields, so the coordinates are
                        // present and just the name may be missing.
                        points.push_back(std::make_shared<PointXYZ>(PointXYZ::to_float(f[0]), PointXYZ::to_float(f[1]),
                            PointXYZ::to_float(f[2]), f.size() > 3 ? f[3] : QString(), profile.get(), _status));
                    } catch (const std::exception& e) {
                        fault_at(path, row.line, e);
                    }
                }
                profile->set_points(std::move(points));
                // The cross-section joins the list only once all its points have converted, so a
                // bad row leaves out that whole cross-section and not just the row.
                imported.push_back(std::move(profile));
            }
            if (count > 0)
                modified();
        } catch (const std::exception& e) {
            logger::error(QStringLiteral("Import of '%1' stopped: %2").arg(path, QString::fromUtf8(e.what())));
        }
        return placed();
    });
}

void Reach::export_reach(const QString& path) const { st_file::write(path, _profiles, st_file::Variant::Mesher); }

// Each slope is the change in lowest point over the change in KP between neighbours in list order:
// from 10 at KP 0 to 9 at KP 100 gives -0.01. Any exception on the way, including that of a
// cross-section without points, ends in the logged 0.
double Reach::get_incline_median_mean() const
{
    try {
        std::vector<double> slopes;
        for (size_t i = 1; i < _profiles.size(); ++i) {
            const ProfileXYZ& a = *_profiles[i - 1];
            const ProfileXYZ& b = *_profiles[i];
            const double run = b.kp() - a.kp();
            if (run == 0.0)
                throw std::domain_error(QStringLiteral("cross-sections %1 and %2 share the KP %3")
                                            .arg(a.id())
                                            .arg(b.id())
                                            .arg(decimal_text(a.kp()))
                                            .toStdString());
            slopes.push_back((b.z_min() - a.z_min()) / run);
        }
        // Sorting brings the extreme slopes to both ends, where the trimming takes them off.
        std::sort(slopes.begin(), slopes.end());
        // Rounded half to even, as the default rounding mode does.
        const auto trim = size_t(std::nearbyint(double(slopes.size()) * 0.1));
        // About a tenth goes from each end: 20 slopes lose 2 and 2, leaving 16; 15 give 1.5, which
        // rounds to 2 and leaves 11; 5 give 0.5, which rounds to 0 and keeps all.
        std::vector<double> kept = slopes;
        if (trim > 0)
            kept = std::vector<double>(slopes.begin() + std::ptrdiff_t(trim),
                slopes.end() - std::ptrdiff_t(std::min(trim, slopes.size() - trim)));
        logger::debug(QStringLiteral("Slopes: ") + numbers(slopes));
        logger::debug(QStringLiteral("Kept slopes: ") + numbers(kept));
        // This is the case of fewer than two cross-sections, and it avoids dividing by zero.
        if (kept.empty())
            throw std::domain_error("no slope to average");
        return std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size());
    } catch (const std::exception& e) {
        logger_exception(e);
        return 0.0;
    }
}

bool Reach::_db_create(const SqlExec& execute) { return ProfileXYZ::_db_create(execute); }

bool Reach::_db_update(const SqlExec& execute, const QString& version)
{
    return ProfileXYZ::_db_update(execute, version);
}

std::shared_ptr<Reach> Reach::_db_load(const SqlExec& execute, SqlData& data)
{
    auto reach = std::make_shared<Reach>(data.status, data.reach);
    // The rows stay in `data`, so later reaches loaded with the same `data` take their share
    // without another read.
    if (!data.geometry)
        data.geometry = GeometryRows::read(execute, data);
    reach->_profiles = data.geometry->take(reach->id(), reach.get());
    return reach;
}

bool Reach::_db_save(const SqlExec& execute, SqlData& data)
{
    // Clearing the reach's rows first also drops cross-sections that were deleted from the list
    // since the last save.
    execute(QStringLiteral("DELETE FROM geometry_profileXYZ WHERE reach = ?"), { id() });
    // `data.ind` carries the caller's own position. The loop borrows it to give each cross-section
    // its place, so it is put back afterwards.
    const int position = data.ind;
    for (size_t i = 0; i < _profiles.size(); ++i) {
        data.ind = int(i);
        _profiles[i]->_db_save(execute, data);
    }
    data.ind = position;
    return true;
}
