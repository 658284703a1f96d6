/*
 * Checks which KPs and positions cross-sections take when they are placed in a reach, and what is
 * renumbered on the way. ReachOf supplies a filled reach with a freshly saved status, while
 * sections_at makes the sections that stand in for a file. The first table asks appended_kps for
 * its answer, then calls place_profiles and expects the same KPs in the reach. The last test goes
 * through an exported ST file, so reading and placing are tried together.
 */
#include "GeometryFixtures.h"
#include "core/geometry/Reach.h"

#include <gtest/gtest.h>

namespace {

// Cross-sections at the given KPs, named n0, n1... after `prefix`.
std::vector<ProfileXYZPtr> sections_at(const std::vector<double>& kps, const char* prefix, SavedStatusPtr status)
{
    std::vector<ProfileXYZPtr> list;
    for (size_t i = 0; i < kps.size(); ++i) {
        auto p = section({ { 0, kps[i], 1 } }, status, kps[i]);
        p->set_name(QString::fromLatin1(prefix) + QString::number(i));
        list.push_back(p);
    }
    return list;
}

std::vector<double> kps_of(const std::vector<ProfileXYZPtr>& list)
{
    std::vector<double> kps;
    for (const ProfileXYZPtr& p : list)
        kps.push_back(p->kp());
    return kps;
}

// status comes before reach because members are initialised in the order of their declaration and
// reach is built from it. own keeps the pointers first inserted, so a test can tell that the same
// objects are still there.
struct ReachOf {
    SavedStatusPtr status = std::make_shared<SavedStatus>();
    Reach reach { status };
    std::vector<ProfileXYZPtr> own;

