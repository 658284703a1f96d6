#include "core/checker/OrvaNetworkGraphChecker.h"
#include "core/checker/StudyNetworkReachChecker.h"
#include "core/model/study/Study.h"
#include "core/solver/Orva8.h"
#include "core/solver/SolverRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using checker::STATUS;

TEST(CheckerStatus, CombinationLetsAWarningOutrankAnError) {
    const STATUS all[] = { STATUS::OK, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN };
    // Rows and columns in the order of `all`.
    const STATUS table[4][4] = {
        { STATUS::OK, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN },
        { STATUS::WARNING, STATUS::WARNING, STATUS::WARNING, STATUS::WARNING },
        { STATUS::ERROR, STATUS::WARNING, STATUS::ERROR, STATUS::ERROR },
        { STATUS::UNKNOWN, STATUS::WARNING, STATUS::ERROR, STATUS::UNKNOWN },
    };
    for (int a = 0; a < 4; ++a)
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ((all[a] | all[b]).name(), table[a][b].name())
                << all[a].name().toStdString() << " | " << all[b].name().toStdString();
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

std::vector<Outcome> run_all(const Study* study) {
    Checkers checks = Study::checkers();
    for (const CheckerPtr& c : solver_type_list().value(QStringLiteral("orva8")).checkers())
        checks.push_back(c);
    std::vector<Outcome> result;
    for (const CheckerPtr& c : checks) {
        const bool passed = c->run(study);
        result.push_back({ c->name(), c->status().name(), c->summary(), passed });
    }
    return result;
}

class NetworkChecks : public ::testing::Test {
protected:
    River::NodePtr node() { return river().add_node(); }
    River& river() { return *study->river(); }
    QString summary(const QString& name) {
        for (const Outcome& o : run_all(study.get()))
            if (o.name == name) return o.status + QLatin1Char(' ') + o.summary;
        return QStringLiteral("<no such check>");
    }
    const QString connectivity = QStringLiteral("Orva network graph connectivity checker");
    const QString cycle = QStringLiteral("Orva network graph cycle checker");
    std::unique_ptr<Study> study = Study::new_(QStringLiteral("s"), QString());
};

TEST_F(NetworkChecks, ANewStudyPassesTheNetworkChecks) {
    river().init_default();
    const auto outcomes = run_all(study.get());
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].name, QStringLiteral("Study network reach checker"));
    EXPECT_EQ(outcomes[1].name, connectivity);
    EXPECT_EQ(outcomes[2].name, cycle);
    for (const Outcome& o : outcomes) {
        EXPECT_EQ(o.status + QLatin1Char(' ') + o.summary, QStringLiteral("OK ok"))
            << o.name.toStdString();
        EXPECT_TRUE(o.passed);
    }
}

TEST_F(NetworkChecks, DisconnectedReachesFailConnectivityOnly) {
    river().add_edge(node(), node());
    river().add_edge(node(), node());
    EXPECT_EQ(summary(connectivity), QStringLiteral("ERROR network_connectivity"));
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
}

TEST_F(NetworkChecks, ABranchingTreeIsConnectedAndAcyclic) {
    const River::NodePtr a = node(), b = node(), c = node(), d = node();
    river().add_edge(a, b);
    river().add_edge(c, b);
    river().add_edge(b, d);
    EXPECT_EQ(summary(connectivity), QStringLiteral("OK ok"));
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
}

TEST_F(NetworkChecks, TwoReachesBackAndForthHaveNoUpstreamNodeAndACycle) {
    const River::NodePtr a = node(), b = node();
    river().add_edge(a, b);
    river().add_edge(b, a);
    EXPECT_EQ(summary(connectivity), QStringLiteral("ERROR no_upstream_node"));
    EXPECT_EQ(summary(cycle), QStringLiteral("ERROR cycle_detected"));
}

TEST_F(NetworkChecks, ACycleBelowTheStartIsFoundFromItsOwnReach) {
    const River::NodePtr a = node(), b = node(), c = node(), d = node();
    river().add_edge(a, b);
    river().add_edge(b, c);
    river().add_edge(c, d);
    river().add_edge(d, b);
    EXPECT_EQ(summary(cycle), QStringLiteral("ERROR cycle_detected"));
}

TEST_F(NetworkChecks, DisabledReachesAreLeftOut) {
    const River::NodePtr a = node(), b = node();
    river().add_edge(a, b);
    river().add_edge(b, a)->enable(false);
    EXPECT_EQ(summary(cycle), QStringLiteral("OK ok"));
    EXPECT_EQ(summary(connectivity), QStringLiteral("OK ok"));

    for (const RiverReachPtr& reach : river().edges())
        reach->enable(false);
    for (const Outcome& o : run_all(study.get())) {
        EXPECT_EQ(
            o.status + QLatin1Char(' ') + o.summary, QStringLiteral("ERROR no_reach_defined"));
        EXPECT_FALSE(o.passed);
    }
}

TEST_F(NetworkChecks, NoStudyIsInvalidAndResetForgetsTheOutcome) {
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

TEST_F(NetworkChecks, SolverChecksCarryTheirTypeAndArea) {
    for (const CheckerPtr& c : Orva8::checkers()) {
        EXPECT_EQ(c->solver(), QStringLiteral("orva8"));
        EXPECT_EQ(c->modules(), Modules(Modules::NETWORK));
    }
    EXPECT_TRUE(AbstractSolver::checkers().empty());
    EXPECT_EQ(Study::checkers().front()->solver(), QStringLiteral("study"));
}

TEST_F(NetworkChecks, RunOnACopyChecksTheStudyAsSaved) {
    QTemporaryDir dir;
    const River::NodePtr a = node(), b = node(), c = node();
    river().add_edge(a, b);
    const RiverReachPtr loose = river().add_edge(c, node());
    study->set_filename(QDir(dir.path()).filePath(QStringLiteral("s.tavelo")));
    ASSERT_TRUE(study->save());
    loose->set_node1(b);

    OrvaNetworkGraphChecker check(true, QStringLiteral("orva8"));
    EXPECT_TRUE(check._run(*study));
    EXPECT_EQ(check.summary(), QStringLiteral("network_connectivity"));
    EXPECT_TRUE(check.run(study.get()));
    EXPECT_EQ(check.summary(), QStringLiteral("ok")) << "the live study is connected";

    ASSERT_TRUE(QFile::remove(*study->filename()));
    EXPECT_FALSE(check._run(*study));
    EXPECT_EQ(check.summary(), QStringLiteral("invalid_study"));
}

}
