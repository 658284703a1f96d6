/*
 * Maps river reaches to GIS layers. export_gis turns each GisReach into a MapReach of borrowed
 * points, find_peaks adds the highest level and discharge of each cross-section, and limits_of
 * derives the water limits from those levels. The layer functions only describe their work: each
 * returns a LayerJob whose fill reads the mapped reaches by reference when Output::write calls it,
 * so these must stay alive and unchanged until then. Output creates the datasets under temporary
 * names, and close() gives them their final ones.
 */
#include "core/gis/GisExport.h"

#include "core/gis/Crs.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/tools/Exceptions.h"
#include "core/tools/Logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <gdal_priv.h>
#include <map>
#include <mutex>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace {

// GDAL reports a failure through its error handler: quiet while we write,
// the last message is the reason we give.
class QuietGdal {
public:
    QuietGdal()
    {
        // Drivers are registered once per process, whichever thread comes first; the handler and
        // the error reset are done for each object, so that reason() does not report a message
        // older than the guard.
        static std::once_flag registered;
        std::call_once(registered, [] { GDALAllRegister(); });
        CPLPushErrorHandler(CPLQuietErrorHandler);
        CPLErrorReset();
    }
    ~QuietGdal() { CPLPopErrorHandler(); }
    QuietGdal(const QuietGdal&) = delete;
    QuietGdal& operator=(const QuietGdal&) = delete;

    static QString reason()
    {
        const QString message = QString::fromUtf8(CPLGetLastErrorMsg());
        return message.isEmpty() ? QCoreApplication::translate("GisExport", "the GIS library gave no reason") : message;
    }
};

struct Field {
    const char* name;
    OGRFieldType type;
};

// One layer being written: fields by position, one feature at a time.
class Layer {
public:
    // The feature is laid out from the layer's definition as it is now, so the fields must already
    // exist: Output::create adds them before a Layer is made.
    Layer(OGRLayer* layer, QString file)
        : _layer(layer)
        , _file(std::move(file))
        , _feature(layer->GetLayerDefn())
    {
    }
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    Layer& set(int field, const QString& text)
    {
        _feature.SetField(field, text.toUtf8().constData());
        return *this;
    }
    Layer& set(int field, double value)
    {
        _feature.SetField(field, value);
        return *this;
    }
    Layer& set(int field, const std::optional<double>& value)
    {
        // No value leaves the field as it is, which is empty, since add() clears the fields after
        // each feature.
        if (value)
            _feature.SetField(field, *value);
        return *this;
    }
    // Writes the feature with `geometry` (none when null) and starts the next.
    void add(OGRGeometry* geometry)
    {
        // The feature takes ownership of the geometry, so it is freed with the feature even when
        // the write below throws.
        _feature.SetGeometryDirectly(geometry);
        // CreateFeature stores the identifier it gave in the feature. As the same feature serves
        // again, the identifier is cleared so that the layer assigns a new one each time.
        _feature.SetFID(OGRNullFID);
        if (_layer->CreateFeature(&_feature) != OGRERR_NONE)
            throw FileWriteError(_file, QuietGdal::reason());
        // Frees the written geometry and empties the fields. Without this, a cross-section that
        // has no peak would show the peak of the one before it.
        _feature.SetGeometryDirectly(nullptr);
        for (int i = 0; i < _feature.GetFieldCount(); ++i)
            _feature.SetFieldNull(i);
    }

private:
    OGRLayer* _layer;
    QString _file;
    OGRFeature _feature;
};

// A layer to write: its definition, and what fills it.
struct LayerJob {
    const char* name;
    OGRwkbGeometryType type;
    // The order here sets the field numbers that `fill` passes to Layer::set: the two must change
    // together.
    std::vector<Field> fields;
    std::function<void(Layer&)> fill;
};

