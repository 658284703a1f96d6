/*
 * Runs the main window through the life of a study: creating, saving, backing up, closing and
 * reopening it, together with the update dispatch, the debug switch and the choice of solver. The
 * fixture's answer variables (save_answer, open_answer, close_answer, reopen_answer) stand for
 * what the user would choose and must be set before the action that asks. Results are read from
 * three places: the study in memory, the file opened again from disk, and the configuration. Its
 * close_correctly flag and last_study carry the state from one start to the next.
 */
#include "MainWindowFixture.h"

#include "core/tools/Logger.h"
#include "gui/framework/TaveloWindow.h"
#include "gui/study/NewStudyWindow.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>
#include <QPushButton>

namespace {

// An editor that records what the main window dispatches to it.
class RecordingWindow : public TaveloWindow {
public:
    // The window_class template is given this type in the constructor, which passes no model, so
    // the study data plays no part in these windows.
    static constexpr const char* _tavelo_ui = "dummy";
    static constexpr const char* _tavelo_name = "RecordingWindow";
    QVector<Modules> received;

    RecordingWindow(const QString& title, QWidget* parent)
        : TaveloWindow(window_class<RecordingWindow>(), title, nullptr, nullptr, nullptr, parent)
    {
        // The object's own address goes into the hash data, which keeps several recording windows
        // apart although they share a class and have no model.
        _hash_data << this;
        _set_title();
    }
    // Each call adds one entry, so the list shows both the merged flags and how often the window
    // was called.
    void _propagated_update(Modules key) override { received << key; }
};

// Creates a study by accepting the dialog with its default values. A failed ASSERT leaves only
// this helper, not the calling test.
void new_study(ApplicationWindow& window)
{
    MainWindowTest::trigger(window, "action_menu_new");
    // The dialog is looked up with a null model because no study exists yet.
    auto* dialog = window.get_sub_window<NewStudyWindow>({ nullptr, nullptr });
    ASSERT_NE(dialog, nullptr);
    dialog->accept();
    ASSERT_NE(window.get_model(), nullptr);
}

// Every action of the study groups waits for a study, and works with one.
TEST_F(MainWindowTest, StudyActionsFollowTheStudy)
{
    static const char* const study_group[] = { "action_menu_close", "action_menu_edit", "action_menu_save",
        "action_menu_save_as", "action_toolBar_close", "action_toolBar_save", "action_menu_numerical_parameter",
        "action_open_results_from_file", "action_toolBar_run_solver", "action_toolBar_network",
        "action_toolBar_geometry", "action_toolBar_boundary_cond", "action_toolBar_lateral_contrib",
        "action_toolBar_frictions", "action_toolBar_initial_cond", "action_menu_run_solver",
        "action_menu_edit_network", "action_menu_edit_geometry", "action_menu_boundary_conditions",
        "action_menu_initial_conditions", "action_menu_edit_friction", "action_menu_edit_lateral_contribution",
        "action_menu_sediment_layers", "action_menu_edit_reach_sediment_layers", "action_menu_edit_reservoirs",
        "action_menu_edit_hydraulic_structures", "action_menu_additional_file", "action_menu_results_last",
        "action_menu_boundary_conditions_sediment", "action_menu_rep_additional_lines" };
    // The same list is checked before and after a study is created, in one window, so an action
    // that is merely always on or always off fails one of the two loops.
    auto window = make_window();
    for (const char* name : study_group)
        EXPECT_FALSE(window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
    new_study(*window);
    for (const char* name : study_group)
        EXPECT_TRUE(window->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(MainWindowTest, NewSaveModifySaveCloseOpen)
{
    auto window = make_window();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo2"));
    new_study(*window);
    Study* study = window->get_model();
    EXPECT_EQ(study->name(), QStringLiteral("New study"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo2 - New study"));
    // New is off while a study is open; Save is on even though the study has no file yet.
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("action_menu_new"))->isEnabled());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("action_menu_save"))->isEnabled());

    // The answer has no extension on purpose: "river" must be saved as "river.tavelo".
    save_answer = path(QStringLiteral("river"));
    trigger(*window, "action_menu_save_as");
    const QString file = path(QStringLiteral("river.tavelo"));
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(study->filename(), file);
    EXPECT_TRUE(study->is_saved());
    EXPECT_EQ(conf->last_study, file);
    // The flag stays false as long as the study is open, so a session that ends without a proper
    // close can be told from one that was closed.
    EXPECT_FALSE(conf->close_correctly);
    {
        // The copy lives in its own block and is gone before the study is saved to the same file
        // again.
        auto copy = Study::open(file);
        // A new study starts with one reach between two nodes, and this must survive the trip to
        // disk.
        EXPECT_EQ(copy->river()->nodes_counts(), 2);
        EXPECT_EQ(copy->river()->edges_counts(), 1);
    }

    // The name change makes the study modified. Saving over the existing file must leave something
    // in the directory for old versions.
    study->set_name(QStringLiteral("Changed"));
    trigger(*window, "action_menu_save");
    EXPECT_TRUE(study->is_saved());
    EXPECT_FALSE(QDir(Study::old_directory(file)).entryList(QDir::Files).isEmpty());

    trigger(*window, "action_menu_close");
    EXPECT_EQ(window->get_model(), nullptr);
    EXPECT_TRUE(conf->close_correctly);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo2"));

    open_answer = file;
    trigger(*window, "action_menu_open");
    ASSERT_NE(window->get_model(), nullptr);
    // The name changed before the second save proves that this save, not the first one, is what
    // was read.
    EXPECT_EQ(window->get_model()->name(), QStringLiteral("Changed"));
    EXPECT_FALSE(conf->close_correctly);
}

TEST_F(MainWindowTest, SaveDialogNamesAndCancel)
{
    // The extension is added unless it is already there. Another suffix is kept as part of the
    // name, so "c.old" becomes "c.old.tavelo" and not "c.tavelo".
    const struct {
        const char* answer;
        const char* file; // empty: no file
    } cases[] = {
        { "a", "a.tavelo" },
        { "b.tavelo", "b.tavelo" },
        { "c.old", "c.old.tavelo" },
        { "", "" },
    };
    for (const auto& c : cases) {
        // A new window for each case gives a study without a file, which is what makes plain Save
        // ask for a name.
        auto window = make_window();
        new_study(*window);
        save_answer = c.answer[0] ? path(QString::fromLatin1(c.answer)) : QString();
        trigger(*window, "action_menu_save");
        Study* study = window->get_model();
        if (c.file[0]) {
            EXPECT_EQ(study->filename(), path(QString::fromLatin1(c.file))) << c.answer;
            EXPECT_TRUE(QFileInfo::exists(path(QString::fromLatin1(c.file)))) << c.answer;
            EXPECT_TRUE(study->is_saved());
        } else {
            // A cancelled dialog must leave the study as it was: without a file name and still
            // modified.
            EXPECT_FALSE(study->filename().has_value());
            EXPECT_FALSE(study->is_saved());
        }
        window->close_model();
    }
}

TEST_F(MainWindowTest, QuitAsksAboutAModifiedStudy)
{
    // Cancel ignores the chosen file. Discard closes without saving, so the study is still marked
    // as modified afterwards.
    const struct {
        QMessageBox::StandardButton answer;
        bool file_chosen;
        bool closed;
        bool saved;
    } cases[] = {
        { QMessageBox::Cancel, true, false, false },
        { QMessageBox::Discard, true, true, false },
        // Save, then the file dialog cancelled: nothing may be lost.
        { QMessageBox::Save, false, false, false },
        { QMessageBox::Save, true, true, true },
    };
    for (const auto& c : cases) {
        conf->close_correctly = false;
        close_answer = c.answer;
        close_asked.clear();
        auto window = make_window();
        window->show();
        new_study(*window);
        // The number of the answer is part of the file name, which gives Cancel, Discard and Save
        // files of their own.
        save_answer = c.file_chosen ? path(QStringLiteral("quit%1").arg(int(c.answer))) : QString();
        // This is the window's own close command, which reports whether it closed; the close box
        // takes another path.
        EXPECT_EQ(window->close(), c.closed);
        // The list gets one entry per question: true when the quit command asks, false when the
        // close box does.
        EXPECT_EQ(close_asked, QVector<bool> { true });
        EXPECT_EQ(window->isVisible(), !c.closed);
        // The study stays in memory after the window has closed, so its saved state can still be
        // read here.
        ASSERT_NE(window->get_model(), nullptr);
        EXPECT_EQ(window->get_model()->is_saved(), c.saved);
        EXPECT_EQ(conf->close_correctly, c.closed);
    }
}

TEST_F(MainWindowTest, CloseBoxMarksACleanCloseOnlyForAModifiedStudy)
{
    const QString file = path(QStringLiteral("saved.tavelo"));
    write_study(file, QStringLiteral("saved"));
    // Without a change the close box asks nothing and leaves close_correctly false; with one it
    // asks once, and Discard sets the flag.
    for (bool modified : { false, true }) {
        conf->set_last_study(file);
        close_asked.clear();
        close_answer = QMessageBox::Discard;
        auto window = make_window();
        window->show();
        ASSERT_TRUE(window->open_study(file));
        save_answer = file;
        // Saving right after opening makes sure that the study starts out as saved, so that the
        // name change is the only difference between the two cases.
        trigger(*window, "action_menu_save");
        if (modified)
            window->get_model()->set_name(QStringLiteral("changed"));
        // The close box, not the quit command.
        static_cast<QWidget*>(window.get())->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(close_asked, modified ? QVector<bool> { false } : QVector<bool> {});
        EXPECT_EQ(conf->close_correctly, modified);
    }
    // Quitting with the command after a saved study marks it too.
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_save");
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(conf->close_correctly);
}

TEST_F(MainWindowTest, TheCloseBoxKeepsTheWindowWhenTheChosenSaveDidNotHappen)
{
    close_answer = QMessageBox::Save;
    save_answer.clear(); // the file dialog cancelled
    auto window = make_window();
    window->show();
    new_study(*window);
    static_cast<QWidget*>(window.get())->close();
    // A save that did not happen counts as a refusal to close: the window stays, with the study
    // still modified and the flag still false.
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->get_model(), nullptr);
    EXPECT_FALSE(window->get_model()->is_saved());
    EXPECT_FALSE(conf->close_correctly);
}

TEST_F(MainWindowTest, ReopenOffersTheLastStudyOrItsNewerBackup)
{
    const QString file = path(QStringLiteral("last.tavelo"));
    const QString backup = file + QStringLiteral(".backup");
    // A backup is offered only when it is newer than the study file: 60 seconds later it is
    // chosen, 60 seconds earlier it is passed over.
    const struct {
        bool answer;
        int backup_age; // seconds relative to the study file; 0: no backup
        const char* name; // opened study, empty: none
    } cases[] = {
        { true, 0, "file" },
        { true, 60, "backup" },
        { true, -60, "file" },
        { false, 60, "" },
    };
    for (const auto& c : cases) {
        // Written anew each time, because the save at the end of a case may have stored the
        // backup's content in this file.
        write_study(file, QStringLiteral("file"));
        QFile::remove(backup);
        if (c.backup_age) {
            write_study(backup, QStringLiteral("backup"));
            QFile f(backup);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // The two files are written moments apart, so the age is set explicitly. Qt changes a
            // file's time only while the file is open.
            f.setFileTime(QFileInfo(file).lastModified().addSecs(c.backup_age), QFileDevice::FileModificationTime);
        }
        conf->set_last_study(file);
        reopen_answer = c.answer;
        reopen_asked = 0;
        auto window = make_window();
        EXPECT_EQ(reopen_asked, 1);
        // The question names the file it would open.
        EXPECT_EQ(reopen_path, c.backup_age > 0 ? backup : file);
        if (!c.name[0]) {
            EXPECT_EQ(window->get_model(), nullptr);
            continue;
        }
        ASSERT_NE(window->get_model(), nullptr) << c.name;
        EXPECT_EQ(window->get_model()->name(), QString::fromLatin1(c.name));
        // A study read from the backup still belongs to the original file. The save below
        // therefore goes there, and in the second case the file then holds the name "backup".
        EXPECT_EQ(window->get_model()->filename(), file);
        EXPECT_EQ(conf->last_study, file);
        trigger(*window, "action_menu_save");
        EXPECT_EQ(Study::open(file)->name(), QString::fromLatin1(c.name));
    }
    // A clean close asks nothing at the next start.
    conf->set_close_correctly();
    reopen_asked = 0;
    auto window = make_window();
    EXPECT_EQ(reopen_asked, 0);
}

TEST_F(MainWindowTest, TheReopenQuestionShowsThePathItWouldOpen)
{
    const QString file = path(QStringLiteral("named.tavelo"));
    write_study(file, QStringLiteral("named"));
    conf->set_last_study(file);
    MainWindowQuestions q = questions();
    // Without a replacement function the window shows its real message box, whose text is wanted
    // here.
    q.reopen = nullptr;
    QString shown;
    // This must be set up before the window is built, since the constructor itself asks and waits
    // for the answer.
    when_modal([&shown](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        shown = box->text() + QLatin1Char('\n') + box->informativeText();
        box->button(QMessageBox::Cancel)->click();
    });
    ApplicationWindow window(conf.get(), q);
    // The path is shown with the platform's own separators, so it is converted before the
    // comparison.
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(file))) << shown.toStdString();
    EXPECT_EQ(window.get_model(), nullptr);
}

