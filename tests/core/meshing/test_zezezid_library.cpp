/*
 * Drives the real mesher library through its C++ wrapper, from an exported ST file to an M file
 * read back as a reach, and checks how binding fails. The calls pass no handle to the geometry:
 * the library keeps it between them, so loading comes first and writing last.
 */
#include "MeshingFixtures.h"
#include "core/meshing/ZezezidLibrary.h"

#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

// Every argument crosses by address and every text as UTF-8: a count read
// back, a file name with accents and a name travel through the real library.
TEST(ZezezidLibrary, BindsTheDistributionsLibraryByName)
{
    QTemporaryDir dir;
    auto status = std::make_shared<SavedStatus>();
    // The sections have 3 and 2 points, so a wrong section number would show in the counts read
    // back.
    const ReachPtr reach = reach_of({ named_section("a", 0.0, { { 0, 0, 5 }, { 10, 0, 0 }, { 20, 0, 5 } }, status),
                                        named_section("b", 300.0, { { 0, 300, 4 }, { 20, 300, 4 } }, status) },
        status);
    const QString st = dir.filePath(QStringLiteral("rivière.ST"));
    reach->export_reach(st);

    ZezezidLibrary zezezid(built_library);
    zezezid.init_bief_from_geo_file(st, 0, 0);
    EXPECT_EQ(zezezid.get_nb_sections(), 2);
    EXPECT_EQ(zezezid.get_nb_points_section(1), 3);
    EXPECT_EQ(zezezid.get_nb_points_section(2), 2);
    zezezid.set_bief_name(QStringLiteral("rivière"));
    zezezid.st_to_m_compl(0, QStringLiteral(" "), QStringLiteral(" "));
    // Works on sections 1 to 2, counted from 1. A step of 100 over 300 gives 3 intervals, so 2 new
    // sections join the 2 loaded ones.
    zezezid.interpolate_profils_pas_transversal(
        1, 2, QStringLiteral("un"), QStringLiteral("np"), 100.0, false, 3, true);
    EXPECT_EQ(zezezid.get_nb_sections(), 4);
    zezezid.update_pk(QStringLiteral("un"));
    const QString m = dir.filePath(QStringLiteral("rivière.M"));
    zezezid.output_bief(m);

    // A fresh reach, so that the kp values checked below can only come from the M file.
    Reach meshed(status);
    const auto imported = meshed.import_geometry(m);
    ASSERT_TRUE(imported);
    EXPECT_EQ(meshed.get_kp(), (std::vector<double> { 0, 100, 200, 300 }));
}

TEST(ZezezidLibrary, AMissingLibraryOrFunctionIsNamed)
{
    QTemporaryDir dir;
    const QString absent = dir.filePath(QStringLiteral("libabsent.so"));
    // A real library, but not a mesher.
    const QString other = QLibraryInfo::location(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt5Core.so.5");
    const struct {
        QString path;
        const char* named;
    } cases[] = { { absent, "libabsent.so" }, { other, "c_init_bief_from_geo_file" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            // Binding takes place in the constructor, so both the missing file and the missing
            // function must throw here. Any other exception type would escape the handler and fail
            // the test.
            ZezezidLibrary zezezid(c.path);
            ADD_FAILURE() << c.path.toStdString() << " bound";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

}
