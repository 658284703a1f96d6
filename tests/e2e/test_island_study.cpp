#include "support/OrvaExportStudies.h"
#include "support/PrismaticChannel.h"
#include "support/RunTavelo.h"

#include "core/gis/GisExport.h"
#include "core/results/Results.h"
#include "core/scripts/ScriptRun.h"
#include "core/solver/Orva8.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <gtest/gtest.h>

using namespace orva_studies;

// A river that splits around an island, typed into the model as a user
// draws it: a reach down to the island's head, two branches of different
// widths that rejoin at its tail (the narrow one in two reaches, as the
// network editor wants: two reaches may not join the same two nodes the
// same way), a reach on to the outlet. Tavelo exports it as it stands, the
// bundled solver shares the discharge between the branches, and the results
// carry each branch.

namespace {

constexpr double inflow = 30, slope = 0.001;

QString read_text(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(no %1)").arg(path);
}

TEST(IslandStudy, TheBranchesShareTheRiverAndRejoinAtOneLevel)
{
    QTemporaryDir home, dir;
    const QString file = dir.filePath(QStringLiteral("island.tavelo"));
    auto study = Study::new_(QStringLiteral("Island"), QStringLiteral("A river around an island."));
    study->set_filename(file);
    Builder b { *study };
    const auto upstream = b.node(1, "Upstream"), head = b.node(2, "Island head"), tail = b.node(3, "Island tail"),
               outlet = b.node(4, "Outlet"), middle = b.node(5, "Right branch middle");
    const StricklersPtr strickler = b.strickler(30, 30);
    qint64 next_profile = 1;
    // A rectangular reach `width` wide, its bed falling from `top`, a section every 100 m.
    const auto reach = [&](qint64 id, const char* name, const RiverNodePtr& from, const RiverNodePtr& to, double width,
                           double top, double length) {
        const auto r = b.reach(id, name, from, to);
        for (double kp = 0; kp <= length + 1e-9; kp += 100) {
            const double z = top - slope * kp;
            const std::string profile = "P" + std::to_string(next_profile);
            b.profile(r, next_profile++, profile.c_str(), kp,
                { { 0, kp, z + 4, "" }, { 0.001, kp, z, "rg" }, { width - 0.001, kp, z, "rd" }, { width, kp, z + 4, "" } });
        }
        b.zone(r, std::make_pair(0.0, length), strickler, strickler);
        return r;
    };
    reach(1, "Above", upstream, head, 20, 101.0, 1000);
    reach(2, "Left branch", head, tail, 12, 100.0, 1000);
    reach(3, "Right branch, upper", head, middle, 6, 100.0, 500);
    reach(4, "Right branch, lower", middle, tail, 6, 99.5, 500);
    reach(5, "Below", tail, outlet, 20, 99.0, 2000);
    auto hydrograph = b.condition("liquid", "TD", 0, upstream, {});
    hydrograph->insert(hydrograph->len(), { t(0), inflow });
    hydrograph->insert(hydrograph->len(), { t(6 * 3600), inflow });
    // The outlet's rating curve: the lower reach's normal depth.
    const Channel channel { 20, 0 };
    auto curve = b.condition("liquid", "ZD", 1, outlet, {});
    for (const double q : { 1.0, 10.0, 30.0, 60.0 })
        curve->insert(curve->len(), { 97.0 + normal_depth(channel, q, 30, 30, slope), q });
    auto parameters = study->river()->get_params(QStringLiteral("orva8"));
    parameters->set_value(QStringLiteral("all_timestep"), QStringLiteral("60.0"));
    parameters->set_value(QStringLiteral("orva_init_internal"), QStringLiteral("y"));
    ASSERT_TRUE(study->save());

    const TaveloRun solved = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), file }, 120000);
    const QString directory = ScriptRun::working_directory(*study, QStringLiteral("default-orva"));
    const QString stem = QDir(directory).filePath(QStringLiteral("Island"));
    ASSERT_EQ(solved.status, 0) << "ERR: " << read_text(stem + QStringLiteral(".ERR")).toStdString() << "\n"
                                << strip_ansi(solved.out + solved.err).right(3000).toStdString();
    // The NET file holds the island as drawn: two reaches leave its head.
    const QString net = read_text(stem + QStringLiteral(".NET"));
    EXPECT_EQ(net.count(QRegularExpression(QStringLiteral(" xx2 "))), 3) << net.toStdString();

    Orva8 orva(QStringLiteral("default-orva"));
    const ResultsPtr results = orva.results(*study, directory);
    ASSERT_TRUE(results);
    const auto times = results->times(QStringLiteral("timestamps"));
    ASSERT_TRUE(times && !times->empty());
    ASSERT_EQ(results->river().len(), 5);
    const int last = int(times->size()) - 1;
    const auto q = [&](int r, int i) { return results->river().reach(r)->profile(i)->q(last).value_or(NAN); };
    const auto z = [&](int r, int i) { return results->river().reach(r)->profile(i)->z(last).value_or(NAN); };
    const auto end = [&](int r) { return results->river().reach(r)->len() - 1; };
    const double wide = q(1, 0), narrow = q(2, 0);
    std::printf("island: %.3f m3/s down the left branch, %.3f m3/s down the right\n", wide, narrow);
    EXPECT_NEAR(wide + narrow, inflow, 0.01);
    EXPECT_GT(narrow, 0.1 * inflow);
    EXPECT_GT(wide, narrow); // twice as wide, the same slope and roughness
    EXPECT_NEAR(q(3, 0), narrow, 0.01);
    EXPECT_NEAR(q(4, 0), inflow, 0.01);
    // One level at the head, in the middle of the right branch and at the tail.
    EXPECT_NEAR(z(0, end(0)), z(1, 0), 0.001);
    EXPECT_NEAR(z(1, 0), z(2, 0), 0.001);
    EXPECT_NEAR(z(2, end(2)), z(3, 0), 0.001);
    EXPECT_NEAR(z(1, end(1)), z(4, 0), 0.001);
    EXPECT_NEAR(z(3, end(3)), z(4, 0), 0.001);

    // The map shows every branch, with its results.
    const QString map = dir.filePath(QStringLiteral("island.gpkg"));
    ASSERT_NO_THROW(export_gis(gis_reaches(*results), map));
    GDALDataset* layers
        = GDALDataset::Open(QFile::encodeName(map).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
    ASSERT_NE(layers, nullptr);
    OGRLayer* thalweg = layers->GetLayerByName("thalweg");
    OGRLayer* sections = layers->GetLayerByName("cross_sections");
    ASSERT_TRUE(thalweg && sections);
    EXPECT_EQ(thalweg->GetFeatureCount(), 5);
    EXPECT_EQ(sections->GetFeatureCount(), 11 + 11 + 6 + 6 + 21);
    GDALClose(layers);
}

} // namespace