// Close study (Ctrl+W) asks as quitting does; only Discard or a save that
// happened lets the modified study go.
TEST_F(MainWindowTest, CloseStudyAsksAboutAModifiedStudy)
{
    // The outcome depends on the answer and on the save dialog together: Save with "closed.tavelo"
    // closes the study, Save with an empty answer keeps it.
    const struct {
        const char* label;
        bool modified;
        QMessageBox::StandardButton answer;
        const char* save_as; // the save dialog's answer for a study without a file
        bool closed;
    } cases[] = {
        { "saved study", false, QMessageBox::NoButton, "", true },
        { "cancel", true, QMessageBox::Cancel, "", false },
        { "discard", true, QMessageBox::Discard, "", true },
        { "save", true, QMessageBox::Save, "closed.tavelo", true },
        { "save dialog cancelled", true, QMessageBox::Save, "", false },
    };
    for (const auto& c : cases) {
        auto window = make_window();
        window->show();
        new_study(*window);
        Study* study = window->get_model();
        // The first save uses a file of its own and comes before save_answer is set for the close,
        // which the saved study never needs.
        if (!c.modified) {
            save_answer = path(QStringLiteral("first.tavelo"));
            trigger(*window, "action_menu_save");
            ASSERT_TRUE(study->is_saved()) << c.label;
        }
        save_answer = c.save_as[0] ? path(QString::fromLatin1(c.save_as)) : QString();
        QString asked;
        // For a saved study no answer is prepared and the text stays empty, which the check below
        // takes as proof that nothing was asked.
        if (c.modified)
            when_modal([&asked, answer = c.answer](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                asked = box->text();
                ASSERT_NE(box->button(QMessageBox::Cancel), nullptr);
                box->button(answer)->click();
            });
        trigger(*window, "action_menu_close");
        EXPECT_EQ(window->get_model() == nullptr, c.closed) << c.label;
        EXPECT_EQ(asked.contains(QStringLiteral("“New study”")), c.modified) << c.label << ": " << asked.toStdString();
        if (c.answer == QMessageBox::Save && c.closed) {
            EXPECT_EQ(Study::open(path(QString::fromLatin1(c.save_as)))->name(), QStringLiteral("New study"));
        }
        if (!c.closed) {
            // Keeping the study means keeping the same object, not a copy loaded again.
            EXPECT_EQ(window->get_model(), study) << c.label;
            EXPECT_FALSE(study->is_saved()) << c.label;
        }
        EXPECT_TRUE(close_asked.isEmpty()) << "not the quit question";
    }
}

