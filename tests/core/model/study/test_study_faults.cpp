// A save that fails half-way must leave the previous study file as it was.
#include "StudyFixtures.h"
#include "support/LogOf.h"
#include "core/model/sediment_layer/SedimentLayerList.h"

#include <QDateTime>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Starts from the study file of SavedStudyTest, named "before" with two nodes and one reach, whose
// bytes are kept in previous. The tests change a study opened from it, make the save fail and then
// call expect_previous_study.
class StudyFaultTest : public SavedStudyTest {
protected:
    // Changes the study a lot, so the save has many statements to fail in.
    static void change(Study& study)
    {
        study.set_name(QStringLiteral("after"));
        for (int i = 0; i < 200; ++i)
            study.river()->add_node(i, i);
    }

    void expect_previous_study() const
    {
        // The bytes are compared before the file is opened, because opening can itself write to
        // it.
        EXPECT_EQ(bytes_of(path), previous);
        const auto reopened = Study::open(path);
        EXPECT_EQ(reopened->name(), QStringLiteral("before"));
        EXPECT_EQ(reopened->river()->nodes_counts(), 2);
        EXPECT_EQ(reopened->river()->edges_counts(), 1);
    }

    // Hidden files are listed too, so a temporary file with a leading dot would be noticed;
    // directories are left out.
    QStringList files_beside() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(StudyFaultTest, AnErrorDuringTheSaveKeepsThePreviousFile)
{
    auto study = Study::open(path);
    change(*study);
    // The count equals the number of progress calls, so the error comes with about half of the
    // statements done. The 200 new nodes put that point well past the first hundred calls.
    const int half = study->sql_save_request_count() / 2;
    int calls = 0;
    EXPECT_THROW(study->save([&] {
        if (++calls == half)
            throw std::runtime_error("write error");
    }),
        std::runtime_error);
    EXPECT_FALSE(study->is_saved());
    expect_previous_study();
    EXPECT_EQ(files_beside(), QStringList({ "study.tavelo" })) << "the half-written file is gone";

    // The study still works with its file.
    EXPECT_TRUE(study->save());
    EXPECT_EQ(Study::open(path)->name(), QStringLiteral("after"));
}

TEST_F(StudyFaultTest, AFailedSaveKeepsTheDateOfTheLastSave)
{
    const QString old = dir.filePath(QStringLiteral("old.tavelo"));
    write_old_study(old, QStringLiteral("0.0.9"));
    auto study = Study::open(old);
    // Fails at the first progress call. The study must then still report the date read from the
    // file, not the time of the attempt.
    EXPECT_THROW(study->save([] { throw std::runtime_error("write error"); }), std::runtime_error);
    EXPECT_EQ(study->last_save_date().toMSecsSinceEpoch(), 1700000001250);
}

TEST_F(StudyFaultTest, AFailingStatementFailsTheSave)
{
    auto study = Study::open(path);
    change(*study);
    // Two layers with one id: the second insert breaks the primary key.
    const auto set = study->river()->sediment_layers()->new_(0);
    set->insert(0, std::make_shared<Layer>(Layer::_id_cnt().value() + 5));
    set->insert(1, std::make_shared<Layer>(set->get(0)->id()));
    const QString log = log_of([&] { EXPECT_FALSE(study->save()); });
    EXPECT_FALSE(study->is_saved());
    expect_previous_study();
    EXPECT_EQ(files_beside(), QStringList({ "study.tavelo" }));
    // The save stops at the first statement that fails: it and the save's
    // failure, with its reason, are the only errors.
    EXPECT_EQ(log.count(QStringLiteral("[ERROR]")), 2) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to save the study to '%1': UNIQUE constraint failed").arg(path)))
        << log.toStdString();
}

// The temporary file a killed save left behind goes at the next save; one
// still being written (touched in the last minute) stays.
TEST_F(StudyFaultTest, TheNextSaveRemovesTheTemporaryFileOfAKilledOne)
{
    const QString stale = dir.filePath(QStringLiteral("study.tavelo.AbC123.saving"));
    const QString fresh = dir.filePath(QStringLiteral("study.tavelo.XyZ789.saving"));
    for (const QString& name : { stale, fresh }) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("half a study");
    }
    {
        QFile file(stale);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    auto study = Study::open(path);
    change(*study);
    ASSERT_TRUE(study->save());
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

TEST_F(StudyFaultTest, AProcessKilledDuringTheSaveKeepsThePreviousFile)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so no destructor or rollback runs in the child. The file has
        // to be intact without any cleanup, and a half-written file may remain, which is why the
        // files beside it are not checked.
        auto study = Study::open(path);
        change(*study);
        const int half = study->sql_save_request_count() / 2;
        int calls = 0;
        study->save([&] {
            if (++calls == half)
                raise(SIGKILL);
        });
        // Reached only if the child survives its save; the normal exit then fails the check of the
        // signal below.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die during its save";
    expect_previous_study();
}

}

namespace {

// A study opened through a symbolic link is saved into the file the link
// names: the link stays a link, and the temporary file and the old copies
// go beside the real file.
TEST_F(StudyFaultTest, SavingThroughALinkWritesTheFileItNames)
{
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("shortcut.tavelo"));
    ASSERT_TRUE(QFile::link(path, link));
    auto study = Study::open(link);
    change(*study);
    ASSERT_TRUE(study->save());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(Study::open(path)->name(), QStringLiteral("after"));
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList({ "shortcut.tavelo" }));
    EXPECT_TRUE(study->save()) << "and again";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

} // namespace
