/*
 * Exports a small study's river to GeoPackage and GeoJSON with export_gis, reads the files back
 * through GDAL and compares layers, attributes, coordinates and log messages. The fixture builds
 * one reach with two cross-sections and, on request, a Results object with levels and discharges.
 * gis_reaches turns either the study or those results into the exporter's input; with the study
 * alone, the flood and width layers and the peak attributes are left out. Dataset opens a written
 * file and hands out its content as plain rows and owned geometries. GDAL's drivers have to be
 * registered before a file is opened, so the fixture's constructor does that first.
 */
#include "support/LogOf.h"

#include "core/gis/GisExport.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/results/Results.h"
#include "core/tools/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gdal_priv.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include <map>
#include <memory>

namespace {

// Owns one vector dataset opened read-only. A failed open leaves ds null, and the methods below
// dereference it, so ds has to be checked before they are called.
struct Dataset {
    explicit Dataset(const QString& path)
        : ds(GDALDataset::Open(QFile::encodeName(path).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY))
    {
    }
    ~Dataset() { GDALClose(ds); }
    // A copy would close the same handle a second time.
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    // Names come in the order in which the dataset lists its layers, so comparing them with a list
    // checks that order too.
    QStringList layer_names() const
    {
        QStringList names;
        for (int i = 0; i < ds->GetLayerCount(); ++i)
            names << QString::fromUtf8(ds->GetLayer(i)->GetName());
        return names;
    }
    // The layer belongs to the dataset and is gone once it is closed. GetLayerByName gives null
    // for an unknown name, so the name must exist.
    OGRLayer& layer(const char* name) const { return *ds->GetLayerByName(name); }
    // Each feature's fields by name, in the layer's order.
    std::vector<std::map<std::string, std::string>> rows(const char* name) const
    {
        std::vector<std::map<std::string, std::string>> rows;
        OGRLayer& l = layer(name);
        // The read position is kept by the layer between calls: without the rewind, a second read
        // would begin where the last one ended.
        l.ResetReading();
        while (OGRFeature* f = l.GetNextFeature()) {
            std::map<std::string, std::string> row;
            // An unset or null field becomes "-", which keeps it apart from an empty text and from
            // 0. A field the layer does not have gives no entry in the row.
            for (int i = 0; i < f->GetFieldCount(); ++i)
                row[f->GetFieldDefnRef(i)->GetNameRef()] = f->IsFieldSetAndNotNull(i) ? f->GetFieldAsString(i) : "-";
            rows.push_back(std::move(row));
            // GetNextFeature hands its feature over to the caller, so it is destroyed here, after
            // its fields have been copied as text.
            OGRFeature::DestroyFeature(f);
        }
        return rows;
    }
    // Returns the geometry of the feature at `index` in reading order, or null if the layer has
    // fewer features. StealGeometry detaches it, so it survives the destruction of its feature.
    std::unique_ptr<OGRGeometry> geometry(const char* name, int index) const
    {
        OGRLayer& l = layer(name);
        l.ResetReading();
        std::unique_ptr<OGRGeometry> g;
        for (int i = 0; OGRFeature* f = l.GetNextFeature(); ++i) {
            if (i == index)
                g.reset(f->StealGeometry());
            OGRFeature::DestroyFeature(f);
        }
        return g;
    }

    GDALDataset* ds;
};

// One reach "Upper reach" of two V-shaped cross-sections 100 m apart with
// named banks; the second is deeper. Results, when asked for: the water
// peaks at 5 m on the first (at 3600 s, again at 7200 s) and at 6.5 m on
// the second, so the flooded strip is 10 m wide upstream and 15 m
// downstream: 1,250 m² between them.
struct GisExport : ::testing::Test {
    GisExport()
    {
        GDALAllRegister();
        River& river = *study->river();
        edge = river.add_edge(river.add_node(), river.add_node());
        edge->set(QStringLiteral("name"), QStringLiteral("Upper reach"));
        add_section(*edge, QStringLiteral("up"), 0.0, 5000.0, 0.0);
        add_section(*edge, QStringLiteral("down"), 100.0, 5100.0, -1.0);
    }