TEST_F(MainWindowTest, AutomaticBackupLeavesTheStudyModified)
{
    const QString file = path(QStringLiteral("work.tavelo"));
    write_study(file, QStringLiteral("work"));
    auto window = make_window();
    ASSERT_TRUE(window->open_study(file));
    trigger(*window, "action_menu_save");
    Study* study = window->get_model();

    // A backup needs two things, a modified study and the setting switched on; this call and the
    // next one each lack one of them.
    window->_backup(); // saved: nothing to back up
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".backup")));

    study->set_name(QStringLiteral("edited"));
    conf->backup_enable = false;
    window->_backup();
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".backup")));

    conf->backup_enable = true;
    window->_backup();
    EXPECT_TRUE(window->backup_running()) << "the file is written off the window's thread";
    // The writing has to be finished before the file is looked for and read.
    window->wait_for_save();
    ASSERT_TRUE(QFileInfo::exists(file + QStringLiteral(".backup")));
    // The edit is in the backup alone. The study file keeps its old content, and the study keeps
    // its file name and its modified state, so the user is still asked to save.
    EXPECT_EQ(Study::open(file + QStringLiteral(".backup"))->name(), QStringLiteral("edited"));
    EXPECT_EQ(Study::open(file)->name(), QStringLiteral("work"));
    EXPECT_EQ(study->filename(), file);
    EXPECT_FALSE(study->is_saved());
}