    explicit ReachOf(const std::vector<double>& kps)
    {
        own = sections_at(kps, "r", status);
        for (const ProfileXYZPtr& p : own)
            reach.insert_profile(reach.number_profiles(), p);
        // Saved after the insertions, so that an unsaved status seen later comes from something
        // done after construction.
        status->save();
    }
};

TEST(ImportPlacement, AppendedKpsChainTheFileAfterTheReach)
{
    struct Case {
        const char* what;
        std::vector<double> reach;
        std::vector<double> file;
        std::vector<double> appended;
    };
    // The step from reach to file is the last interval that is not zero, with its sign. For { 0,
    // 150, 190 } it is 40, so { 0, 75, 500 } becomes 190 + 40 = 230, 230 + 75 = 305 and 230 + 500
    // = 730. Turning a file flips the sign of its intervals and keeps the order of its sections:
    // 500, 400, 250 becomes 200, 300, 450.
    const std::vector<Case> cases = {
        // The reach's last interval (100) separates the two stretches; the
        // file keeps its own intervals.
        { "the same survey twice", { 0, 100, 200 }, { 0, 100, 250 }, { 300, 400, 550 } },
        { "irregular KPs: the reach's last interval", { 0, 150, 190 }, { 0, 75, 500 }, { 230, 305, 730 } },
        { "a file of one cross-section", { 0, 150, 190 }, { 12 }, { 230 } },
        { "a file already beyond the reach keeps its KPs", { 0, 100, 200 }, { 500, 600, 800 }, { 500, 600, 800 } },
        { "a file starting on the reach's last KP is moved", { 0, 100, 200 }, { 200, 300 }, { 300, 400 } },
        { "a file running the other way is turned the reach's way", { 0, 100 }, { 500, 400, 250 }, { 200, 300, 450 } },
        { "decreasing KPs go on decreasing", { 19170, 19000, 18500 }, { 19170, 19000, 18500 },
            { 18000, 17830, 17330 } },
        { "a decreasing reach turns an increasing file", { 300, 200, 100 }, { 0, 50, 150 }, { 0, -50, -150 } },
        { "a decreasing file already beyond keeps its KPs", { 300, 200 }, { 90, 40 }, { 90, 40 } },
        { "a reach of one cross-section takes the file's first interval", { 500 }, { 0, 30, 80 }, { 530, 560, 610 } },
        { "a reach at one KP takes the file's first interval", { 500, 500 }, { 0, 30 }, { 530, 560 } },
        { "a reach whose last two share a KP takes the interval before", { 0, 40, 100, 100 }, { 0, 10 }, { 160, 170 } },
        { "no interval anywhere: the KP is left on the last one", { 500 }, { 0 }, { 500 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReachOf r(c.reach);
        const auto file = sections_at(c.file, "f", r.status);
        // Asked before the placement, while the reach still ends on its own last section.
        EXPECT_EQ(r.reach.appended_kps(file), c.appended);
        EXPECT_EQ(kps_of(file), c.file) << "asking moves nothing";
        EXPECT_EQ(r.reach.get_kp(), c.reach);

        r.reach.place_profiles(file, Reach::Placement::Append);
        std::vector<double> expected = c.reach;
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(r.reach.get_kp(), expected);
        EXPECT_EQ(
            std::vector<ProfileXYZPtr>(r.reach.profiles().begin(), r.reach.profiles().begin() + r.own.size()), r.own);
        EXPECT_EQ(r.reach.profiles().back(), file.back());
    }
}

TEST(ImportPlacement, ReplaceAppendAndFrontRenumberAndMarkTheStudy)
{
    struct Case {
        Reach::Placement where;
        QStringList names;
        std::vector<double> kps;
    };
    // Append alone moves the file's KPs here: the last interval is 1250 - 1100 = 150, so 0 and 100
    // become 1400 and 1500.
    const Case cases[] = {
        { Reach::Placement::Replace, { "f0", "f1" }, { 0, 100 } },
        { Reach::Placement::Append, { "r0", "r1", "r2", "f0", "f1" }, { 1000, 1100, 1250, 1400, 1500 } },
        { Reach::Placement::Front, { "f0", "f1", "r0", "r1", "r2" }, { 0, 100, 1000, 1100, 1250 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.where));
        ReachOf r({ 1000, 1100, 1250 });
        // The sections first point to another reach, so the check on reach() below proves that the
        // placement sets it.
        Reach elsewhere;
        const auto file = sections_at({ 0, 100 }, "f", r.status);
        for (const ProfileXYZPtr& p : file)
            p->set_reach(&elsewhere);
        r.reach.place_profiles(file, c.where);
        QStringList names;
        for (const ProfileXYZPtr& p : r.reach.profiles()) {
            names << p->name();
            // The name has just been added, so names.size() is the section's position counted from
            // 1.
            EXPECT_EQ(p->num(), names.size());
            EXPECT_EQ(p->reach(), &r.reach);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(r.reach.get_kp(), c.kps);
        EXPECT_FALSE(r.status->is_saved());
    }
}

// The case: a survey appended to itself gives a reach whose KPs
// still run one way, which the geometry check asks for.
TEST(ImportPlacement, AFileReadTwiceAndAppendedKeepsTheKpsInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("survey.st"));
    {
        Reach source;
        for (double kp : { 0.0, 90.0, 250.0, 19170.0 })
            source.insert_profile(
                source.number_profiles(), section({ { 0, kp, 1, "rg" }, { 9, kp, 1, "rd" } }, nullptr, kp));
        source.export_reach(path);
    }
    Reach reach;
    // The file is read a second time for the append, which gives the reach eight distinct sections
    // instead of the same four twice.
    reach.place_profiles(reach.read_geometry(path), Reach::Placement::Front);
    reach.place_profiles(reach.read_geometry(path), Reach::Placement::Append);
    const std::vector<double> kps = reach.get_kp();
    ASSERT_EQ(kps.size(), 8u);
    // The last interval is 18920, so the second copy starts at 38090 and ends at 38090 + 19170 =
    // 57260.
    EXPECT_EQ(kps[4], 19170.0 + (19170.0 - 250.0));
    for (size_t i = 1; i < kps.size(); ++i)
        EXPECT_GT(kps[i], kps[i - 1]) << i;
}

}