    // Builds a V whose sides rise 10 m over 10 m, so water of depth d is 2d wide. A level of 5
    // over bed 0 gives 10 m; a level of 6.5 over bed -1 is 7.5 m deep and gives 15 m.
    static void add_section(RiverReach& reach, const QString& name, double kp, double y, double bed)
    {
        // Inserting at the current count appends, so the sections keep the order of the calls,
        // which the results rely on for their index.
        ProfileXYZPtr p = reach.reach()->insert(reach.reach()->number_profiles());
        p->set_name(name);
        p->set_kp(kp);
        const QString ys = QString::number(y);
        // The fourth text names a point. The two banks have one and become the guide lines rg and
        // rd; the bed point stays unnamed.
        p->import_points({ { "1000", ys, QString::number(bed + 10), "rg" }, { "1010", ys, QString::number(bed) },
            { "1020", ys, QString::number(bed + 10), "rd" } });
    }

    // Fills levels and discharges for sections 0 and 1 at 0, 3600 and 7200 s. On the second
    // section the discharge peaks at 7200 s (4.5) but the level at 3600 s, so taking the discharge
    // at the moment of the highest level would give 3.0 and fail.
    std::unique_ptr<Results> results_of_a_run()
    {
        auto results = std::make_unique<Results>(*study, nullptr, dir.path());
        const results::ReachPtr reach = results->river().add(0);
        // Rows are sections and columns are times. The first section holds 5.0 over two steps, so
        // the time of its peak shows whether the first or the last one is reported.
        const double z[2][3] = { { 4.0, 5.0, 5.0 }, { 3.5, 6.5, 6.0 } };
        const double q[2][3] = { { 1.0, 3.25, 2.0 }, { 1.0, 3.0, 4.5 } };
        for (int p = 0; p < 2; ++p)
            for (int t = 0; t < 3; ++t) {
                reach->set(p, 3600.0 * t, QStringLiteral("Z"), z[p][t]);
                reach->set(p, 3600.0 * t, QStringLiteral("Q"), q[p][t]);
            }
        return results;
    }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("gis"), QString());
    RiverReachPtr edge;
};

