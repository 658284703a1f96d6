/*
 * Holds the cross-sections of one reach in the user's order and edits, imports, exports, stores
 * and summarises them. Edits change _profiles and then mark the status modified; insertions,
 * deletions and imports also renumber. A file is read in full by read_geometry before
 * place_profiles touches the reach, so a refused file changes nothing. The guide lines are a cache
 * filled by compute_guidelines: the getters fill it only when it is empty, so it must be computed
 * again after names or cross-sections change. Loading and saving go through the study-wide
 * SqlData.
 */
#include "core/geometry/Reach.h"

#include "core/geometry/GeometryRows.h"
#include "core/geometry/Reorder.h"
#include "core/model/river/RiverReach.h"
#include "core/model/tools/ModelSequence.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Timers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace {

// Each timer runs a method's body and gives its result back as an optional, empty when the body
// threw.
Timer sort_timer("geometry", "Reach::sort");
Timer sort_indexes_timer("geometry", "Reach::sort_with_indexes");
Timer guidelines_timer("geometry", "Reach::compute_guidelines");
Timer import_timer("geometry", "Reach::import_geometry");
Timer read_timer("geometry", "Reach::read_file_st");
Timer read_geometry_timer("geometry", "Reach::read_geometry");

QString numbers(const std::vector<double>& values)
{
    QStringList texts;
    // Seventeen significant digits are enough to tell any two doubles apart in the log.
    for (double v : values)
        texts << QString::number(v, 'g', 17);
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// Conversions of an imported file's fields; the reason names the line.
FileFormatError refused(const QString& path, int line, const QString& what)
{
    // The reason goes in last, so a percent sign in the file text it quotes is not taken for a
    // place marker.
    return FileFormatError(path, QCoreApplication::translate("StFile", "line %1: %2").arg(line).arg(what));
}

// The row must have the field: the index is not checked here. Blanks around the number are
// accepted, while "12.0", an empty field or a value too large for an int is refused, with at most
// 64 characters of it quoted.
int whole_number(const QString& path, const StRow& row, int field)
{
    bool ok = false;
    const int value = row.fields[field].trimmed().toInt(&ok);
    if (!ok)
        throw refused(path, row.line,
            QCoreApplication::translate("StFile", "“%1” is not a whole number (cross-section number or code)")
                .arg(row.fields[field].left(64)));
    return value;
}

// Turns the conversion error, which knows nothing of the file, into one that names the path and
// line. The argument what is an untranslated pattern with one place marker for the field's text.
double number(const QString& path, const StRow& row, int field, const char* what)
{
    try {
        return PointXYZ::to_float(row.fields[field]);
    } catch (const std::invalid_argument&) {
        throw refused(path, row.line, QCoreApplication::translate("StFile", what).arg(row.fields[field].left(64)));
    }
}

// Only marked for translation here: these constants are set before a translator can be installed,
// so the text is looked up where it is thrown.
const char* const kp_not_number = QT_TRANSLATE_NOOP("StFile", "the KP “%1” is not a number");
const char* const coordinate_not_number = QT_TRANSLATE_NOOP("StFile", "the coordinate “%1” is not a number");
const char* const no_section = QT_TRANSLATE_NOOP(
    "StFile", "it holds no cross-section (a header line, point lines, then the end line “999.999 999.999 999.999”)");
const char* const no_header
    = QT_TRANSLATE_NOOP("StFile", "a cross-section header (number, two codes, point count, KP, name) is expected here");
const char* const no_end = QT_TRANSLATE_NOOP(
    "StFile", "the cross-section that starts here has no end line “999.999 999.999 999.999”: the file is cut short");

// Looks at the two ends only: 0, 500, 300 counts as increasing and gives 1. The result is 0 for
// fewer than two KPs or when both ends are equal.
double direction_of(const std::vector<double>& kps)
{
    if (kps.size() < 2 || kps.back() == kps.front())
        return 0.0;
    return kps.back() > kps.front() ? 1.0 : -1.0;
}

// The length of the first interval that has one, from the start or from
// the end of the list; 0 when there is none.
double interval_from(const std::vector<double>& kps, bool from_end)
{
    // For 0, 100, 250 the first interval is 100 from the start and 150 from the end. For 0, 100,
    // 100 the end has no length at first, so the walk goes back one pair and finds 100.
    for (size_t i = 1; i < kps.size(); ++i) {
        const double a = from_end ? kps[kps.size() - i] : kps[i - 1];
        const double b = from_end ? kps[kps.size() - i - 1] : kps[i];
        if (a != b)
            return std::fabs(b - a);
    }
    return 0.0;
}

}

