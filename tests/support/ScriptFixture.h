#pragma once

#include "core/config/Config.h"
#include "core/model/study/Study.h"
#include "core/solver/Orva8.h"
#include "support/RunTavelo.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

// A saved study "My study" in a home of its own, and the solvers its tests
// declare in that home's configuration.
inline const QString child = QStringLiteral(TAVELO_TEST_CHILD);

class Scripts : public ::testing::Test {
protected:
    void SetUp() override
    {
        study_file = QDir(home.path()).filePath(QStringLiteral("rivers/s.tavelo"));
        QDir().mkpath(QFileInfo(study_file).absolutePath());
        auto study = Study::new_(QStringLiteral("My study"), QStringLiteral("Étude d'été"));
        study->river()->init_default();
        study->set_filename(study_file);
        ASSERT_TRUE(study->save());
    }

    // Adds a solver "child" running our test program at each step.
    void declare(const QString& input, const QString& solver, const QString& output, const QString& path = child)
    {
        auto conf = Config::load(home.path() + QStringLiteral("/.cache/tavelo/config.sqlite3"));
        auto s = std::make_shared<Orva8>(QStringLiteral("child"));
        s->set_input(path, input);
        s->set_solver(path, solver);
        s->set_output(path, output);
        auto solvers = conf->solvers();
        solvers.push_back(s);
        conf->set_solvers(solvers);
        conf->save();
    }

    TaveloRun tavelo(const QStringList& args) { return run_tavelo(home.path(), args); }
    QString work_dir(const QString& solver) const
    {
        return QFileInfo(study_file).absolutePath() + QStringLiteral("/_TAVELO_/My_study/") + solver;
    }

    QTemporaryDir home;
    QString study_file;
};