TEST_F(GisExport, AGeoPackageHoldsEveryLayerWithThePeaksAndTheReferenceSystem)
{
    const auto results = results_of_a_run();
    const QString path = dir.filePath(QStringLiteral("map.gpkg"));
    EXPECT_EQ(export_gis(gis_reaches(*results), path, QStringLiteral("EPSG:2154")), QStringList { path });
    // Hidden files are listed as well, so a temporary file left beside the map would fail this
    // check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "map.gpkg" });

    const Dataset map(path);
    ASSERT_NE(map.ds, nullptr);
    EXPECT_EQ(
        map.layer_names(), (QStringList { "cross_sections", "thalweg", "guide_lines", "flood_extent", "wet_width" }));
    for (const QString& name : map.layer_names()) {
        const OGRSpatialReference* srs = map.layer(name.toUtf8().constData()).GetSpatialRef();
        ASSERT_NE(srs, nullptr) << name.toStdString();
        // A null key asks for the code of the whole reference system and not of one of its parts.
        EXPECT_STREQ(srs->GetAuthorityCode(nullptr), "2154") << name.toStdString();
    }

    using Row = std::map<std::string, std::string>;
    EXPECT_EQ(map.rows("cross_sections"),
        (std::vector<Row> {
            { { "reach", "Upper reach" }, { "name", "up" }, { "kp", "0" }, { "bed_elevation", "0" },
                { "max_water_level", "5" }, { "max_water_level_time", "3600" }, { "max_discharge", "3.25" } },
            { { "reach", "Upper reach" }, { "name", "down" }, { "kp", "100" }, { "bed_elevation", "-1" },
                { "max_water_level", "6.5" }, { "max_water_level_time", "3600" }, { "max_discharge", "4.5" } } }));
    // The names come back as rd before rg, although rg is the first point of each section.
    EXPECT_EQ(map.rows("guide_lines"),
        (std::vector<Row> {
            { { "reach", "Upper reach" }, { "name", "rd" } }, { { "reach", "Upper reach" }, { "name", "rg" } } }));
    // Both sides of a section carry the full wet width: 10 m at "up" is bank to bank, not the
    // distance from the bed to one side.
    EXPECT_EQ(map.rows("wet_width"),
        (std::vector<Row> { { { "reach", "Upper reach" }, { "name", "up" }, { "kp", "0" }, { "side", "left" },
                                { "water_level", "5" }, { "width", "10" } },
            { { "reach", "Upper reach" }, { "name", "up" }, { "kp", "0" }, { "side", "right" }, { "water_level", "5" },
                { "width", "10" } },
            { { "reach", "Upper reach" }, { "name", "down" }, { "kp", "100" }, { "side", "left" },
                { "water_level", "6.5" }, { "width", "15" } },
            { { "reach", "Upper reach" }, { "name", "down" }, { "kp", "100" }, { "side", "right" },
                { "water_level", "6.5" }, { "width", "15" } } }));

    const auto section = map.geometry("cross_sections", 1);
    // The lines carry elevations, and wkbFlatten drops that Z mark from the type, so a 3D line
    // compares equal to wkbLineString.
    ASSERT_EQ(wkbFlatten(section->getGeometryType()), wkbLineString);
    const OGRLineString& down = *section->toLineString();
    ASSERT_EQ(down.getNumPoints(), 3);
    EXPECT_EQ((std::vector<double> { down.getX(1), down.getY(1), down.getZ(1) }),
        (std::vector<double> { 1010.0, 5100.0, -1.0 }));
    // The thalweg joins the lowest points of the sections: x stays at 1010 while the bed falls
    // from 0 to -1.
    const auto thalweg = map.geometry("thalweg", 0);
    ASSERT_EQ(wkbFlatten(thalweg->getGeometryType()), wkbLineString);
    const OGRLineString& bed = *thalweg->toLineString();
    ASSERT_EQ(bed.getNumPoints(), 2);
    EXPECT_EQ((std::vector<double> { bed.getX(0), bed.getY(0), bed.getZ(0), bed.getX(1), bed.getY(1), bed.getZ(1) }),
        (std::vector<double> { 1010.0, 5000.0, 0.0, 1010.0, 5100.0, -1.0 }));

    ASSERT_EQ(map.layer("flood_extent").GetFeatureCount(), 1);
    const auto flood = map.geometry("flood_extent", 0);
    ASSERT_EQ(wkbFlatten(flood->getGeometryType()), wkbPolygon);
    EXPECT_DOUBLE_EQ(flood->toPolygon()->get_Area(), (10.0 + 15.0) / 2 * 100.0);
    // The area alone does not show that the ring is free of self-crossings.
    EXPECT_TRUE(flood->IsValid());
}

// Without a reference system the layers of a GeoPackage are in the
// undefined Cartesian one (srs_id -1), not the undefined geographic one
// (srs_id 0) that would read the metres as degrees.
TEST_F(GisExport, AGeoPackageWithoutAReferenceSystemIsInUndefinedCartesianUnits)
{
    const auto results = results_of_a_run();
    const QString path = dir.filePath(QStringLiteral("plain.gpkg"));
    export_gis(gis_reaches(*results), path);
    const Dataset map(path);
    ASSERT_NE(map.ds, nullptr);
    // Asks the GeoPackage's own table, which has a row for each layer with a geometry and shows
    // the stored srs_id itself.
    OGRLayer* ids = map.ds->ExecuteSQL("SELECT table_name, srs_id FROM gpkg_geometry_columns", nullptr, nullptr);
    ASSERT_NE(ids, nullptr);
    int layers = 0;
    for (auto& feature : *ids) {
        ++layers;
        EXPECT_EQ(feature->GetFieldAsInteger("srs_id"), -1) << feature->GetFieldAsString("table_name");
    }
    // The result set belongs to the dataset and is given back before the dataset closes.
    map.ds->ReleaseResultSet(ids);
    // An empty result would pass the loop unnoticed.
    EXPECT_EQ(layers, 5);
}

