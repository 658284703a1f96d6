/*
 * Covers what surrounds a run: choosing the solver, reading its log file, handing that file to an
 * editor, and the check list that starts the run. The smaller tests drive one window at a time
 * with the scripted child. The last one goes the whole way with the bundled solver, from the menu
 * through the choice, the checks and the run to results held by the main window. The configuration
 * is shared by the windows of a test, so solvers and editor have to be set there before the window
 * that reads them is built.
 */
#include "SolverWindowFixture.h"

#include "core/geometry/Reach.h"
#include "core/results/Results.h"
#include "core/solver/Orva8.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/solver/SelectSolverWindow.h"
#include "gui/solver/SolverLogFileWindow.h"
#include "support/OrvaExportStudies.h"
#include "support/PrismaticChannel.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

namespace {

std::shared_ptr<Orva8> bundled_orva(const QString& name)
{
    auto orva = std::make_shared<Orva8>(name);
    // The quotes keep the program's path one word even when the directory it is in has blanks in
    // its name.
    orva->set_solver(QString(), QStringLiteral("\"" TAVELO_DIST "/orva8/orva\" @args @input"));
    return orva;
}

QStringList combo_items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

TEST_F(SolverWindowTest, TheSolverChoiceListsTheSolversAndRecordsTheChosenOne)
{
    // Names with " - " in them: the name is the text up to the last one.
    auto a = std::make_shared<ChildSolver>(QStringLiteral("exit 0"));
    a->set_name(QStringLiteral("a - first"));
    auto b = std::make_shared<ChildSolver>(QStringLiteral("exit 0"));
    b->set_name(QStringLiteral("b"));
    auto b_again = std::make_shared<ChildSolver>(QStringLiteral("exit 0"));
    b_again->set_name(QStringLiteral("b"));
    // Two solvers share the name "b", to show what a choice recorded by name does with duplicates.
    conf->set_solvers({ a, b, b_again });
    conf->last_solver_name = QStringLiteral("b");
    {
        SelectSolverWindow dialog(nullptr, conf.get(), nullptr);
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("comboBox"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select solver"));
        EXPECT_EQ(combo_items(combo), (QStringList { "a - first - (generic)", "b - (generic)", "b - (generic)" }));
        EXPECT_EQ(combo->currentIndex(), 1) << "the last solver, first of its name";
        // Picks the second "b". The entry "b - (generic)" is cut at its last " - " to the name
        // "b", and the search by name stops at the first solver, so the dialog returns b and not
        // b_again. In the same way "a - first - (generic)" gives "a - first".
        combo->setCurrentIndex(2);
        dialog.findChild<QPushButton*>(QStringLiteral("pushButton_run"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.solver(), b) << "the first solver of that name";
    }
    {
        SelectSolverWindow dialog(nullptr, conf.get(), nullptr);
        dialog.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(0);
        dialog.accept();
        EXPECT_EQ(dialog.solver(), a);
        // Accepting the dialog writes the name into the configuration, where the next dialog finds
        // its preselection.
        EXPECT_EQ(conf->last_solver_name, QStringLiteral("a - first"));
    }
    {
        SelectSolverWindow dialog(nullptr, conf.get(), nullptr);
        dialog.findChild<QPushButton*>(QStringLiteral("pushButton_cancel"))->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.solver(), nullptr);
    }
    conf->set_solvers({});
    SelectSolverWindow empty(nullptr, conf.get(), nullptr);
    EXPECT_FALSE(empty.findChild<QPushButton*>(QStringLiteral("pushButton_run"))->isEnabled());
    // Calls accept() past the disabled button: with no solver to return, the dialog must not
    // report a choice.
    empty.accept();
    EXPECT_NE(empty.result(), QDialog::Accepted);
    EXPECT_EQ(empty.solver(), nullptr);
}

// The editor command is split as the solver commands are: an editor whose
// path holds blanks, quoted, stays one word.
TEST(EditorCommand, QuotesKeepAPathWithBlanksOneWord)
{
    // The blank in "/data/a b/run.TRA" does not split the word that @file stood for, and the
    // double blank before --line=1 makes no empty word.
    EXPECT_EQ(SolverLogFileWindow::editor_words(
                  QStringLiteral("\"/opt/my editor/bin/ed\"  --line=1 @file"), QStringLiteral("/data/a b/run.TRA")),
        (QStringList { "/opt/my editor/bin/ed", "--line=1", "/data/a b/run.TRA" }));
    EXPECT_EQ(SolverLogFileWindow::editor_words(QStringLiteral("gedit @file"), QStringLiteral("x.TRA")),
        (QStringList { "gedit", "x.TRA" }));
}

TEST_F(SolverWindowTest, TheLogFileWindowShowsTheFileAndHandsItToTheEditor)
{
    QDir().mkpath(path(QStringLiteral("with blank")));
    const QString log = path(QStringLiteral("with blank/run.TRA"));
    // The file is closed as the lambda returns, so the bytes are on disk before a window reads
    // them.
    const auto write = [&](const QByteArray& bytes) {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // Blanks and tabs at a line's end are dropped and "\r\n" counts as one line end, but the empty
    // line between the texts has to stay.
    write("first  \t\nsecond\r\n\nthird");
    const QString record = path(QStringLiteral("editor.txt"));
    // The test child plays the editor: record writes the arguments after the file name to that
    // file, one to a line. The first @file stands inside a word and is to be replaced there too.
    conf->editor = child + QStringLiteral("  record ") + record + QStringLiteral(" --file=@file @file");
    QPointer<SolverLogFileWindow> w = new SolverLogFileWindow(nullptr, conf.get(), log, window.get());
    auto* view = w->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"));
    EXPECT_EQ(view->toPlainText(), QStringLiteral("first\nsecond\n\nthird"));
    write("again\n");
    trigger_window(w, "action_revert");
    EXPECT_EQ(view->toPlainText(), QStringLiteral("again"));

    trigger_window(w, "action_open_in_editor");
    // The editor is a process of its own, so its output comes some time after the trigger. The
    // short wait that follows lets it finish writing.
    ASSERT_TRUE(wait_until([&] { return QFileInfo(record).size() > 0; }));
    QTest::qWait(100);
    QFile got(record);
    ASSERT_TRUE(got.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(got.readAll()), QStringLiteral("--file=") + log + QStringLiteral("\n") + log + "\n")
        << "the path with its blank is one argument";
    w->close();

    // A missing file says so and shows nothing.
    QPointer<SolverLogFileWindow> missing
        = new SolverLogFileWindow(nullptr, conf.get(), path(QStringLiteral("none.TRA")), window.get());
    EXPECT_TRUE(missing->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->toPlainText().isEmpty());
    EXPECT_FALSE(missing->statusBar()->currentMessage().isEmpty());
    missing->close();

    // A command of blanks has no words and thus no program to start, so the action is disabled.
    conf->editor = QStringLiteral("  ");
    QPointer<SolverLogFileWindow> no_editor = new SolverLogFileWindow(nullptr, conf.get(), log, window.get());
    EXPECT_FALSE(no_editor->findChild<QAction*>(QStringLiteral("action_open_in_editor"))->isEnabled());
    no_editor->close();
}

TEST_F(SolverWindowTest, TheRunWindowOpensTheSolversLogFile)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(QStringLiteral("exit 0"));
    SolverLogWindow* w = run_window(solver);
    // The action becomes available when the run ends; the log is written after that, since the
    // child makes none.
    ASSERT_TRUE(wait_until([&] { return enabled(w, "action_log_file"); }));
    QFile file(QDir(w->workdir()).filePath(QStringLiteral("child.log")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the log\n");
    file.close();
    trigger_window(w, "action_log_file");
    auto* log = w->get_sub_window<SolverLogFileWindow>({ window->get_model(), conf.get(), w });
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->toPlainText(), QStringLiteral("the log"));
    // The second trigger has to find the log window that is already open and not add another.
    trigger_window(w, "action_log_file");
    EXPECT_EQ(w->sub_win_count(), 1) << "one log window per run window";
    w->close();
}

TEST_F(SolverWindowTest, TheCheckListOpensTheRunWhenTheChecksPass)
{
    const struct {
        const char* label;
        bool autorun;
    } cases[] = { { "autorun", true }, { "OK button", false } };
    for (const auto& c : cases) {
        auto w = make_window();
        auto study = Study::new_(QStringLiteral("checked"), QString());
        study->river()->init_default();
        // Two sections at KP 0 and 100 with four points each, the inner two named "rg" and "rd": a
        // study that gets through the checks.
        for (int i = 0; i < 2; ++i) {
            const ProfileXYZPtr profile = study->river()->edges()[0]->reach()->insert(i);
            profile->set_kp(100.0 * i);
            for (const char* name : { "", "rg", "rd", "" }) {
                const PointXYZPtr point = profile->insert(profile->number_points());
                // The point is already inserted when the count is read, so x runs 1, 2, 3, 4 and
                // the points lie in rising order.
                point->set(QStringLiteral("x"), double(profile->number_points()));
                point->set(QStringLiteral("name"), QString::fromLatin1(name));
            }
        }
        study->set_filename(path(QStringLiteral("checked.tavelo")));
        ASSERT_TRUE(study->save());
        w->set_model(std::move(study));
        auto solver = std::make_shared<ChildSolver>(QStringLiteral("print ran"));
        // The list may delete itself once it has handed over, as it does with autorun, so it is
        // held by a QPointer and tested for null before each later use.
        QPointer<CheckListWindow> list = new CheckListWindow(c.autorun, w->get_model(), conf.get(), solver, w.get());
        list->show();
        const auto run_windows = [&] {
            int n = 0;
            for (const auto& entry : w->sub_win_list())
                n += qobject_cast<SolverLogWindow*>(entry.second.data()) != nullptr;
            return n;
        };
        // isNull() has to come first, because is_running() cannot be asked of a list that has
        // closed itself.
        ASSERT_TRUE(wait_until([&] { return list.isNull() || !list->is_running(); })) << c.label;
        if (!c.autorun) {
            // Without autorun, passing the checks starts nothing; the run waits for the OK button.
            EXPECT_EQ(run_windows(), 0) << c.label;
            list->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
            EXPECT_FALSE(list.isNull()) << "the list stays open";
        }
        ASSERT_TRUE(wait_until([&] { return run_windows() == 1; })) << c.label;
        if (c.autorun) {
            EXPECT_TRUE(wait_until([&] { return list.isNull(); })) << c.label;
        }
        EXPECT_EQ(solver->exports, 1) << c.label;
        // The cast is not checked at run time. It relies on the run window being the last one
        // added to the list, after the check list.
        auto* run = static_cast<SolverLogWindow*>(w->sub_win_list().last().second.data());
        EXPECT_TRUE(wait_until([&] { return texts(run).contains(QStringLiteral("ran")); })) << c.label;
        EXPECT_TRUE(wait_until([&] { return enabled(run, "action_results"); })) << c.label;
        if (list)
            list->close();
    }
}

// From the menu to the results, with the bundled solver on a channel it can
// solve: the choice, the checks, the run and the reading of its results.
TEST_F(SolverWindowTest, EndToEndTheBundledSolverRunsAndItsResultsReachTheMainWindow)
{
    using namespace orva_studies;
    auto orva = bundled_orva(QStringLiteral("bundled orva"));
    conf->set_solvers({ orva });
    conf->last_solver_name = orva->name();
    // The main window is built again, now that the configuration knows the solver.
    window = make_window();

    auto study = Study::new_(QStringLiteral("channel"), QString());
    {
        // The builder works on the study by reference, and its block ends before the study is
        // moved into the window.
        Builder b { *study };
        // One hour in steps of 900 s, which gives the five times compared at the end of the test.
        auto parameters = study->river()->get_params(QStringLiteral("orva8"));
        parameters->set_value(QStringLiteral("all_init_time"), QStringLiteral("000:00:00:00"));
        parameters->set_value(QStringLiteral("all_final_time"), QStringLiteral("000:01:00:00"));
        parameters->set_value(QStringLiteral("all_timestep"), QStringLiteral("900.0"));
        const Channel trapezoid { 5, 1.5, 0, 0, 6 };
        const auto up = b.node(1, "Up");
        const auto down = b.node(2, "Down");
        const auto reach = b.reach(0, "Channel", up, down);
        qint64 id = 1;
        // Stations from 0 to 1000 in steps of 100 make 11 sections, the number the solver reports
        // later. The level passed to points() falls from 100 to 100 - 0.001 * 1000 = 99. The small
        // tolerance keeps the last station in.
        for (double s = 0; s <= 1000 + 1e-9; s += 100) {
            std::vector<Builder::P> points;
            for (const Channel::Point& p : trapezoid.points(100 - 0.001 * s, true))
                points.push_back({ p.station, -s, p.z, p.name });
            b.profile(reach, id++, "", s, points);
        }
        const auto strickler = b.strickler(30, 15);
        b.zone(reach, std::make_pair(0.0, 1000.0), strickler, strickler);
        // A steady 30 at the upstream node, given from 0 to 3600 so that it spans the simulated
        // hour.
        b.condition("liquid", "TD", 0, up, { { t(0), 30.0 }, { t(3600), 30.0 } });
    }
    const QString file = path(QStringLiteral("river study/channel.tavelo"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    study->set_filename(file);
    ASSERT_TRUE(study->save());
    window->set_model(std::move(study));

    // Set up before the menu action is triggered: the choice is a modal dialog, and the trigger
    // does not return until it is closed.
    when_modal([](QWidget* modal) {
        auto* dialog = qobject_cast<SelectSolverWindow*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QPushButton*>(QStringLiteral("pushButton_run"))->click();
    });
    trigger(*window, "action_menu_run_solver");
    SolverLogWindow* run = nullptr;
    // The run window does not exist when the trigger returns, as the check list has to finish
    // first, so the search is repeated until it turns up.
    ASSERT_TRUE(wait_until([&] {
        for (const auto& entry : window->sub_win_list())
            if (auto* w = qobject_cast<SolverLogWindow*>(entry.second.data()))
                run = w;
        return run != nullptr;
    })) << "the checks pass and hand over";
    ASSERT_TRUE(wait_until([&] { return enabled(run, "action_results"); }));
    ASSERT_TRUE(wait_until([&] { return texts(run).contains(QStringLiteral(" *** Finished with code 0")); }))
        << texts(run).join(QLatin1Char('\n')).toStdString();
    for (const QString& line : texts(run))
        EXPECT_FALSE(line.startsWith(QLatin1String("progress:"))) << line.toStdString();
    // The solver names the reach by the code the export gave it.
    EXPECT_TRUE(
        texts(run).contains(QStringLiteral("Read ST net/Reach_001.ST: reach 'Channel' (Reach_001), 11 cross-sections")))
        << texts(run).join(QLatin1Char('\n')).toStdString();
    // 1000 is the full scale: the bar ends complete.
    EXPECT_EQ(run->findChild<QProgressBar*>()->value(), 1000);
    EXPECT_TRUE(QFileInfo(QDir(run->workdir()).filePath(QStringLiteral("channel.BIN"))).isFile());

    trigger_window(run, "action_results");
    ASSERT_NE(run->held_results(), nullptr);
    // The run window and the main window share one results object, so the file is not read into
    // two separate ones.
    EXPECT_EQ(window->last_results(), run->held_results());
    EXPECT_EQ(window->last_solver(), orva);
    EXPECT_EQ(orva->status(), AbstractSolver::STATUS::NOT_LAUNCHED);
    const auto times = run->held_results()->times(QStringLiteral("timestamps"));
    ASSERT_TRUE(times.has_value());
    // 3600 / 900 = 4 steps and the initial time make five. The doubles are compared exactly.
    EXPECT_EQ(*times, (std::set<double> { 0, 900, 1800, 2700, 3600 }));
    run->close();
}

}