// Where the layers go: each file is written under a temporary name beside
// its own and takes that name only once every layer is written, so a failed
// export leaves the previous files as they were.
class Output {
public:
    // Checks the extension, the driver and the reference system before any file is created, so a
    // wrong argument throws with nothing to undo on disk.
    Output(const QString& path, const QString& crs)
        : _path(QFileInfo(path).absoluteFilePath())
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix != QLatin1String("gpkg") && suffix != QLatin1String("geojson"))
            throw FileWriteError(
                _path, QCoreApplication::translate("GisExport", "the name must end in .gpkg or .geojson"));
        _geojson = suffix == QLatin1String("geojson");
        _driver = GetGDALDriverManager()->GetDriverByName(_geojson ? "GeoJSON" : "GPKG");
        if (!_driver)
            throw FileWriteError(
                _path, QCoreApplication::translate("GisExport", "the GIS library has no driver for this format"));
        if (!crs.isEmpty()) {
            _srs.emplace();
            if (!read_crs(crs, *_srs))
                throw std::invalid_argument(
                    QCoreApplication::translate("GisExport", "Unknown coordinate reference system '%1'")
                        .arg(crs)
                        .toStdString());
            // GDAL otherwise follows the authority's axis order, which for EPSG:4326 is latitude
            // first. The points are written x then y, so the order is fixed to easting or
            // longitude first.
            _srs->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
        } else if (!_geojson) {
            // A GeoPackage layer without a reference system gets the
            // "undefined geographic" one, in degrees, and a GIS would place
            // metres as such: the undefined Cartesian one says no more than
            // the coordinates do.
            _srs.emplace();
            _srs->SetFromUserInput("LOCAL_CS[\"Undefined cartesian SRS\"]");
        }
    }
    ~Output()
    {
        // After a successful close() the list is empty and nothing happens here. After a failure
        // it closes the datasets still open and deletes the temporary files.
        for (File& file : _files) {
            if (file.dataset)
                GDALClose(file.dataset);
            QFile::remove(file.temporary);
        }
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // Creates the layers, then fills them: in turn in the GeoPackage, at
    // once in GeoJSON files, where each layer has a dataset of its own.
    // `figures`: the significant figures of the numbers of a GeoJSON file.
    void write(const std::vector<LayerJob>& jobs, int figures)
    {
        if (!_geojson) {
            for (const LayerJob& job : jobs) {
                OGRLayer* created = create(job, figures);
                Layer layer(created, _files.back().path);
                job.fill(layer);
            }
            return;
        }
        // Creating a layer reads the one reference system: in turn.
        std::vector<std::pair<OGRLayer*, QString>> created;
        // All the layers exist before the first thread starts, so _files no longer changes while
        // they run. The path is copied because _files may move its elements as it grows.
        for (const LayerJob& job : jobs) {
            OGRLayer* layer = create(job, figures);
            created.emplace_back(layer, _files.back().path);
        }
        std::vector<std::future<void>> filled;
        for (size_t i = 0; i < jobs.size(); ++i)
            filled.push_back(std::async(std::launch::async, [&, i] {
                // GDAL's error handler and last error belong to each thread.
                const QuietGdal gdal;
                // Each task works on a layer of its own dataset, and the reaches behind the jobs
                // are only read, so the tasks need no lock.
                Layer layer(created[i].first, created[i].second);
                jobs[i].fill(layer);
            }));
        for (std::future<void>& f : filled)
            f.wait();
        // get() rethrows what a task threw, the first in job order when several failed. By then
        // every task has ended and no dataset is still in use.
        for (std::future<void>& f : filled)
            f.get();
    }

    // Closes every file and gives each its name; the files written.
    QStringList close()
    {
        // The last layer's transaction is still open here, as create() commits only the one before
        // it.
        commit();
        QStringList written;
        for (File& file : _files) {
            // Drivers may write buffered data only on closing, so a full disk can show up here
            // first. GDALClose is judged by the last error, which is why older errors are cleared
            // for each file.
            CPLErrorReset();
            GDALClose(file.dataset);
            // Set to null at once, so that the destructor does not close the dataset a second time
            // if a check throws.
            file.dataset = nullptr;
            if (CPLGetLastErrorType() >= CE_Failure)
                throw FileWriteError(file.path, QuietGdal::reason());
        }
        // Renaming starts only when every file has closed without an error. std::rename replaces
        // an existing file, which QFile::rename refuses to do.
        for (File& file : _files) {
            if (std::rename(QFile::encodeName(file.temporary).constData(), QFile::encodeName(file.path).constData())
                != 0)
                throw FileWriteError(file.path, qt_error_string(errno));
            written << file.path;
        }
        // The files now bear their final names: with the list emptied, the destructor has nothing
        // left to close or remove.
        _files.clear();
        return written;
    }

private:
    struct File {
        QString path;
        QString temporary;
        GDALDataset* dataset = nullptr;
    };

    // A new layer, in the GeoPackage or in a file of its own.
    OGRLayer* create(const LayerJob& job, int figures)
    {
        // Ends the transaction of the previous GeoPackage layer before the dataset gets another
        // one. For the first layer, and for GeoJSON, there is none and this does nothing.
        commit();
        // GeoJSON opens a file for each layer; the GeoPackage is opened by the first layer and
        // shared by the next ones.
        if (_geojson || _files.empty())
            open(_geojson ? sibling(job.name) : _path);
        File& file = _files.back();
        const QByteArray significant = "SIGNIFICANT_FIGURES=" + QByteArray::number(figures);
        const char* geojson_options[] = { significant.constData(), nullptr };
        OGRLayer* layer = file.dataset->CreateLayer(
            job.name, _srs ? &*_srs : nullptr, job.type, _geojson ? const_cast<char**>(geojson_options) : nullptr);
        if (!layer)
            throw FileWriteError(file.path, QuietGdal::reason());
        for (const Field& f : job.fields) {
            OGRFieldDefn definition(f.name, f.type);
            if (layer->CreateField(&definition) != OGRERR_NONE)
                throw FileWriteError(file.path, QuietGdal::reason());
        }
        // A GeoPackage writes a feature per statement unless grouped.
        _in_transaction = !_geojson && file.dataset->StartTransaction() == OGRERR_NONE;
        return layer;
    }

    QString sibling(const char* layer) const
    {
        // completeBaseName drops the last extension only: "river.v2.geojson" and the layer
        // "thalweg" give "river.v2_thalweg.geojson", in the same directory.
        const QFileInfo info(_path);
        return info.dir().filePath(
            info.completeBaseName() + QLatin1Char('_') + QLatin1String(layer) + QStringLiteral(".geojson"));
    }

    void open(const QString& path)
    {
        // A file cannot be renamed onto a directory, which would otherwise show only in close(),
        // after all the layers were written.
        if (QFileInfo(path).isDir())
            throw FileWriteError(path, qt_error_string(EISDIR));
        const QFileInfo info(path);
        // The temporary name keeps the extension: the drivers look at it.
        const QString suffix = QLatin1Char('.') + info.suffix();
        // "river.gpkg" gives ".river-XXXXXX.gpkg", where mkstemps replaces the X's. Being in the
        // target's directory keeps both names on one file system, as rename requires.
        QByteArray name = QFile::encodeName(
            info.dir().filePath(QLatin1Char('.') + info.completeBaseName() + QStringLiteral("-XXXXXX") + suffix));
        // Made to learn whether the directory takes a file (and the system's
        // reason when not), then left for the driver to create afresh.
        const int fd = mkstemps(name.data(), int(QFile::encodeName(suffix).size()));
        if (fd < 0)
            throw FileWriteError(path, qt_error_string(errno));
        ::close(fd);
        ::unlink(name.constData());
        // Recorded before the driver runs, so that the destructor also removes what a failed
        // Create may have left behind.
        _files.push_back({ path, QFile::decodeName(name), nullptr });
        _files.back().dataset = _driver->Create(name.constData(), 0, 0, 0, GDT_Unknown, nullptr);
        if (!_files.back().dataset)
            throw FileWriteError(path, QuietGdal::reason());
    }

    void commit()
    {
        if (!_in_transaction)
            return;
        // Cleared before the commit, so that a failed one is not tried again by a later call.
        _in_transaction = false;
        if (_files.back().dataset->CommitTransaction() != OGRERR_NONE)
            throw FileWriteError(_files.back().path, QuietGdal::reason());
    }

    QString _path;
    bool _geojson = false;
    GDALDriver* _driver = nullptr;
    std::optional<OGRSpatialReference> _srs;
    std::vector<File> _files;
    bool _in_transaction = false;
};

