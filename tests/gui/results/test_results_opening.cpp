/*
 * Opens results the ways a user can, from the last run or from a chosen file, and checks which
 * windows appear and what the message box says when reading fails. Tests write result files into
 * the fixture's directory, call open_main() to save the study beside them and load it into a main
 * window, then trigger its actions; the file dialogs are replaced by functions that answer at
 * once. Two tests stand apart: one drives the reading dialog with a job it can hold back, the
 * other runs the bundled solver and compares its water depths with uniform flow.
 */
#include "ResultsFixture.h"

#include "core/config/Config.h"
#include "core/tools/Exceptions.h"
#include "gui/mainwindow/ApplicationWindow.h"
#include "gui/results/ReadingResultsDialog.h"
#include "gui/results/ResultsTableModel.h"
#include "support/PrismaticChannel.h"
#include "support/RunTavelo.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QThread>

namespace {

// The main window is declared last so that it is destroyed first, before the configuration whose
// plain pointer it was given.
struct OpeningTest : ResultsTest {
    QTemporaryDir home;
    std::unique_ptr<Config> conf = Config::load(home.filePath(QStringLiteral("config.sqlite3")));
    QString chosen;
    std::unique_ptr<ApplicationWindow> main;

    // The main window on the fixture's study, saved beside the result files.
    void open_main()
    {
        // The result files are looked for beside the study, so it is saved in the directory they
        // are written to.
        study->set_filename(path(QStringLiteral("flood.tavelo")));
        ASSERT_TRUE(study->save());
        MainWindowQuestions q;
        q.reopen = [](QWidget*, const QString&) { return false; };
        // The answer is read when the question is asked, which lets choose() change the file after
        // the window was built.
        q.open_results = [this](QWidget*, const QString&) { return chosen; };
        main = std::make_unique<ApplicationWindow>(conf.get(), q);
        ASSERT_TRUE(main->open_study(path(QStringLiteral("flood.tavelo"))));
    }
    QList<ResultsWindow*> windows() const { return main->findChildren<ResultsWindow*>(); }
    void choose(const QString& file)
    {
        // The path must be set before the trigger, since the action asks for the file while it
        // runs.
        chosen = path(file);
        main->findChild<QAction*>(QStringLiteral("action_open_results_from_file"))->trigger();
    }
};

TEST_F(OpeningTest, TheSameResultsTwiceGiveOneWindow)
{
    write_flood({ 0, 60 });
    open_main();
    auto* last = main->findChild<QAction*>(QStringLiteral("action_menu_results_last"));
    ASSERT_TRUE(last->isEnabled());
    const ResultsPtr results = read();
    // Hands over the results as if a run had just ended, so the action has these very objects to
    // open.
    main->set_results(conf->solvers().front(), results);
    last->trigger();
    last->trigger();
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().front()->results(), results);
    // A third request by another route must also come back to the window that is already open.
    main->open_solver_results(conf->solvers().front(), results);
    EXPECT_EQ(windows().size(), 1);
    // The results refer to the study: they go with it.
    main->close_model();
    EXPECT_EQ(main->last_results(), nullptr);
}

TEST_F(OpeningTest, AChosenBinFileOpensUnderItsOwnName)
{
    // The name differs from the default "run", so the results' name can only come from the chosen
    // file.
    write_flood({ 0, 60, 120 }, QStringLiteral("other"));
    open_main();
    choose(QStringLiteral("other.BIN"));
    ASSERT_EQ(windows().size(), 1);
    EXPECT_EQ(windows().front()->timestamps().size(), 3u);
    EXPECT_EQ(windows().front()->results()->name(), QStringLiteral("other"));
}

// Files the readers refuse, and one they read without a time: a box says
// why and no window opens.
TEST_F(OpeningTest, BadResultFilesOpenNothingAndSayWhy)
{
    write_flood({ 0, 60 });
    QFile good(path(QStringLiteral("run.BIN")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray whole = good.readAll();
    // The file of two times has 368 bytes: 172 of header and four records of 49. Cutting 7 removes
    // the closing size and part of the last value, so the last record is incomplete.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        { "empty", QByteArray(), "is empty" },
        { "truncated", whole.left(whole.size() - 7), "cut short or is not a result file" },
        { "foreign", QByteArray("<html><body>not a result file at all</body></html>"),
            "cut short or is not a result file" },
        { "no_time", whole.left(20 + 24 + (8 + 4 * 7) + (8 + 4 * 21)), "holds no saved time" },
    };
    open_main();
    for (const auto& c : cases) {
        write(QString::fromLatin1(c.name) + QStringLiteral(".BIN"), c.bytes);
        QString text;
        // Set up before choose(), which does not return until the box is closed.
        when_box(&text);
        choose(QString::fromLatin1(c.name) + QStringLiteral(".BIN"));
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.reason))) << c.name << ": " << text.toStdString();
        EXPECT_TRUE(windows().isEmpty()) << c.name;
    }
}

TEST_F(OpeningTest, ACutShortSedimentFileOpensNothing)
{
    // The layers have to be on the sections before open_main() saves the study, as the main window
    // works on the saved file.
    with_sediment();
    write_flood({ 0, 60 });
    const QByteArray sediment = gra({ 0, 60 }, [](int, int) { return std::vector<double> { 1.0, 2.0 }; });
    // The last record loses its closing size and 26 bytes of layer values. The BIN file beside it
    // is whole, so the refusal can come from the sediment file alone, and the box must name it.
    write(QStringLiteral("run.GRA"), sediment.left(sediment.size() - 30));
    open_main();
    QString text;
    when_box(&text);
    choose(QStringLiteral("run.BIN"));
    EXPECT_TRUE(text.contains(QStringLiteral("run.GRA"))) << text.toStdString();
    EXPECT_TRUE(windows().isEmpty());
}

