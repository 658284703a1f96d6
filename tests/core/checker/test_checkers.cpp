/*
 * Builds small river networks in memory, runs checkers on them and compares status, code and
 * message with what the user should get. The helper run_all gathers the study's own checks
 * followed by those of the registered orva8 solver, and the NetworkChecks fixture picks one result
 * out by the checker's name. Tests that look at messages, reset or saved files hold a checker
 * object themselves, because an Outcome keeps no message. Table-driven tests build a new study for
 * each case, so one case's damage cannot reach the next.
 */
#include "core/checker/OrvaGeometryGuideLineChecker.h"
#include "core/checker/OrvaNetworkGraphChecker.h"
#include "core/checker/StudyGeometryChecker.h"
#include "core/checker/StudyNetworkReachChecker.h"
#include "core/geometry/Reach.h"
#include "core/model/study/Study.h"
#include "core/solver/Orva8.h"
#include "core/solver/SolverRegistry.h"

#include "support/QtPrinters.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using checker::STATUS;

// The table fixes the precedence of the | operator: WARNING beats ERROR, ERROR beats UNKNOWN, and
// OK gives way to the other three. For example ERROR | WARNING is WARNING, while ERROR | UNKNOWN
// stays ERROR.
TEST(CheckerStatus, CombinationLetsAWarningOutrankAnError)
{
    const STATUS all[] = { STATUS::OK, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN };
    // Rows and columns in the order of `all`.
    const STATUS table[4][4] = {
        { STATUS::OK, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN },
        { STATUS::WARNING, STATUS::WARNING, STATUS::WARNING, STATUS::WARNING },
        { STATUS::ERROR, STATUS::WARNING, STATUS::ERROR, STATUS::ERROR },
        { STATUS::UNKNOWN, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN },
    };
    // All sixteen ordered pairs are tried, so the operator is also held to give the same result
    // with its operands swapped. Names are compared so that a failure prints readable words.
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ((all[a] | all[b]).name(), table[a][b].name())
                << all[a].name().toStdString() << " | " << all[b].name().toStdString();
    // The > operator follows a different order from |: UNKNOWN is greater than ERROR here,
    // although ERROR | UNKNOWN yields ERROR. Code that wants the worse of two statuses must not
    // swap one operator for the other.
    EXPECT_TRUE(STATUS::UNKNOWN > STATUS::ERROR);
    EXPECT_FALSE(STATUS::OK > STATUS::WARNING);
    EXPECT_EQ(STATUS::UNKNOWN.value(), 999);
}

// Every check of the study and of the registered solver, with its result.
struct Outcome {
    QString name;
    QString status;
    QString summary;
    bool passed;
};

// The order of the result is part of the contract: the seven study checks come first, then the
// five of the solver. The first NetworkChecks test compares the outcomes by position.
std::vector<Outcome> run_all(const Study* study)
{
    Checkers checks = Study::checkers();
    for (const CheckerPtr& c : solver_type_list().value(QStringLiteral("orva8")).checkers())
        checks.push_back(c);
    std::vector<Outcome> result;
    for (const CheckerPtr& c : checks) {
        // The run has to come before the reads below, since status and summary describe the
        // checker's last run and would say UNKNOWN on a fresh one.
        const bool passed = c->run(study);
        result.push_back({ c->name(), c->status().name(), c->summary(), passed });
    }
    return result;
}

// GoogleTest constructs a new fixture for each test, so each one starts with its own study and
// adds the nodes and reaches it needs.
class NetworkChecks : public ::testing::Test {
protected:
    River::NodePtr node() { return river().add_node(); }
    // The study pointer is followed on each call rather than kept as a reference, so tests that
    // put a new study in place in a loop reach the new river at once.
    River& river() { return *study->river(); }
    // Runs the whole set of checks again on each call, so the answer reflects the study as it is
    // now. It reads like "ERROR cycle_detected"; a name that matches no checker gives a text that
    // fails the comparison visibly.
    QString summary(const QString& name)
    {
        for (const Outcome& o : run_all(study.get()))
            if (o.name == name)
                return o.status + QLatin1Char(' ') + o.summary;
        return QStringLiteral("<no such check>");
    }
    // These two strings are lookup keys for summary() and must equal the checkers' own names
    // letter for letter.
    const QString connectivity = QStringLiteral("Orva network graph connectivity checker");
    const QString cycle = QStringLiteral("Orva network graph cycle checker");
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("s"), QString());
};