// One GeoJSON file is written for each layer, so the requested name serves as a base: "my
// map.geojson" gives "my map_thalweg.geojson" and so on, and no file of the requested name
// appears.
TEST_F(GisExport, GeoJsonWritesAFilePerLayerAndWithoutResultsOnlyTheGeometry)
{
    const QString path = dir.filePath(QStringLiteral("my map.geojson"));
    QStringList files;
    const QString log = log_of([&] { files = export_gis(gis_reaches(*study), path); });
    const QStringList layers { "cross_sections", "thalweg", "guide_lines" };
    QStringList expected;
    for (const QString& layer : layers)
        expected << dir.filePath(QStringLiteral("my map_%1.geojson").arg(layer));
    EXPECT_EQ(files, expected);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_THAT(log.toStdString(),
        ::testing::HasSubstr(
            "No results: the GIS layers 'flood_extent' and 'wet_width' and the peak attributes are left out"));

    // Two cross-sections, one thalweg for the reach, and the guide lines rd and rg.
    const int counts[] = { 2, 1, 2 };
    for (int i = 0; i < layers.size(); ++i) {
        const Dataset map(files[i]);
        ASSERT_NE(map.ds, nullptr) << files[i].toStdString();
        ASSERT_EQ(map.layer_names(), QStringList { layers[i] });
        OGRLayer& layer = map.layer(layers[i].toUtf8().constData());
        EXPECT_EQ(layer.GetFeatureCount(), counts[i]) << layers[i].toStdString();
        // A GeoJSON file without a "crs" member reads as WGS 84: the member's
        // absence is all a file can say.
        QFile text(files[i]);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_FALSE(text.readAll().contains("\"crs\"")) << layers[i].toStdString();
    }
    // The peak attributes must be absent as fields: had they been written as nulls, rows() would
    // list them as "-" and the comparison would fail.
    const Dataset sections(files[0]);
    EXPECT_EQ(sections.rows("cross_sections")[1],
        (std::map<std::string, std::string> {
            { "reach", "Upper reach" }, { "name", "down" }, { "kp", "100" }, { "bed_elevation", "-1" } }));
}

// GeoJSON numbers are written shorter than a double: a cross-section far
// from the origin of a world projection keeps its millimetres, and the
// layers written at once each hold their own features.
TEST_F(GisExport, GeoJsonKeepsTheMillimetresOfProjectedCoordinates)
{
    ProfileXYZPtr far = edge->reach()->insert(2);
    far->set_name(QStringLiteral("far"));
    far->set_kp(200.0);
    far->import_points({ { "987654.321", "12345678.912", "123.456" }, { "987664.329", "12345679.001", "98.765" } });
    const auto results = results_of_a_run();
    const QStringList files = export_gis(gis_reaches(*results), dir.filePath(QStringLiteral("map.geojson")));
    ASSERT_EQ(files.size(), 5);

    const Dataset sections(files[0]);
    ASSERT_NE(sections.ds, nullptr);
    const auto line = sections.geometry("cross_sections", 2);
    ASSERT_NE(line, nullptr);
    const OGRLineString& read = *line->toLineString();
    ASSERT_EQ(read.getNumPoints(), 2);
    const double expected[2][3] = { { 987654.321, 12345678.912, 123.456 }, { 987664.329, 12345679.001, 98.765 } };
    for (int i = 0; i < 2; ++i) {
        // Half a millimetre is the largest error that rounding to three decimals makes.
        // 12345678.912 needs eleven significant digits to pass.
        EXPECT_NEAR(read.getX(i), expected[i][0], 5e-4) << i;
        EXPECT_NEAR(read.getY(i), expected[i][1], 5e-4) << i;
        EXPECT_NEAR(read.getZ(i), expected[i][2], 5e-4) << i;
    }

    const char* layers[] = { "cross_sections", "thalweg", "guide_lines", "flood_extent", "wet_width" };
    // The added section has neither named points nor results, so it counts in cross_sections
    // alone, while wet_width stays at two sides of two sections.
    const int counts[] = { 3, 1, 2, 1, 4 };
    for (int i = 0; i < 5; ++i) {
        const Dataset map(files[i]);
        ASSERT_NE(map.ds, nullptr) << layers[i];
        EXPECT_EQ(map.layer_names(), QStringList { layers[i] });
        EXPECT_EQ(map.layer(layers[i]).GetFeatureCount(), counts[i]) << layers[i];
    }
    const Dataset wet(files[4]);
    EXPECT_EQ(wet.rows("wet_width")[3].at("water_level"), "6.5");
}