bool has_coordinate(const PointXYZ& p) { return !p.is_nan(); }

// The caller owns the line and hands it on to Layer::add. Fewer than two points make no line: the
// null result gives a feature without geometry, or no feature at all in guide_lines.
OGRLineString* line_of(const std::vector<const PointXYZ*>& points)
{
    if (points.size() < 2)
        return nullptr;
    auto* line = new OGRLineString;
    line->setNumPoints(int(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        line->setPoint(int(i), points[i]->x(), points[i]->y(), points[i]->z());
    return line;
}

// The highest water level of a cross-section (its first time), and its
// largest discharge.
struct Peak {
    // Set together with `time`: when there is a level there is a time, which the comparison in
    // peak_of relies on.
    std::optional<double> level;
    std::optional<double> time;
    std::optional<double> discharge;
};

Peak peak_of(const results::Profile& profile, const TimeAxis& times)
{
    // Positions without a value are skipped. On equal levels the earlier time wins: 2.0 at 0 s,
    // 3.5 at 60 s and 3.5 at 120 s give 3.5 at 60 s. The discharge is followed separately and may
    // peak at another time.
    Peak peak;
    for (int position = 0; position < times.size(); ++position) {
        const double time = times.time(position);
        if (const std::optional<double> z = profile.z(position))
            if (!peak.level || *z > *peak.level || (*z == *peak.level && time < *peak.time)) {
                peak.level = z;
                peak.time = time;
            }
        if (const std::optional<double> q = profile.q(position))
            if (!peak.discharge || *q > *peak.discharge)
                peak.discharge = q;
    }
    return peak;
}

// A cross-section as the layers see it: its geometry, its points with
// coordinates, and its peak when the reach has results.
struct Section {
    // The pointers of a Section are borrowed: the reaches given to export_gis own what they point
    // to and must outlive it.
    const ProfileXYZ* geometry;
    std::vector<const PointXYZ*> points;
    const results::Profile* results;
    Peak peak;
};

struct MapReach {
    QString name;
    const TimeAxis* times;
    std::vector<Section> sections;
    // The largest coordinate, in absolute value.
    double largest = 0.0;
};

std::optional<MapReach> map_reach(const GisReach& reach)
{
    MapReach map { reach.geometry->name(), reach.times.get(), {} };
    std::vector<ProfileXYZPtr> profiles = reach.geometry->profiles();
    std::vector<results::ProfilePtr> results;
    // With results, the cross-sections are those the results refer to, not the reach's own list.
    // This keeps profiles[i] and results[i] the same cross-section in the loop below.
    if (reach.results) {
        results = reach.results->profiles();
        profiles.clear();
        for (const results::ProfilePtr& p : results)
            profiles.push_back(p->geometry());
    }
    if (profiles.empty()) {
        logger::warning(
            QStringLiteral("Reach '%1' has no cross-sections: it is left out of the GIS layers").arg(map.name));
        return std::nullopt;
    }
    bool located = false;
    for (size_t i = 0; i < profiles.size(); ++i) {
        Section section { profiles[i].get(), {}, results.empty() ? nullptr : results[i].get(), {} };
        for (const PointXYZPtr& point : profiles[i]->points())
            if (has_coordinate(*point)) {
                section.points.push_back(point.get());
                // One point with a nonzero x or y is enough to place the reach; elevations do not
                // count.
                located = located || point->x() != 0.0 || point->y() != 0.0;
                map.largest
                    = std::max({ map.largest, std::abs(point->x()), std::abs(point->y()), std::abs(point->z()) });
            }
        map.sections.push_back(std::move(section));
    }
    if (!located) {
        logger::warning(QStringLiteral(
            "The points of reach '%1' have no plan coordinates (all 0): it is left out of the GIS layers")
                            .arg(map.name));
        return std::nullopt;
    }
    return map;
}

// The driver's seventeen figures cost most of a GeoJSON export's time, and
// the coordinates are metres: the figures that keep the millimetres of the
// largest, and ten at least for the attributes (a time of a year in
// seconds, a discharge).
int significant_figures(const std::vector<MapReach>& reaches)
{
    double largest = 0.0;
    for (const MapReach& reach : reaches)
        largest = std::max(largest, reach.largest);
    // 6543210.5 has 7 digits before the point, and 3 for the millimetres make 10; 12345678 gives
    // 11; 850 would give 6 and is raised to 10. Below 1 the logarithm is not used, as that of 0 is
    // infinite.
    const int digits = largest < 1.0 ? 1 : int(std::floor(std::log10(largest))) + 1;
    return std::clamp(digits + 3, 10, 17);
}

// A peak reads every saved time of its cross-section: the reaches share
// the cores.
void find_peaks(std::vector<MapReach>& reaches)
{
    // Each thread takes the next reach number from this counter, so no reach is handled twice. A
    // thread writes only the peaks of the reaches it took, which is why no lock is needed.
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t r = next++; r < reaches.size(); r = next++)
            if (reaches[r].times)
                for (Section& section : reaches[r].sections)
                    if (section.results)
                        section.peak = peak_of(*section.results, *reaches[r].times);
    };
    // No more threads than reaches: 3 reaches on 8 cores start 3, and none start without reaches.
    // hardware_concurrency may answer 0 when it does not know, which counts as 1.
    std::vector<std::thread> workers(
        std::min<size_t>(reaches.size(), std::max(1u, std::thread::hardware_concurrency())));
    for (std::thread& worker : workers)
        worker = std::thread(work);
    for (std::thread& worker : workers)
        worker.join();
}