// The default network is connected and free of loops, but its reach has no cross-sections. That is
// why both the study's geometry check and the solver's guide line check end in the same error.
TEST_F(NetworkChecks, ANewStudyPassesTheNetworkChecksButHasNoGeometry)
{
    river().init_default();
    const auto outcomes = run_all(study.get());
    // An assertion that stops the test, because the loop below uses the outcome's index in the
    // expected list and a longer result would read past its end.
    ASSERT_EQ(outcomes.size(), 12u);
    const QStringList expected = {
        QStringLiteral("Study network reach checker|OK ok"),
        QStringLiteral("Study geometry checker|ERROR no_geometry_defined"),
        QStringLiteral("Study boundary condition checker|OK ok"),
        QStringLiteral("Study friction checker|OK ok"),
        QStringLiteral("Study initial conditions checker|OK ok"),
        QStringLiteral("Study hydraulic structures checker|OK ok"),
        QStringLiteral("Study sediment layers checker|OK ok"),
        connectivity + QStringLiteral("|OK ok"),
        cycle + QStringLiteral("|OK ok"),
        QStringLiteral("Orva geometry guide line checker|ERROR no_geometry_defined"),
        // Nothing enters the new river yet.
        QStringLiteral("Orva boundary condition checker|WARNING no_upstream_hydrograph"),
        QStringLiteral("Solver parameters checker|OK ok"),
    };
    for (size_t i = 0; i < outcomes.size(); ++i) {
        const Outcome& o = outcomes[i];
        EXPECT_EQ(o.name + QLatin1Char('|') + o.status + QLatin1Char(' ') + o.summary, expected[int(i)]);
        // A warning counts as not passed: the missing hydrograph makes run return false just as
        // the two geometry errors do.
        EXPECT_EQ(o.passed, o.status == QLatin1String("OK")) << o.name.toStdString();
    }
}

// Each call of node() adds a new node, so the two reaches share none and form two separate pieces.
// Which of the two arguments is evaluated first is unspecified in C++, but it makes no difference
// here.
TEST_F(NetworkChecks, DisconnectedReachesFailConnectivityOnly)
{
    river().add_edge(node(), node());
    river().add_edge(node(), node());
    EXPECT_EQ(summary(connectivity), QStringLiteral("ERROR network_connectivity"));
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
}

// Two branches, from a and c, meet at b and leave together towards d. Having two upstream nodes
// must not be taken for a broken network.
TEST_F(NetworkChecks, ABranchingTreeIsConnectedAndAcyclic)
{
    const River::NodePtr a = node(), b = node(), c = node(), d = node();
    river().add_edge(a, b);
    river().add_edge(c, b);
    river().add_edge(b, d);
    EXPECT_EQ(summary(connectivity), QStringLiteral("OK ok"));
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
}

// Around an island the river splits and rejoins: the water still flows one
// way, and the bundled solver computes the split, so neither check objects.
TEST_F(NetworkChecks, AnIslandIsConnectedAndFlowsOneWay)
{
    // The reach head to tail and the way round through middle both arrive at tail. A search must
    // therefore tell a second arrival at a node from a return to a node still on its current path;
    // only the latter is a cycle.
    const River::NodePtr a = node(), head = node(), middle = node(), tail = node(), d = node();
    river().add_edge(a, head);
    river().add_edge(head, tail);
    river().add_edge(head, middle);
    river().add_edge(middle, tail);
    river().add_edge(tail, d);
    EXPECT_EQ(summary(connectivity), QStringLiteral("OK ok"));
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
}

// Each node has a reach flowing into it, so there is nowhere to start from upstream. Connectivity
// reports that with a code of its own instead of network_connectivity.
TEST_F(NetworkChecks, TwoReachesBackAndForthHaveNoUpstreamNodeAndACycle)
{
    const River::NodePtr a = node(), b = node();
    river().add_edge(a, b);
    river().add_edge(b, a);
    EXPECT_EQ(summary(connectivity), QStringLiteral("ERROR no_upstream_node"));
    EXPECT_EQ(summary(cycle), QStringLiteral("ERROR cycle_detected"));
}

// Node a has no inflow and so is a proper start, while the loop b, c, d, b lies downstream of it.
// The check has to notice the return to b, not just a return to the node it started from.
TEST_F(NetworkChecks, ACycleBelowTheStartIsFoundFromItsOwnReach)
{
    const River::NodePtr a = node(), b = node(), c = node(), d = node();
    river().add_edge(a, b);
    river().add_edge(b, c);
    river().add_edge(c, d);
    river().add_edge(d, b);
    EXPECT_EQ(summary(cycle), QStringLiteral("ERROR cycle_detected"));
}

