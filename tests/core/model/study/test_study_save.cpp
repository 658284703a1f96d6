// A save recorded on the study's thread and written on another one.
#include "StudyFixtures.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The reopened study is checked against this same count, so points lost on the way to the file
// would show.
constexpr int points_per_profile = 20;

// Gives the study's first reach `count` cross-sections of surveyed points.
Reach& add_profiles(Study& study, int count)
{
    // Takes the front edge of the river, so the study must already hold at least one reach.
    Reach& reach = *study.river()->edges().front()->reach();
    std::vector<ProfileXYZPtr> profiles;
    for (int p = 0; p < count; ++p) {
        auto profile = std::make_shared<ProfileXYZ>(
            std::nullopt, QStringLiteral("P%1").arg(p), 10.0 * p, p + 1, 0, 0, &reach, study.status());
        // Elevations run from 100 down to 94 and start again every seven points. Only point 0 is
        // named, and the apostrophe in its name must come back unchanged from the SQL file.
        std::vector<PointXYZPtr> points;
        for (int i = 0; i < points_per_profile; ++i)
            points.push_back(std::make_shared<PointXYZ>(
                i, 10.0 * p, 100.0 - i % 7, i ? QString() : QStringLiteral("l'axe"), profile.get(), study.status()));
        profile->set_points(std::move(points));
        profiles.push_back(std::move(profile));
    }
    reach.set_profiles(std::move(profiles));
    return reach;
}

using StudySaveTest = SavedStudyTest;

TEST_F(StudySaveTest, TheFileHoldsTheStudyAsItWasWhenTheSaveBegan)
{
    auto study = Study::open(path);
    Reach& reach = add_profiles(*study, 50);
    study->set_name(QStringLiteral("recorded"));
    // Must run on the study's own thread and before the edits below: what is recorded here is what
    // the file will hold.
    const auto save = study->begin_save();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->size(), study->sql_save_request_count());

    // Plain variables are enough, because the worker alone writes them and join() comes before the
    // first read.
    bool written = false;
    int calls = 0;
    std::thread worker([&] { written = save->write([&] { ++calls; }); });
    // What the user does meanwhile, down to freeing what was recorded.
    study->set_name(QStringLiteral("during"));
    // Drops the reach's profiles while the worker may still be writing, so the recorded save
    // cannot depend on them being alive.
    reach.set_profiles({});
    worker.join();
    // Succeeds although the study has changed since begin_save(); the later edits only keep it
    // marked as modified.
    EXPECT_TRUE(study->end_save(*save, written));
    // The callback runs once per recorded request, which lets a caller show progress against
    // size().
    EXPECT_EQ(calls, save->size());
    EXPECT_FALSE(study->is_saved()) << "the change made during the write is not in the file";

    const auto opened = Study::open(path);
    EXPECT_EQ(opened->name(), QStringLiteral("recorded"));
    const auto& profiles = opened->river()->edges().front()->reach()->profiles();
    ASSERT_EQ(profiles.size(), 50u);
    EXPECT_EQ(profiles.back()->number_points(), points_per_profile);
    EXPECT_EQ(profiles.back()->points().front()->name(), QStringLiteral("l'axe"));

    // The second save records the edits made during the first. Each of the two saves sets one
    // earlier file aside, hence the copies .0 and .1.
    ASSERT_TRUE(study->save());
    EXPECT_TRUE(study->is_saved());
    EXPECT_EQ(Study::open(path)->name(), QStringLiteral("during"));
    EXPECT_EQ(old_copies(path), QStringList({ "study.tavelo.0", "study.tavelo.1" }));
}

TEST_F(StudySaveTest, ABackupCopyLeavesTheStudyItsFileAndItsState)
{
    auto study = Study::open(path);
    study->set_name(QStringLiteral("edited"));
    const QStringList copies = old_copies(path);
    const QString backup = path + QStringLiteral(".backup");
    const auto save = study->begin_backup(backup);
    // write() runs first, as an argument and on this thread, then end_save() gets its result.
    EXPECT_TRUE(study->end_save(*save, save->write()));
    // The edit is in the backup but not in the study's own file, so the study must still count as
    // modified.
    EXPECT_FALSE(study->is_saved());
    EXPECT_EQ(study->filename(), path);
    EXPECT_EQ(Study::open(backup)->name(), QStringLiteral("edited"));
    EXPECT_EQ(bytes_of(path), previous);
    EXPECT_EQ(old_copies(path), copies);
}

TEST_F(StudySaveTest, ANewFileGetsThePermissionsOfAnyNewFile)
{
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString fresh = dir.filePath(QStringLiteral("fresh.tavelo"));
    auto study = Study::new_(QStringLiteral("fresh"), QString());
    study->set_filename(fresh);
    // Compared before and after save(), since writing the file again could give it other
    // permissions.
    EXPECT_EQ(QFile::permissions(fresh), QFile::permissions(plain.fileName()));
    ASSERT_TRUE(study->save());
    EXPECT_EQ(QFile::permissions(fresh), QFile::permissions(plain.fileName()));
}

// The file size limit stands for a full disk, which holds for root too.
TEST_F(StudySaveTest, AWriteThatFailsInTheWorkerKeepsThePreviousFileAndTheStudyModified)
{
    // A lowered file size limit holds for the whole process, so it is set in a child and the test
    // runner keeps its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The default action of SIGXFSZ ends the process; once ignored, a write past the limit
        // fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        auto study = Study::open(path);
        add_profiles(*study, 200);
        study->set_name(QStringLiteral("edited"));
        // Leaves 4096 bytes beyond the previous file, too few for 200 profiles of 20 points, so
        // opening works and the write fails.
        const rlim_t limit = rlim_t(previous.size()) + 4096;
        const rlimit size { limit, limit };
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            _exit(3);
        const auto save = study->begin_save();
        bool written = true;
        std::thread([&] { written = save->write(); }).join();
        study->end_save(*save, written);
        // _exit() ends the child here, without going back into the test runner or running its exit
        // handlers.
        _exit(written ? 1 : study->is_saved() ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway, 2: marked saved, 3: no limit";
    EXPECT_EQ(bytes_of(path), previous);
    // Hidden files are listed too: a failed write must leave neither a temporary file nor an old
    // copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({ "study.tavelo" }));
}

}