TEST_F(MainWindowTest, BackupOfANeverSavedStudyGoesToTheCacheDirectory)
{
    auto window = make_window();
    new_study(*window);
    window->_backup();
    window->wait_for_save();
    // With no study file to put it beside, the backup gets a fixed name in the configuration's
    // directory. It becomes last_study, the entry from which the next start makes its offer, while
    // the study itself still has no file.
    const QString backup = QDir(Config::directory()).filePath(QStringLiteral("unsaved.tavelo.backup"));
    ASSERT_TRUE(QFileInfo::exists(backup));
    EXPECT_EQ(conf->last_study, backup);
    EXPECT_FALSE(window->get_model()->filename().has_value());
    EXPECT_FALSE(window->get_model()->is_saved());
}

TEST_F(MainWindowTest, BackupPeriodFollowsTheConfiguration)
{
    auto window = make_window();
    // Intervals are in milliseconds: backups run every 900 seconds by default, and collected
    // updates are sent every 2 seconds.
    EXPECT_EQ(window->backup_timer()->interval(), 900 * 1000);
    EXPECT_EQ(window->propagation_timer()->interval(), 2000);
    conf->backup_frequence = QStringLiteral("01:02:03");
    // The first call only notes the change; the second handles it at once instead of waiting for
    // the timer.
    window->_propagate_update(Modules::CONFIG);
    window->_do_propagate_update();
    // "01:02:03" is 3600 + 120 + 3 = 3723 seconds.
    EXPECT_EQ(window->backup_timer()->interval(), 3723 * 1000);
}