TEST_F(NetworkChecks, DisabledReachesAreLeftOut)
{
    const River::NodePtr a = node(), b = node();
    river().add_edge(a, b);
    // The same pair of reaches as in the back-and-forth test, but with the second one off: a
    // becomes an upstream node again and the loop is gone.
    river().add_edge(b, a)->enable(false);
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
    EXPECT_EQ(summary(connectivity), QStringLiteral("OK ok"));

    // With no reach enabled, all the checks give the same error, even those on parameters or
    // sediment layers that do not look at the network otherwise.
    for (const RiverReachPtr& reach : river().edges())
        reach->enable(false);
    for (const Outcome& o : run_all(study.get())) {
        EXPECT_EQ(o.status + QLatin1Char(' ') + o.summary, QStringLiteral("ERROR no_reach_defined"));
        EXPECT_FALSE(o.passed);
    }
}

// UNKNOWN means that no run has taken place. A run without a study is a result, namely an error,
// and only reset() leads back to UNKNOWN.
TEST_F(NetworkChecks, NoStudyIsInvalidAndResetForgetsTheOutcome)
{
    StudyNetworkReachChecker check;
    EXPECT_TRUE(check.is_unknown());
    EXPECT_EQ(check.summary(), QStringLiteral("Unknown"));
    EXPECT_FALSE(check.run(nullptr));
    EXPECT_TRUE(check.is_error());
    EXPECT_EQ(check.summary(), QStringLiteral("invalid_study"));
    check.reset();
    EXPECT_TRUE(check.is_unknown());
    EXPECT_EQ(check.summary(), QStringLiteral("Unknown"));
}

// The user reads a sentence that names the place and the remedy; the code
// stays for the log and the tool tip.
TEST_F(NetworkChecks, MessagesNameTheReachOrNodeAndWhatToDo)
{
    const auto named_edge = [this](const River::NodePtr& a, const River::NodePtr& b, const char* name) {
        const RiverReachPtr reach = river().add_edge(a, b);
        reach->set(QStringLiteral("name"), QString::fromUtf8(name));
        return reach;
    };
    const auto named_node = [this](const char* name) {
        const River::NodePtr n = node();
        n->set(QStringLiteral("name"), QString::fromUtf8(name));
        return n;
    };
    const River::NodePtr a = named_node("A"), b = named_node("B"), c = named_node("C"), d = named_node("D");
    named_edge(a, b, "Main");
    named_edge(c, d, "Side arm");
    // Taken by position: the geometry check is the second of the study's checks. Putting another
    // check ahead of it would make this test look at the wrong one.
    const CheckerPtr geometry = Study::checkers()[1];
    // The first argument selects what the graph checker looks for: true for connectivity, false
    // for cycles.
    OrvaNetworkGraphChecker connected(true, QStringLiteral("orva8"));
    OrvaNetworkGraphChecker acyclic(false, QStringLiteral("orva8"));
    connected.run(study.get());
    EXPECT_EQ(connected.message(),
        QStringLiteral("Reach “Side arm” is not connected to the rest of the network: connect it in the network "
                       "editor, or disable it"));
    // Neither reach has a cross-section, so the message lists both names in the plural. The guide
    // line cases further down cover the wording for a single reach.
    geometry->run(study.get());
    EXPECT_EQ(geometry->summary(), QStringLiteral("no_geometry_defined"));
    EXPECT_EQ(geometry->message(),
        QStringLiteral("Reaches “Main”, “Side arm” have fewer than two cross-sections each: import an ST file or "
                       "add cross-sections in the geometry editor"));

    // Closes the loop A, B, A. The separate piece from C to D stays in place and must not disturb
    // the search for cycles.
    named_edge(b, a, "Back");
    acyclic.run(study.get());
    EXPECT_EQ(acyclic.message(),
        QStringLiteral("The network has a loop through node “A”: reverse or disable one of its reaches in the "
                       "network editor so that water flows downstream only"));

    // The same checker object is run again on a changed network, so this also shows that a run
    // replaces the previous message instead of adding to it.
    for (const RiverReachPtr& reach : river().edges())
        reach->disable();
    geometry->run(study.get());
    EXPECT_EQ(geometry->message(),
        QStringLiteral("The network has no enabled reach: add a reach in the network editor, or enable one"));
    geometry->reset();
    EXPECT_EQ(geometry->message(), QStringLiteral("Not checked yet"));
    EXPECT_FALSE(geometry->run(nullptr));
    EXPECT_EQ(geometry->message(),
        QStringLiteral("The study file cannot be read: save the study, then run the checks again"));
}