TEST_F(OpeningTest, AStudyWithoutAFileHasOnlyItsLastResults)
{
    MainWindowQuestions q;
    q.reopen = [](QWidget*, const QString&) { return false; };
    // Built here and not by open_main(), which would save the study and so give it a file.
    main = std::make_unique<ApplicationWindow>(conf.get(), q);
    auto fresh = Study::new_(QStringLiteral("Unsaved"), QString());
    fresh->river()->init_default();
    main->set_model(std::move(fresh));
    QString text;
    when_box(&text);
    main->open_last_results();
    EXPECT_TRUE(text.contains(QStringLiteral("no file"))) << text.toStdString();
    EXPECT_TRUE(windows().isEmpty());
}

TEST(ReadingResultsDialogTest, SpinsWhileTheReadingRunsInAnotherThread)
{
    // Written by the reading thread and looked at only after exec() has returned.
    QThread* reader = nullptr;
    std::atomic<bool> release { false };
    ReadingResultsDialog dialog([&] {
        reader = QThread::currentThread();
        // Holds the reading open until the watcher has seen enough of the spinner.
        while (!release)
            QThread::msleep(5);
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reading results"));
    QStringList seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString now = dialog.spinner_text();
        // The watcher may look several times between two steps of the spinner, so a text is noted
        // only when it differs from the last one.
        if (seen.isEmpty() || seen.last() != now)
            seen << now;
        // Neither Escape nor the close box ends a reading half way.
        dialog.reject();
        dialog.close();
        // The fifth text is the first one again, which shows that the spinner goes round.
        if (seen.size() >= 5)
            release = true;
    });
    watch.start(20);
    dialog.exec();
    watch.stop();
    EXPECT_NE(reader, nullptr);
    EXPECT_NE(reader, QThread::currentThread());
    EXPECT_GE(seen.size(), 5);
    EXPECT_EQ(seen.mid(0, 5), (QStringList { "-", "\\", "|", "/", "-" }));
    EXPECT_FALSE(dialog.running());
}

// A prismatic channel solved by the bundled solver through the program,
// opened from its working directory as the user would.
TEST_F(OpeningTest, ResultsOfTheBundledSolverOpenWithTheirValues)
{
    using namespace orva_studies;
    auto channel = Study::new_(QStringLiteral("Channel study"), QString());
    Builder cb { *channel };
    const auto k = cb.strickler(30, 15);
    const auto up = cb.node(1, "Up");
    const auto down = cb.node(2, "Down");
    const auto reach = cb.reach(1, "Upper reach", up, down);
    const Channel trapezoid { 5, 1.5, 0, 0, 6 };
    // Eleven sections 100 m apart, each bed 0.1 m below the one before: a slope of 0.001 from 100
    // m down to 99 m.
    for (int i = 0; i <= 10; ++i) {
        std::vector<Builder::P> points;
        for (const Channel::Point& p : trapezoid.points(100 - 0.001 * 100 * i, true))
            points.push_back({ p.station, -100.0 * i, p.z, p.name });
        cb.profile(reach, i + 1, "", 100.0 * i, points);
    }
    cb.zone(reach, std::make_pair(0.0, 1000.0), k, k);
    // The same discharge at both ends of the hour keeps the inflow constant, which uniform flow
    // needs.
    cb.condition("liquid", "TD", 0, up, { { t(0), 30.0 }, { t(3600), 30.0 } });
    auto parameters = channel->river()->get_params(QStringLiteral("orva8"));
    // One hour in steps of 900 s, which gives the five times expected below, both ends included.
    parameters->set_value(QStringLiteral("all_init_time"), QStringLiteral("000:00:00:00"));
    parameters->set_value(QStringLiteral("all_final_time"), QStringLiteral("000:01:00:00"));
    parameters->set_value(QStringLiteral("all_timestep"), QStringLiteral("900.0"));
    const QString file = path(QStringLiteral("channel.tavelo"));
    channel->set_filename(file);
    ASSERT_TRUE(channel->save());
    // From here on the run and the window work from the saved file.
    channel.reset();
    const TaveloRun run = run_tavelo(home.path(), { QStringLiteral("run"), QStringLiteral("default-orva"), file });
    ASSERT_EQ(run.status, 0) << run.err.toStdString();

    MainWindowQuestions q;
    q.reopen = [](QWidget*, const QString&) { return false; };
    main = std::make_unique<ApplicationWindow>(conf.get(), q);
    ASSERT_TRUE(main->open_study(file));
    // No results were handed over in this session, so they have to be found on disk from the
    // study's file.
    main->open_last_results();
    ASSERT_EQ(windows().size(), 1);
    ResultsWindow* w = windows().front();
    EXPECT_EQ(w->timestamps(), (std::vector<double> { 0, 900, 1800, 2700, 3600 }));
    ResultsTableModel* raw = w->table(QStringLiteral("raw_data"));
    ASSERT_EQ(raw->rowCount(), 11);
    for (int row = 0; row < raw->rowCount(); ++row) {
        // With a steady inflow the same discharge passes each section.
        EXPECT_EQ(raw->data(raw->index(row, 2)).toString(), QStringLiteral("30.0000")) << row;
        // Uniform flow: the normal depth above the bed.
        const double bed = 100 - 0.1 * row;
        EXPECT_NEAR(raw->data(raw->index(row, 1)).toDouble() - bed,
            normal_depth(trapezoid, 30, 30, 15, 0.001), 0.01) << row;
    }
}

}