TEST_F(MainWindowTest, DispatchMergesFlagsOnceAndListsWindowsDepthFirst)
{
    auto window = make_window();
    // The windows belong to their Qt parents, which delete them, so the pointers are valid as long
    // as the main window lives.
    auto* first = new RecordingWindow(QStringLiteral("First"), window.get());
    auto* child = new RecordingWindow(QStringLiteral("Child of first"), first);
    auto* second = new RecordingWindow(QStringLiteral("Second"), window.get());
    first->_propagate_update(Modules::GEOMETRY);
    child->_propagate_update(Modules::NETWORK);
    window->_do_propagate_update();
    // The flags of both senders arrive as one value. WINDOW_LIST is in it because windows were
    // opened since the last dispatch.
    const Modules merged = Modules::GEOMETRY | Modules::NETWORK | Modules::WINDOW_LIST;
    EXPECT_EQ(first->received, QVector<Modules> { merged });
    EXPECT_EQ(second->received, QVector<Modules> { merged });
    // Only the main window's own windows are called.
    EXPECT_TRUE(child->received.isEmpty());
    // The flags were cleared by the first dispatch, so a second one with nothing new calls nobody.
    window->_do_propagate_update();
    EXPECT_EQ(first->received.size(), 1);

    QStringList entries;
    for (QAction* a : window->findChild<QMenu*>(QStringLiteral("menu_windows"))->actions()) {
        entries << a->text();
        EXPECT_EQ(a->toolTip(), QStringLiteral("Activate this window"));
    }
    EXPECT_EQ(
        entries, (QStringList { QStringLiteral("First"), QStringLiteral("Child of first"), QStringLiteral("Second") }));
    // A hidden window keeps its entry in the menu. Entry 1 is the child, and choosing it must show
    // the window again.
    child->hide();
    window->findChild<QMenu*>(QStringLiteral("menu_windows"))->actions()[1]->trigger();
    EXPECT_TRUE(child->isVisible());
}