LayerJob cross_sections(const std::vector<MapReach>& reaches, bool with_results)
{
    std::vector<Field> fields { { "reach", OFTString }, { "name", OFTString }, { "kp", OFTReal },
        { "bed_elevation", OFTReal } };
    // Fields 4 to 6 exist only in this case, so the fill below tests the same flag before setting
    // them. A reach without results beside one that has them leaves them empty.
    if (with_results)
        fields.insert(fields.end(),
            { { "max_water_level", OFTReal }, { "max_water_level_time", OFTReal }, { "max_discharge", OFTReal } });
    return { "cross_sections", wkbLineString25D, fields, [&reaches, with_results](Layer& layer) {
                for (const MapReach& reach : reaches)
                    for (const Section& section : reach.sections) {
                        layer.set(0, reach.name).set(1, section.geometry->name()).set(2, section.geometry->kp());
                        // The bed elevation is left empty when no point of the cross-section has
                        // coordinates.
                        if (!section.points.empty())
                            layer.set(3, section.geometry->z_min());
                        if (with_results)
                            layer.set(4, section.peak.level).set(5, section.peak.time).set(6, section.peak.discharge);
                        // A cross-section of fewer than two points keeps its attributes.
                        layer.add(line_of(section.points));
                    }
            } };
}

LayerJob thalweg(const std::vector<MapReach>& reaches)
{
    return { "thalweg", wkbLineString25D, { { "reach", OFTString } }, [&reaches](Layer& layer) {
                for (const MapReach& reach : reaches) {
                    std::vector<const PointXYZ*> lowest;
                    for (const Section& section : reach.sections) {
                        // The first of equally low points is taken. A cross-section without usable
                        // points is skipped, and the line goes straight from the one before to the
                        // one after.
                        const auto it = std::min_element(section.points.begin(), section.points.end(),
                            [](const PointXYZ* a, const PointXYZ* b) { return a->z() < b->z(); });
                        if (it != section.points.end())
                            lowest.push_back(*it);
                    }
                    // A reach with fewer than two such points still gets its feature, with the
                    // name and no geometry.
                    layer.set(0, reach.name).add(line_of(lowest));
                }
            } };
}