// The expected areas are listed in the order of each checkers() list, so reordering the checks
// means reordering these arrays too. The sizes are asserted first because the loops index the
// arrays.
TEST_F(NetworkChecks, SolverChecksCarryTheirTypeAndArea)
{
    const Checkers solver_checks = Orva8::checkers();
    ASSERT_EQ(solver_checks.size(), 5u);
    const Modules areas[] = { Modules::NETWORK, Modules::NETWORK, Modules::GEOMETRY, Modules::BOUNDARY_CONDITION,
        Modules::SOLVER_PARAMETERS };
    for (size_t i = 0; i < solver_checks.size(); ++i) {
        EXPECT_EQ(solver_checks[i]->solver(), QStringLiteral("orva8"));
        EXPECT_EQ(solver_checks[i]->modules(), areas[i]);
    }
    EXPECT_TRUE(AbstractSolver::checkers().empty());
    const Checkers study_checks = Study::checkers();
    const Modules study_areas[] = { Modules::NETWORK, Modules::GEOMETRY, Modules::BOUNDARY_CONDITION,
        Modules::FRICTION, Modules::INITIAL_CONDITION, Modules::HYDRAULIC_STRUCTURES, Modules::SEDIMENT_LAYER };
    ASSERT_EQ(study_checks.size(), std::size(study_areas));
    for (size_t i = 0; i < study_checks.size(); ++i)
        EXPECT_EQ(study_checks[i]->modules(), study_areas[i]) << study_checks[i]->name().toStdString();
    for (const CheckerPtr& c : study_checks)
        EXPECT_EQ(c->solver(), QStringLiteral("study"));
}

// The file and the live study are made to differ on purpose. On disk the second reach still starts
// at c, apart from the first one; in memory it has been moved to start at b, which joins the two.
TEST_F(NetworkChecks, RunOnACopyChecksTheStudyAsSaved)
{
    QTemporaryDir dir;
    const River::NodePtr a = node(), b = node(), c = node();
    river().add_edge(a, b);
    const RiverReachPtr loose = river().add_edge(c, node());
    study->set_filename(QDir(dir.path()).filePath(QStringLiteral("s.tavelo")));
    ASSERT_TRUE(study->save());
    // Must follow the save, or the file would hold the connected network as well. It leaves c
    // without any reach, and the connectivity check accepts such a lone node.
    loose->set_node1(b);

    OrvaNetworkGraphChecker check(true, QStringLiteral("orva8"));
    // _run judges the saved file, and its return value says whether that study could be read, not
    // whether the check passed: it is true here beside the code network_connectivity. run() on the
    // live study returns the verdict itself.
    EXPECT_TRUE(check._run(*study));
    EXPECT_EQ(check.summary(), QStringLiteral("network_connectivity"));
    EXPECT_TRUE(check.run(study.get()));
    EXPECT_EQ(check.summary(), QStringLiteral("ok")) << "the live study is connected";

    // With the file gone there is nothing to read back, so _run returns false and the outcome is
    // the same as for a null study.
    ASSERT_TRUE(QFile::remove(*study->filename()));
    EXPECT_FALSE(check._run(*study));
    EXPECT_EQ(check.summary(), QStringLiteral("invalid_study"));
}

// Cross-sections named by their points' names, one section per list.
void add_sections(const RiverReachPtr& reach, const std::vector<QStringList>& sections)
{
    for (const QStringList& names : sections) {
        const ProfileXYZPtr profile = reach->reach()->insert(reach->reach()->number_profiles());
        // The count is read after the insertion, so the first section gets KP 0.0 and the second
        // 100.0. The KPs thus rise along the reach, and the messages expected below quote these
        // values.
        profile->set_kp(100.0 * (reach->reach()->number_profiles() - 1));
        for (const QString& name : names) {
            const PointXYZPtr point = profile->insert(profile->number_points());
            // Again the count after the insertion, which gives the points x = 1, 2, 3 and so on,
            // each at its own place.
            point->set(QStringLiteral("x"), double(profile->number_points()));
            point->set(QStringLiteral("name"), name);
        }
    }
}