Reach::Reach(SavedStatusPtr status, RiverReach* parent)
    : _status(std::move(status))
    , _parent(parent)
{
}

// The id is that of the river reach, and it is the key under which _db_load and _db_save find the
// cross-sections. Without a parent it is 0.
qint64 Reach::id() const { return _parent ? _parent->id() : 0; }

QString Reach::name() const { return _parent ? _parent->name() : QString(); }

ProfileXYZPtr Reach::profile(int i) const
{
    if (i < 0 || i >= number_profiles())
        return nullptr;
    return _profiles[size_t(i)];
}

// An exact comparison: a KP that differs by rounding is not found, and several cross-sections may
// share one.
std::vector<ProfileXYZPtr> Reach::get_profiles_from_kp(double kp) const
{
    std::vector<ProfileXYZPtr> found;
    for (const ProfileXYZPtr& p : _profiles)
        if (p->kp() == kp)
            found.push_back(p);
    return found;
}

// Numbers start at 1 where positions start at 0, and they replace those read from a file. Moves
// and sorts do not come through here, so there the numbers travel with their cross-sections.
void Reach::renumber()
{
    for (size_t i = 0; i < _profiles.size(); ++i)
        _profiles[i]->set_num(int(i) + 1);
}

ProfileXYZPtr Reach::insert(int i)
{
    auto profile = std::make_shared<ProfileXYZ>(std::nullopt, QString(), 0.0, 0, 0, 0, this, _status);
    insert_profile(i, profile);
    return profile;
}

void Reach::insert_profile(int i, ProfileXYZPtr profile)
{
    // Must come before the insertion, which moves the pointer away and leaves it null.
    profile->set_reach(this);
    model_sequence::insert(_profiles, i, std::move(profile));
    renumber();
    modified();
}

void Reach::delete_(const std::set<int>& indexes)
{
    // The positions are turned into cross-sections first, so that removing one cannot shift the
    // meaning of the others.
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
    // A move that is not made, such as one up from the first place, leaves the study unmodified.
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
    sort_indexes_timer([&] {
        // Too many indexes are only logged and the sort goes on. Too few throw before anything is
        // reordered, and since the timer swallows the exception, the caller sees an unchanged list
        // and no error.
        if (indexes.size() != _profiles.size())
            logger::critical(QStringLiteral("Indexes list do not correspond to profile list"));
        if (indexes.size() < _profiles.size())
            throw std::out_of_range("no sort key for some profiles");
        stable_reorder(_profiles, indexes);
        modified();
    });
}

// Leaves out cross-sections without points, for which z_min and z_max would throw. Results are
// thus not indexed like _profiles: with three cross-sections, the second one empty, get_z_min
// gives two values and get_kp three.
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

std::vector<double> Reach::get_kp() const
{
    std::vector<double> values;
    for (const ProfileXYZPtr& p : _profiles)
        values.push_back(p->kp());
    return values;
}

// The KPs to pair with get_x, get_y, get_z, get_z_min and get_z_max, which skip the same
// cross-sections.
std::vector<double> Reach::get_kp_complete_profiles() const
{
    return of_complete_profiles([](const ProfileXYZ& p) { return p.kp(); });
}

// Searches the whole list, as the cross-sections need not be in KP order. A result of 0 may also
// mean an empty reach.
double Reach::get_kp_min() const
{
    const auto kp = get_kp();
    return kp.empty() ? 0.0 : *std::min_element(kp.begin(), kp.end());
}

double Reach::get_kp_max() const
{
    const auto kp = get_kp();
    return kp.empty() ? 0.0 : *std::max_element(kp.begin(), kp.end());
}