// A guide line joins the first point of its name on each cross-section
// that has one.
LayerJob guide_lines(const std::vector<MapReach>& reaches)
{
    return { "guide_lines", wkbLineString25D, { { "reach", OFTString }, { "name", OFTString } },
        [&reaches](Layer& layer) {
            for (const MapReach& reach : reaches) {
                std::map<QString, std::vector<const PointXYZ*>> lines;
                for (const Section& section : reach.sections) {
                    // Started afresh for each cross-section: a name repeated on the same one adds
                    // only its first point, so the line has at most one vertex per cross-section.
                    std::set<QString> seen;
                    for (const PointXYZ* point : section.points)
                        if (point->is_named() && seen.insert(point->name()).second)
                            lines[point->name()].push_back(point);
                }
                // The map yields the lines in order of name. A name found on a single
                // cross-section makes no line and is left out of the layer.
                for (const auto& [name, points] : lines)
                    if (OGRLineString* line = line_of(points))
                        layer.set(0, reach.name).set(1, name).add(line);
            }
        } };
}

struct Limits {
    // Points into the `sections` of a MapReach, which must not be changed once the limits are
    // taken.
    const Section* section;
    PointXYZPtr left;
    PointXYZPtr right;
};

std::vector<Limits> limits_of(const MapReach& reach)
{
    std::vector<Limits> limits;
    for (const Section& section : reach.sections) {
        // Cross-sections without a peak level, or without both limits, are skipped: the result may
        // be shorter than reach.sections, and a position in it is not a cross-section number.
        if (!section.peak.level)
            continue;
        const auto [left, right] = section.geometry->get_water_limits(*section.peak.level);
        if (left && right && has_coordinate(*left) && has_coordinate(*right))
            limits.push_back({ &section, left, right });
    }
    return limits;
}