TEST_F(MainWindowTest, DebugSwitchSetsTitleMenuAndLogLevel)
{
    // Set before the window is built, which then applies it by itself; the later change needs a
    // call to setup_debug_mode().
    conf->debug = true;
    auto window = make_window();
    auto* help = window->findChild<QMenu*>(QStringLiteral("menu_help"));
    EXPECT_TRUE(help->actions().contains(window->debug_action()));
    EXPECT_TRUE(help->actions().contains(window->debug_sql_action()));
    EXPECT_EQ(logger::level(), LogLevel::Debug);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("(dbg) Tavelo2"));
    new_study(*window);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("(dbg) Tavelo2 - New study"));

    conf->debug = false;
    window->setup_debug_mode();
    EXPECT_FALSE(help->actions().contains(window->debug_action()));
    EXPECT_FALSE(help->actions().contains(window->debug_sql_action()));
    // The log level belongs to the whole process, so switching debug off has to bring it back to
    // Info.
    EXPECT_EQ(logger::level(), LogLevel::Info);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo2 - New study"));
}

TEST_F(MainWindowTest, LastSolverIsTheConfiguredOneOrTheDefault)
{
    ASSERT_FALSE(conf->solvers().empty());
    const QString default_name = QStringLiteral("default-orva");
    // Both an empty name and one that matches no solver fall back to the default.
    for (const QString& last : { QString(), QStringLiteral("no such solver") }) {
        conf->last_solver_name = last;
        auto window = make_window();
        ASSERT_NE(window->last_solver(), nullptr);
        EXPECT_EQ(window->last_solver()->name(), default_name);
    }
    // The list is a copy, so the new solver counts only once it has been handed back with
    // set_solvers().
    auto solvers = conf->solvers();
    auto other = std::make_shared<CommandLineSolver>(QStringLiteral("other"));
    solvers.push_back(other);
    conf->set_solvers(solvers);
    conf->last_solver_name = QStringLiteral("other");
    auto window = make_window();
    // This compares pointers: the window must return the very solver that was added, not another
    // one of the same name.
    EXPECT_EQ(window->last_solver(), other);
}

}