// Rows are layers and columns are cross-sections, those without points included, so the columns
// line up with get_kp.
std::vector<std::vector<double>> Reach::get_sl() const
{
    std::vector<SedimentLayerPtr> layers;
    layers.reserve(_profiles.size());
    for (const ProfileXYZPtr& p : _profiles)
        layers.push_back(p->sl());
    return sediment_heights(layers);
}

// Sorts the point names into complete ones, found in every cross-section, and incomplete ones,
// missing from at least one. With A and B in the first cross-section and A alone in the second, A
// is complete and B incomplete. A cross-section without named points makes all names incomplete.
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
                    names.insert(point->name());
                    named.push_back(point);
                }
            guides.insert(names.begin(), names.end());
            names_per_profile.push_back(std::move(names));
        }
        // What each cross-section lacks of the full set of names is gathered here, and the
        // complete names are those left over.
        GuideNames incomplete;
        for (const GuideNames& names : names_per_profile)
            std::set_difference(
                guides.begin(), guides.end(), names.begin(), names.end(), std::inserter(incomplete, incomplete.end()));
        GuideNames complete;
        std::set_difference(guides.begin(), guides.end(), incomplete.begin(), incomplete.end(),
            std::inserter(complete, complete.end()));

        // Rebuilt from nothing, so a name no longer used leaves no line behind. The points were
        // gathered cross-section by cross-section, which makes each line run along the reach. A
        // name used twice in one cross-section puts both points in the line.
        _guidelines.clear();
        for (const QString& name : guides)
            _guidelines[name];
        for (const PointXYZPtr& point : named)
            _guidelines[point->name()].push_back(point);
        _complete_guidelines = complete;
        _incomplete_guidelines = incomplete;
        // A cache of what the points say: drawing the reach changes nothing to save.
        return std::make_pair(complete, incomplete);
    });
}