// The flooded area of a reach at its peak: the left water limits
// downstream, then the right ones back upstream.
LayerJob flood_extent(const std::vector<MapReach>& reaches, const std::vector<std::vector<Limits>>& limits)
{
    return { "flood_extent", wkbPolygon, { { "reach", OFTString } }, [&reaches, &limits](Layer& layer) {
                for (size_t r = 0; r < reaches.size(); ++r) {
                    const std::vector<Limits>& reach = limits[r];
                    // A single cross-section encloses no area, so the reach gets no feature.
                    if (reach.size() < 2)
                        continue;
                    auto* ring = new OGRLinearRing;
                    // For cross-sections A, B and C the ring runs left A, B, C, then right C, B,
                    // A, and closeRings returns it to left A. Taking the right side in the same
                    // order as the left would make the outline cross itself.
                    for (const Limits& l : reach)
                        ring->addPoint(l.left->x(), l.left->y());
                    for (auto it = reach.rbegin(); it != reach.rend(); ++it)
                        ring->addPoint(it->right->x(), it->right->y());
                    ring->closeRings();
                    auto* polygon = new OGRPolygon;
                    // The polygon takes over the ring, and Layer::add the polygon: neither is
                    // deleted here.
                    polygon->addRingDirectly(ring);
                    layer.set(0, reaches[r].name).add(polygon);
                }
            } };
}

LayerJob wet_width(const std::vector<MapReach>& reaches, const std::vector<std::vector<Limits>>& limits)
{
    return { "wet_width", wkbPoint25D,
        { { "reach", OFTString }, { "name", OFTString }, { "kp", OFTReal }, { "side", OFTString },
            { "water_level", OFTReal }, { "width", OFTReal } },
        [&reaches, &limits](Layer& layer) {
            for (size_t r = 0; r < reaches.size(); ++r)
                for (const Limits& l : limits[r]) {
                    // The straight distance in plan between the two limits: (0, 0) and (30, 40)
                    // give 50. Both points of the cross-section carry this same width.
                    const double width = std::hypot(l.right->x() - l.left->x(), l.right->y() - l.left->y());
                    for (const auto& [side, point] : { std::pair { "left", l.left }, std::pair { "right", l.right } }) {
                        layer.set(0, reaches[r].name)
                            .set(1, l.section->geometry->name())
                            .set(2, l.section->geometry->kp())
                            .set(3, QString::fromLatin1(side))
                            .set(4, *l.section->peak.level)
                            .set(5, width);
                        // The elevation written is that of the water at its peak, not the one of
                        // the limit point.
                        layer.add(new OGRPoint(point->x(), point->y(), *l.section->peak.level));
                    }
                }
        } };
}

}

std::vector<GisReach> gis_reaches(const Study& study)
{
    std::vector<GisReach> reaches;
    for (const RiverReachPtr& edge : study.river()->enable_edges())
        reaches.push_back({ edge->reach(), nullptr, nullptr });
    return reaches;
}

std::vector<GisReach> gis_reaches(const Results& results)
{
    std::vector<GisReach> reaches;
    // All the reaches share the one time axis of the results, which find_peaks uses to read their
    // values.
    for (const results::ReachPtr& reach : results.river().reachs())
        reaches.push_back({ reach->geometry(), reach, results.river().times() });
    return reaches;
}

QStringList export_gis(const std::vector<GisReach>& reaches, const QString& path, const QString& crs)
{
    // Must come before `output`: it registers the drivers that Output looks up, and, being
    // destroyed after it, keeps GDAL quiet while a failed export is cleaned up.
    const QuietGdal gdal;
    Output output(path, crs);
    std::vector<MapReach> mapped;
    bool with_results = false;
    for (const GisReach& reach : reaches)
        if (std::optional<MapReach> map = map_reach(reach)) {
            mapped.push_back(std::move(*map));
            // Only reaches that were kept count: when the sole reach with results is left out, the
            // result layers are too.
            with_results = with_results || reach.results;
        }
    // Has to precede limits_of, which reads the peak levels: without them it would find no limits,
    // and both flood layers would be empty.
    find_peaks(mapped);
    std::vector<LayerJob> jobs { cross_sections(mapped, with_results), thalweg(mapped), guide_lines(mapped) };
    // Declared outside the block because the jobs refer to it until write() returns. limits[r]
    // belongs to mapped[r], so an entry is added for every reach, even an empty one.
    std::vector<std::vector<Limits>> limits;
    if (with_results) {
        for (const MapReach& reach : mapped)
            limits.push_back(limits_of(reach));
        jobs.push_back(flood_extent(mapped, limits));
        jobs.push_back(wet_width(mapped, limits));
    } else {
        logger::info(QStringLiteral(
            "No results: the GIS layers 'flood_extent' and 'wet_width' and the peak attributes are left out"));
    }
    output.write(jobs, significant_figures(mapped));
    return output.close();
}