struct GuideLineCase {
    const char* what;
    // Nested from the outside in: reaches, then the cross-sections of a reach, then the names of a
    // section's points.
    std::vector<std::vector<QStringList>> reaches;
    const char* expected;
    // The reaches are named "R1", "R2"... and the cross-sections' KPs are 0.0.
    const char* message;
};

TEST(GuideLineChecks, NamedPointsAlongTheReaches)
{
    // The points rg and rd are the bank names the solver asks for; a and b are additional guide
    // lines, which are accepted as long as they run through all the sections of all the reaches.
    const QStringList banks = { "a", "rg", "rd", "b" };
    const GuideLineCase cases[] = {
        { "banks everywhere", { { banks, banks } }, "OK ok", "No problem found" },
        { "a guide line stops", { { banks, { "rg", "rd" } } }, "WARNING incomplete_guideline",
            "Reach “R1” has guide lines missing on some cross-sections (“a”, “b”): name these points on every "
            "cross-section of the reach, or on none, in the geometry editor" },
        // The section check comes after the guide-line check and has the last word.
        { "one section lacks a bank", { { banks, { "a", "rg", "b" } } }, "WARNING no_standard_guileline_defined",
            "Reach “R1”: the cross-section at KP 100.0 lacks the bank points named “rg” and “rd”: name them in the "
            "cross-section editor" },
        { "complete but not the standard names", { { { "x", "y" }, { "x", "y" } } },
            "WARNING no_standard_guileline_defined",
            "Reach “R1”: 2 cross-sections, the first at KP 0.0, lack the bank points named “rg” and “rd”: name them "
            "in the cross-section editor" },
        { "a single section", { { banks } }, "ERROR no_geometry_defined",
            "Reach “R1” has fewer than two cross-sections: import an ST file or add cross-sections in the geometry "
            "editor" },
        { "reaches with other guide lines", { { banks, banks }, { { "rg", "rd" }, { "rg", "rd" } } },
            "WARNING no_all_reaches_do_not_have_same_defined",
            "Reach “R2” does not have the same guide lines as reach “R1”: give the cross-sections of every reach the "
            "same named points in the geometry editor" },
    };
    for (const GuideLineCase& c : cases) {
        auto study = Study::new_(QStringLiteral("s"), QString());
        River& river = *study->river();
        // The network is built from the outlet upwards: each new reach ends where the previous one
        // starts. R1 is therefore the most downstream reach and R2 flows into it.
        River::NodePtr down = river.add_node();
        for (const auto& sections : c.reaches) {
            River::NodePtr up = river.add_node();
            const RiverReachPtr reach = river.add_edge(up, down);
            // The size is read after the reach was added, so numbering starts at R1.
            reach->set(QStringLiteral("name"), QStringLiteral("R%1").arg(river.edges().size()));
            add_sections(reach, sections);
            down = up;
        }
        OrvaGeometryGuideLineChecker check(QStringLiteral("orva8"));
        const bool passed = check.run(study.get());
        EXPECT_EQ(check.status().name() + QLatin1Char(' ') + check.summary(), QString::fromLatin1(c.expected))
            << c.what;
        EXPECT_EQ(passed, check.is_ok()) << c.what;
        EXPECT_EQ(check.message(), QString::fromUtf8(c.message)) << c.what;
    }
}