// Reaches that would draw nothing, or at the origin of the projection, are
// left out with a warning, and the others are written.
TEST_F(GisExport, AReachWithoutCoordinatesIsLeftOutWithAWarning)
{
    River& river = *study->river();
    const RiverReachPtr empty = river.add_edge(river.add_node(), river.add_node());
    empty->set(QStringLiteral("name"), QStringLiteral("empty"));
    const RiverReachPtr zero = river.add_edge(river.add_node(), river.add_node());
    zero->set(QStringLiteral("name"), QStringLiteral("unsurveyed"));
    // Only the plan coordinates are 0 here. The elevations 3 and 1 are not, so a check for missing
    // coordinates has to go by x and y.
    ProfileXYZPtr p = zero->reach()->insert(0);
    p->import_points({ { "0", "0", "3" }, { "0", "0", "1" } });

    const QString path = dir.filePath(QStringLiteral("map.gpkg"));
    const QString log = log_of([&] { export_gis(gis_reaches(*study), path); });
    EXPECT_THAT(log.toStdString(),
        ::testing::HasSubstr("Reach 'empty' has no cross-sections: it is left out of the GIS layers"));
    EXPECT_THAT(log.toStdString(),
        ::testing::HasSubstr(
            "The points of reach 'unsurveyed' have no plan coordinates (all 0): it is left out of the GIS layers"));
    const Dataset map(path);
    for (const char* layer : { "cross_sections", "thalweg", "guide_lines" })
        for (const auto& row : map.rows(layer))
            EXPECT_EQ(row.at("reach"), "Upper reach") << layer;
    // The loop above would also pass on empty layers; the count shows that the remaining reach
    // kept both sections.
    EXPECT_EQ(map.layer("cross_sections").GetFeatureCount(), 2);
}

TEST_F(GisExport, AFileThatCannotBeWrittenSaysWhyAndKeepsThePreviousFile)
{
    const QString previous = dir.filePath(QStringLiteral("kept.gpkg"));
    ASSERT_FALSE(export_gis(gis_reaches(*study), previous).isEmpty());
    QFile file(previous);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // An open QFile refuses to be opened again, and the later read has to start from the beginning
    // of the file as it is then.
    file.close();

    const QString folder = dir.filePath(QStringLiteral("folder.gpkg"));
    // This folder has an accepted extension, so the export gets past the check of the name and
    // fails on the folder itself.
    ASSERT_TRUE(QDir().mkpath(folder));
    // The expected messages name the path that the caller asked for.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        { dir.filePath(QStringLiteral("none/map.gpkg")),
            QStringLiteral("Cannot write '%1': No such file or directory").arg(dir.filePath("none/map.gpkg")) },
        { folder, QStringLiteral("Cannot write '%1': Is a directory").arg(folder) },
        { dir.filePath(QStringLiteral("map.shp")),
            QStringLiteral("Cannot write '%1': the name must end in .gpkg or .geojson").arg(dir.filePath("map.shp")) },
    };
    for (const auto& c : cases) {
        try {
            export_gis(gis_reaches(*study), c.path);
            ADD_FAILURE() << c.path.toStdString();
        } catch (const FileWriteError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // An unknown reference system is reported as a wrong argument, not as a failure to write. It
    // is tried on the existing file, whose bytes must stay as they were.
    EXPECT_THROW(export_gis(gis_reaches(*study), previous, QStringLiteral("EPSG:not a code")), std::invalid_argument);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Folders are not listed, so folder.gpkg does not count; a partly written file from a failed
    // export would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "kept.gpkg" });
}

}
