// The main window writes study files on a worker thread: what the user does
// meanwhile must neither be lost nor be counted as saved.
#include "MainWindowFixture.h"

#include <QMessageBox>
#include <QProgressDialog>

namespace {

QByteArray bytes_of_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct BackgroundSaveTest : MainWindowTest {
    QString file = path(QStringLiteral("work.tavelo"));

    // The window with `file` open, saved, then renamed "edited".
    std::unique_ptr<ApplicationWindow> edited_window()
    {
        write_study(file, QStringLiteral("work"));
        auto window = make_window();
        EXPECT_TRUE(window->open_study(file));
        trigger(*window, "action_menu_save");
        window->get_model()->set_name(QStringLiteral("edited"));
        return window;
    }

    QStringList leftovers() const
    {
        return QDir(dir.path()).entryList({ QStringLiteral("*.saving*") }, QDir::Files | QDir::Hidden);
    }
};

TEST_F(BackgroundSaveTest, AChangeMadeWhileTheSaveRunsLeavesTheStudyModified)
{
    auto window = edited_window();
    Study* study = window->get_model();
    // The first turn of the event loop comes once the save has begun.
    QTimer::singleShot(0, [study] { study->set_name(QStringLiteral("during")); });
    trigger(*window, "action_menu_save");
    EXPECT_EQ(study->name(), QStringLiteral("during"));
    EXPECT_FALSE(study->is_saved());
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("edited"));

    trigger(*window, "action_menu_save");
    EXPECT_TRUE(study->is_saved());
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("during"));
    EXPECT_TRUE(leftovers().isEmpty());
}

// Escape or the close box would leave the window free to start a second
// save, or close the study, while the file is being written.
TEST_F(BackgroundSaveTest, TheSaveProgressCannotBeDismissed)
{
    auto window = edited_window();
    window->show();
    bool found = false;
    bool shown_after = false;
    QTimer::singleShot(0, [&] {
        auto* progress = window->findChild<QProgressDialog*>();
        found = progress != nullptr;
        if (!progress)
            return;
        // Shown at once, whatever its own delay.
        progress->show();
        QTest::keyClick(progress, Qt::Key_Escape);
        progress->close();
        shown_after = progress->isVisible();
    });
    trigger(*window, "action_menu_save");
    ASSERT_TRUE(found);
    EXPECT_TRUE(shown_after);
    EXPECT_TRUE(window->get_model()->is_saved());
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("edited"));
}

TEST_F(BackgroundSaveTest, QuittingDuringABackupWaitsForItsFile)
{
    auto window = edited_window();
    window->_backup();
    ASSERT_TRUE(window->backup_running());
    window->get_model()->set_name(QStringLiteral("during"));
    close_answer = QMessageBox::Discard;
    window->close();
    EXPECT_FALSE(window->backup_running());
    EXPECT_EQ(Study::open(file + QStringLiteral(".backup"))->name(), QStringLiteral("edited"));
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("work"));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(BackgroundSaveTest, ASaveAskedDuringABackupRunsAfterIt)
{
    auto window = edited_window();
    window->_backup();
    ASSERT_TRUE(window->backup_running());
    trigger(*window, "action_menu_save");
    EXPECT_FALSE(window->backup_running());
    EXPECT_TRUE(window->get_model()->is_saved());
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("edited"));
    EXPECT_EQ(Study::open(file + QStringLiteral(".backup"))->name(), QStringLiteral("edited"));

    // The lock is free again: the next change is backed up.
    window->get_model()->set_name(QStringLiteral("later"));
    window->_backup();
    EXPECT_TRUE(window->backup_running());
    window->wait_for_save();
    EXPECT_EQ(Study::open(file + QStringLiteral(".backup"))->name(), QStringLiteral("later"));
}

TEST_F(BackgroundSaveTest, ASaveThatCannotWriteTellsTheUserAndKeepsTheStudyModified)
{
    auto window = edited_window();
    const QByteArray previous = bytes_of_file(file);
    // Inside a file, where nothing can be made: the worker fails, the
    // window reports it.
    save_answer = file + QStringLiteral("/inside");
    QStringList boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                boxes << box->text();
                box->accept();
            }
    });
    closer.start(10);
    trigger(*window, "action_menu_save_as");
    closer.stop();
    EXPECT_EQ(boxes, QStringList({ "The study could not be saved" }));
    EXPECT_FALSE(window->get_model()->is_saved());
    EXPECT_EQ(bytes_of_file(file), previous);
}

}