// Gives one coordinate, chosen by the member pointer, along each complete guide line. Coordinates
// are read from the points at each call, so a moved point shows at once; only names and membership
// come from the cache.
std::vector<std::vector<double>> Reach::guideline_values(double (PointXYZ::*value)() const)
{
    // A reach without named points keeps an empty cache and is walked again at each call.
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

// Gives the raw rows and leaves the reach alone. The result is empty when the reading threw.
std::optional<StContent> Reach::read_file_st(const QString& path) const
{
    return read_timer([&] { return st_file::read(path); });
}

// Puts the file's cross-sections in front of the reach and returns the same objects it placed. A
// refusal is logged and gives an empty list, which cannot be mistaken for a success, because a
// file without cross-sections is itself refused.
std::optional<std::vector<ProfileXYZPtr>> Reach::import_geometry(const QString& path)
{
    return import_timer([&] {
        std::vector<ProfileXYZPtr> imported;
        try {
            imported = read_geometry(path);
        } catch (const FileFormatError& e) {
            logger::error(QStringLiteral("Import of '%1' refused: %2").arg(path, e.reason()));
            return imported;
        }
        place_profiles(imported, Placement::Front);
        return imported;
    });
}

// Builds the cross-sections of a file, all or none. They already point to this reach and its
// status but are not in its list: that is left to place_profiles.
std::vector<ProfileXYZPtr> Reach::read_geometry(const QString& path)
{
    // The timer logs and swallows what it times; the reason goes on to the
    // caller, who shows it.
    std::optional<FileFormatError> refusal;
    const auto built = read_geometry_timer([&] {
        std::vector<ProfileXYZPtr> sections;
        try {
            const StContent content = st_file::read(path);
            if (content.profiles.empty())
                throw FileFormatError(path, QCoreApplication::translate("StFile", no_section));
            if (!content.headerless.empty())
                throw refused(path, content.headerless.front(), QCoreApplication::translate("StFile", no_header));
            if (content.unclosed)
                throw refused(path, *content.unclosed, QCoreApplication::translate("StFile", no_end));
            // Every closed cross-section has its header: they pair one to one.
            for (size_t i = 0; i < content.profiles.size(); ++i) {
                const StRow& header = content.headers[i];
                // Field by field, so that the first fault of a line is the one named.
                const int num = whole_number(path, header, 0);
                const int code1 = whole_number(path, header, 1);
                const int code2 = whole_number(path, header, 2);
                // Field 3, the point count, is not compared with anything: the rows gathered for
                // the cross-section decide how many points it has.
                const double kp = number(path, header, 4, kp_not_number);
                auto profile = std::make_shared<ProfileXYZ>(
                    std::nullopt, header.fields[5], kp, num, code1, code2, this, _status);
                std::vector<PointXYZPtr> points;
                points.reserve(content.profiles[i].size());
                for (const StRow& row : content.profiles[i]) {
                    const double x = number(path, row, 0, coordinate_not_number);
                    const double y = number(path, row, 1, coordinate_not_number);
                    const double z = number(path, row, 2, coordinate_not_number);
                    // The name is an optional fourth field. The owner is passed as a plain
                    // pointer, as the cross-section holds its points and not the reverse.
                    points.push_back(std::make_shared<PointXYZ>(
                        x, y, z, row.fields.size() > 3 ? row.fields[3] : QString(), profile.get(), _status));
                }
                profile->set_points(std::move(points));
                sections.push_back(std::move(profile));
            }
        } catch (const FileFormatError& e) {
            // Kept outside the timed body and thrown again after it. The clearing drops the
            // cross-sections built before the faulty line.
            refusal = e;
            sections.clear();
        }
        return sections;
    });
    if (refusal)
        throw *refusal;
    // Reached when something other than a format error was thrown: the timer has logged it, and
    // the caller still gets an exception it can show.
    if (!built)
        throw FileFormatError(path, QCoreApplication::translate("StFile", "it could not be read whole"));
    return *built;
}

void Reach::place_profiles(std::vector<ProfileXYZPtr> sections, Placement where)
{
    // The KPs are worked out before the insertion, while the last cross-section of the list is
    // still the reach's own.
    if (where == Placement::Append) {
        const std::vector<double> kps = appended_kps(sections);
        for (size_t i = 0; i < sections.size(); ++i)
            sections[i]->set_kp(kps[i]);
    }
    if (where == Placement::Replace)
        _profiles.clear();
    for (const ProfileXYZPtr& p : sections)
        p->set_reach(this);
    // Inserting the range at once keeps the file's order at the front as well as at the end. For a
    // replacement the list is empty by now, so the end is also the start.
    _profiles.insert(where == Placement::Front ? _profiles.begin() : _profiles.end(), sections.begin(), sections.end());
    renumber();
    modified();
}

// Appending chains a second surveyed stretch after the reach, the way a
// river engineer joins two surveys:
// - the KPs run the reach's way: up or down as its first and last ones do
//   (a reach of one KP takes the file's way, increasing when neither has
//   one);
// - a file that already runs that way beyond the reach's last KP was
//   surveyed in the same reckoning: its KPs stay as they are;
// - otherwise the file's first cross-section goes one interval past the
//   reach's last, and every other keeps its distance from the first, turned
//   the reach's way when the file runs the other. The interval is the
//   reach's last one: it is the spacing the reach ends with at the join,
//   and it exists even for a file of one cross-section. A reach without
//   one (a single cross-section, or all at one KP) takes the file's first
//   interval. When neither has one nothing tells the distance: the first
//   imported KP is the reach's last, for the user to set, and the geometry
//   check names it until then.
std::vector<double> Reach::appended_kps(const std::vector<ProfileXYZPtr>& sections) const
{
    // A reach at 0, 100, 250 and a file at 0, 50, 120: the file starts before 250, the step is
    // 150, and the KPs become 400, 450, 520. Listed as 120, 50, 0, the file runs the other way, is
    // turned, and gives 400, 470, 520. A file at 300, 350 stays as it is.
    std::vector<double> file;
    file.reserve(sections.size());
    for (const ProfileXYZPtr& p : sections)
        file.push_back(p->kp());
    if (_profiles.empty() || file.empty())
        return file;
    const std::vector<double> reach = get_kp();
    const double file_way = direction_of(file);
    double way = direction_of(reach);
    // From here on the way is 1 or -1, which the sign tests and the step below depend on.
    if (way == 0.0)
        way = file_way != 0.0 ? file_way : 1.0;
    const double last = reach.back();
    // A file of one KP has way 0 and passes the first test, so 300 after 250 is kept. A file
    // starting exactly at the last KP is not beyond it and gets moved.
    if (file_way != -way && (file.front() - last) * way > 0)
        return file;
    double step = interval_from(reach, true);
    // After a single cross-section at 250, a file at 0, 50, 120 lends its first interval of 50 and
    // becomes 300, 350, 420.
    if (step == 0.0)
        step = interval_from(file, false);
    const double turn = file_way == -way ? -1.0 : 1.0;
    std::vector<double> kps;
    kps.reserve(file.size());
    for (double kp : file)
        kps.push_back(last + way * step + turn * (kp - file.front()));
    return kps;
}

void Reach::export_reach(const QString& path) const { st_file::write(path, _profiles, st_file::Variant::Mesher); }

// Averages the bed slopes between neighbouring cross-sections after dropping the steepest tenth at
// each end of the sorted list. Slopes keep their sign: lowest points of 10 m at KP 0 and 9 m at KP
// 100 give -0.01. The KPs may run either way, as drop and distance then change sign together.
double Reach::get_incline_median_mean() const
{
    try {
        std::vector<double> slopes;
        for (size_t i = 1; i < _profiles.size(); ++i) {
            const ProfileXYZ& a = *_profiles[i - 1];
            const ProfileXYZ& b = *_profiles[i];
            const double run = b.kp() - a.kp();
            // Caught here because the division would give an infinite or undefined slope. One
            // shared KP makes the whole result 0.
            if (run == 0.0)
                throw std::domain_error(QStringLiteral("cross-sections %1 and %2 share the KP %3")
                                            .arg(a.id())
                                            .arg(b.id())
                                            .arg(decimal_text(a.kp()))
                                            .toStdString());
            slopes.push_back((b.z_min() - a.z_min()) / run);
        }
        std::sort(slopes.begin(), slopes.end());
        // Rounded half to even, as the default rounding mode does.
        const auto trim = size_t(std::nearbyint(double(slopes.size()) * 0.1));
        std::vector<double> kept = slopes;
        // With 20 slopes two go from each end and 16 stay; with 5 the half rounds to 0 and all
        // stay.
        if (trim > 0)
            kept = std::vector<double>(slopes.begin() + std::ptrdiff_t(trim),
                slopes.end() - std::ptrdiff_t(std::min(trim, slopes.size() - trim)));
        logger::debug(QStringLiteral("Slopes: ") + numbers(slopes));
        logger::debug(QStringLiteral("Kept slopes: ") + numbers(kept));
        // Happens with fewer than two cross-sections, and avoids dividing by a count of 0.
        if (kept.empty())
            throw std::domain_error("no slope to average");
        return std::accumulate(kept.begin(), kept.end(), 0.0) / double(kept.size());
    } catch (const std::exception& e) {
        // Failures end here, including a cross-section without a usable elevation, so 0 can mean a
        // flat bed or no answer.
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
    // The first reach loaded reads the rows of the whole study and leaves them in data, where the
    // next ones find them.
    if (!data.geometry)
        data.geometry = GeometryRows::read(execute, data);
    // Assigned directly, without marking the status modified, since loading is not an edit.
    reach->_profiles = data.geometry->take(reach->id(), reach.get());
    return reach;
}

bool Reach::_db_save(const SqlExec& execute, SqlData& data)
{
    // The old rows go first, so that cross-sections removed from the list do not stay in the
    // store.
    execute(QStringLiteral("DELETE FROM geometry_profileXYZ WHERE reach = ?"), { id() });
    // The index in data is shared along the whole save, and the loop below uses it for the
    // positions within this reach. The caller's value is put back afterwards.
    const int position = data.ind;
    for (size_t i = 0; i < _profiles.size(); ++i) {
        data.ind = int(i);
        _profiles[i]->_db_save(execute, data);
    }
    data.ind = position;
    return true;
}