// The KPs of a reach run one way, up or down: a section out of that order
// (an ST file imported twice, two sections at one KP) fails the geometry
// check, naming the reach and the first section out of order.
TEST_F(NetworkChecks, KpsOutOfOrderFailTheGeometryCheck)
{
    // Order is strict in whichever direction the reach runs. In 0, 100, 200, 0 the fourth section
    // turns back; in 0, 100, 100 the third is reported because an equal KP is already out of
    // order.
    const struct {
        std::vector<double> kps;
        int out_of_order; // 1-based, 0 when in order
    } cases[] = {
        { { 0, 100, 200 }, 0 },
        { { 200, 100, 0 }, 0 },
        { { 0, 100, 200, 0, 100, 200 }, 4 },
        { { 0, 100, 100, 200 }, 3 },
    };
    for (const auto& c : cases) {
        study = Study::new_(QStringLiteral("s"), QString());
        const RiverReachPtr reach = river().add_edge(node(), node());
        reach->set(QStringLiteral("name"), QStringLiteral("Main"));
        for (size_t i = 0; i < c.kps.size(); ++i) {
            const ProfileXYZPtr profile = reach->reach()->insert(int(i));
            profile->set_kp(c.kps[i]);
            // Three points make each section acceptable in itself, which leaves the KPs as the one
            // thing that can fail.
            for (int p = 0; p < 3; ++p)
                profile->insert(profile->number_points())->set(QStringLiteral("x"), double(p));
        }
        StudyGeometryChecker geometry;
        EXPECT_EQ(geometry.run(study.get()), c.out_of_order == 0);
        if (c.out_of_order == 0) {
            EXPECT_EQ(geometry.summary(), QStringLiteral("ok"));
            continue;
        }
        EXPECT_EQ(geometry.status().name(), QStringLiteral("ERROR"));
        EXPECT_EQ(geometry.summary(), QStringLiteral("kp_out_of_order"));
        // Back to a 0-based index. For the third case, 4 becomes 3, so the message names section 4
        // with KP 0 after section 3 with KP 200.
        const int i = c.out_of_order - 1;
        EXPECT_EQ(geometry.message(),
            QStringLiteral("Reach “Main”, cross-section %1 (KP %2) is out of the order of the KPs after cross-section "
                           "%3 (KP %4): sort or correct the reach's cross-sections in the geometry editor")
                .arg(c.out_of_order)
                .arg(c.kps[size_t(i)])
                .arg(c.out_of_order - 1)
                .arg(c.kps[size_t(i) - 1]));
    }
}

// A coordinate or KP that is no number (how a damaged cell reads) fails the
// geometry checks, which say which reach and cross-section hold it.
TEST_F(NetworkChecks, ACoordinateOrKpThatIsNoNumberFailsTheGeometryChecks)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each damage is applied to one value of one section. The last case changes nothing and proves
    // that the same study passes when it is left alone.
    const struct {
        const char* label;
        std::function<void(ProfileXYZ&)> damage;
    } cases[] = {
        { "z", [&](ProfileXYZ& p) { p.points()[1]->set_z(nan); } },
        { "x", [&](ProfileXYZ& p) { p.points()[0]->set_x(inf); } },
        { "kp", [&](ProfileXYZ& p) { p.set_kp(nan); } },
        { "none", [](ProfileXYZ&) {} },
    };
    for (const auto& c : cases) {
        study = Study::new_(QStringLiteral("s"), QString());
        const RiverReachPtr reach = river().add_edge(node(), node());
        reach->set(QStringLiteral("name"), QStringLiteral("Main"));
        for (int i = 0; i < 2; ++i) {
            const ProfileXYZPtr profile = reach->reach()->insert(i);
            profile->set_kp(100.0 * i);
            // The two middle points carry the standard bank names, so the guide line check has no
            // reason of its own to complain and the undamaged case can end in OK.
            for (const char* name : { "", "rg", "rd", "" }) {
                const PointXYZPtr point = profile->insert(profile->number_points());
                point->set(QStringLiteral("x"), double(profile->number_points()));
                point->set(QStringLiteral("name"), QString::fromLatin1(name));
            }
        }
        // Done once the sections are complete, because the cases reach for existing points. Index
        // 1 is the section that the message calls cross-section 2.
        c.damage(*reach->reach()->profiles()[1]);
        // The label is turned into a std::string because comparing two const char pointers would
        // compare addresses, not text.
        const bool damaged = std::string(c.label) != "none";
        StudyGeometryChecker geometry;
        OrvaGeometryGuideLineChecker guide_lines(QStringLiteral("orva8"));
        // The casts give both entries one pointer type; without them the type of the braced list
        // could not be deduced. Both checkers must refuse the study with the same code and
        // sentence.
        for (AbstractModelChecker* check :
            { static_cast<AbstractModelChecker*>(&geometry), static_cast<AbstractModelChecker*>(&guide_lines) }) {
            EXPECT_EQ(check->run(study.get()), !damaged) << c.label;
            EXPECT_EQ(check->status().name(), damaged ? QStringLiteral("ERROR") : QStringLiteral("OK")) << c.label;
            EXPECT_EQ(check->summary(), damaged ? QStringLiteral("no_value") : QStringLiteral("ok")) << c.label;
            const QString message = QStringLiteral("Reach “Main”, cross-section 2 has a coordinate or a KP that is no "
                                                   "number: correct it in the geometry editor");
            if (damaged)
                EXPECT_EQ(check->message(), message) << c.label;
            else
                EXPECT_FALSE(check->message().contains(QStringLiteral("no number"))) << c.label;
        }
    }
}

}
