/*
 * Checks that solver messages reach the user with the study's own names and that overtopping
 * warnings are counted at the end of a run. The child prints lines built by printing() and
 * overtopping(), the export publishes names(), and finished_run() returns the window once its end
 * line and the refresh after it have come. The tests then compare the log text, the banner and
 * overtopped_count(). One test switches the application to French and has to switch it back, since
 * translators are shared by the whole process.
 */
#include "SolverWindowFixture.h"

#include "gui/framework/Translator.h"
#include "gui/solver/SolverLogFileWindow.h"

#include <QFrame>
#include <QTranslator>

namespace {

std::shared_ptr<const SolverMessages> names()
{
    auto names = std::make_shared<SolverMessages>();
    names->add_reach(QStringLiteral("Reach_002"), QStringLiteral("East"), QStringLiteral("net/Reach_002.ST"),
        { { QStringLiteral("P1"), 100, 2, 5 }, { QStringLiteral("P2"), 200, 6, 9 } });
    names->add_node(QStringLiteral("xx2"), QStringLiteral("Confluence"));
    return names;
}

// The KP follows from the section number, so overtopping(2) says "section 2 (KP 200.000)" and
// agrees with names() for sections 1 and 2. Section 3 has no entry there, yet its warning has to
// be counted too.
QString overtopping(int section)
{
    return QStringLiteral("WARNING: time 12.5 s, reach Reach_002, section %1 (KP %2.000): the water rose 0.250 m "
                          "above the highest point of the section (101.000 m); the section was extended by "
                          "vertical walls")
        .arg(section)
        .arg(100 * section);
}

// The child's step printing each line.
QString printing(const QStringList& lines)
{
    // The quotes make a line with blanks one argument of print. The lines "a b" and "c" become:
    // print "a b" print "c" exit 0. A line must therefore hold no double quote of its own.
    QString step;
    for (const QString& line : lines)
        step += QStringLiteral("print \"") + line + QStringLiteral("\" ");
    return step + QStringLiteral("exit 0");
}

struct RunMessagesTest : SolverWindowTest {
    SolverLogWindow* finished_run(const QStringList& lines)
    {
        auto solver = std::make_shared<ChildSolver>(printing(lines));
        // Has to come before run_window, which starts the export that publishes the names.
        solver->names = names();
        SolverLogWindow* w = run_window(solver);
        // In the language of the run: the end line is ours, hence translated.
        const QString end = QCoreApplication::translate("SolverLog", " *** Finished with code %1").arg(0);
        // Null stands for no window or no end line in time. The end line is for code 0, so a run
        // that ends otherwise gives null as well.
        if (!w || !wait_until([&] { return texts(w).contains(end); }))
            return nullptr;
        // The warning follows the end in the same refresh.
        QTest::qWait(150);
        return w;
    }

    // Tests ask this frame for isHidden(), which tells whether it was itself hidden and does not
    // depend on the run window being on screen; these tests do not show it.
    static QFrame* banner(SolverLogWindow* w) { return w->findChild<QFrame*>(QStringLiteral("frame_warning")); }
    static QString banner_text(SolverLogWindow* w)
    {
        return w->findChild<QLabel*>(QStringLiteral("label_warning"))->text();
    }
};

TEST_F(RunMessagesTest, TheRunAndItsLogFileShowTheStudysNames)
{
    open_study();
    SolverLogWindow* w = finished_run({ QStringLiteral("time 1.2 s, reach Reach_002, section 2 (KP 200.000): no way"),
        QStringLiteral("node xx2 is a diffluence") });
    ASSERT_NE(w, nullptr);
    // The first three paragraphs are the export title, "exported" and the run title, so the
    // child's own lines start at index 3.
    EXPECT_EQ(texts(w).mid(3, 2),
        (QStringList { QStringLiteral("time 1.2 s, reach 'East' (Reach_002), section 'P2' (KP 200.000): no way"),
            QStringLiteral("node 'Confluence' (xx2) is a diffluence") }));

    // The child writes no log, so the test puts one in the run's directory under the name that
    // log_file() gives. It has to be closed before the window reads it.
    QFile file(QDir(w->workdir()).filePath(QStringLiteral("child.log")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ERROR: file 'net/Reach_002.ST', line 7: bad\nplain\n");
    file.close();
    trigger_window(w, "action_log_file");
    auto* log = w->get_sub_window<SolverLogFileWindow>({ window->get_model(), conf.get(), w });
    ASSERT_NE(log, nullptr);
    // The names are added behind the line number, and the path in the message is left as it was.
    // The final newline of the file does not show as an empty last line.
    EXPECT_EQ(log->findChild<QPlainTextEdit*>(QStringLiteral("textEdit"))->toPlainText(),
        QStringLiteral("ERROR: file 'net/Reach_002.ST', line 7 (reach 'East', section 'P2', KP 200.000): bad\nplain"));
    QFile stored(file.fileName());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), QByteArray("ERROR: file 'net/Reach_002.ST', line 7: bad\nplain\n"))
        << "the solver's file stays as it is";
    w->close();
}

TEST_F(RunMessagesTest, TheEndOfARunCountsTheOvertoppedCrossSections)
{
    open_study();
    const QString amber = QColor(QStringLiteral("#a05a00")).name();
    const struct {
        int count;
        const char* warning;
    } cases[] = {
        { 3,
            " *** 3 cross-sections were overtopped: above their highest point the solver extended them by vertical "
            "walls (the log names them)." },
        { 1,
            " *** 1 cross-section was overtopped: above its highest point the solver extended it by vertical walls "
            "(the log names it)." },
        { 0, nullptr },
    };
    // Three, one and no warnings cover the plural, the singular and the case without a banner.
    for (const auto& c : cases) {
        QStringList lines { QStringLiteral("before") };
        for (int i = 1; i <= c.count; ++i)
            lines << overtopping(i);
        SolverLogWindow* w = finished_run(lines);
        ASSERT_NE(w, nullptr) << c.count;
        EXPECT_EQ(w->overtopped_count(), c.count);
        const QVector<Paragraph> shown = paragraphs(w);
        if (!c.warning) {
            EXPECT_TRUE(banner(w)->isHidden());
            EXPECT_EQ(shown.last(), (Paragraph { " *** Finished with code 0", blue }));
            w->close();
            continue;
        }
        // The warnings themselves carry the names; the count is of them.
        EXPECT_EQ(shown[4].text,
            QStringLiteral("WARNING: time 12.5 s, reach 'East' (Reach_002), section 'P1' (KP 100.000): the water "
                           "rose 0.250 m above the highest point of the section (101.000 m); the section was "
                           "extended by vertical walls"));
        ASSERT_GE(shown.size(), 2);
        EXPECT_EQ(shown[shown.size() - 2], (Paragraph { " *** Finished with code 0", blue })) << c.count;
        EXPECT_EQ(shown.last(), (Paragraph { QString::fromUtf8(c.warning), amber })) << c.count;
        EXPECT_FALSE(banner(w)->isHidden()) << c.count;
        // The banner repeats the log's sentence without the leading " *** ", which is five
        // characters long.
        EXPECT_EQ(banner_text(w), QString::fromUtf8(c.warning).mid(5)) << c.count;
        w->close();
    }
}

TEST_F(RunMessagesTest, ANewRunClearsTheWarningOfTheLastOne)
{
    open_study();
    auto solver = std::make_shared<ChildSolver>(printing({ overtopping(1), overtopping(2) }));
    SolverLogWindow* w = run_window(solver);
    ASSERT_TRUE(wait_until([&] { return !banner(w)->isHidden(); }));
    EXPECT_EQ(w->overtopped_count(), 2);
    // The banner can show before the start action is enabled again, and trigger_window fails on a
    // disabled action.
    ASSERT_TRUE(wait_until([&] { return enabled(w, "action_start"); }));

    // The window keeps its solver object, so a new command on that object is what the next start
    // runs. The sleep holds back the output while the two checks after the start are made.
    solver->set_solver(child, QStringLiteral("@path sleep 300 print again exit 0"));
    trigger_window(w, "action_start");
    EXPECT_TRUE(banner(w)->isHidden()) << "gone as the run starts";
    EXPECT_EQ(w->overtopped_count(), 0);
    ASSERT_TRUE(wait_until([&] { return texts(w).contains(QStringLiteral("again")); }));
    // The view keeps the text of the first run, so the second end line brings the count to 2.
    ASSERT_TRUE(wait_until([&] { return texts(w).count(QStringLiteral(" *** Finished with code 0")) == 2; }));
    // Leaves time for the refresh that would bring a warning back; a banner that must stay hidden
    // cannot be waited for.
    QTest::qWait(150);
    EXPECT_TRUE(banner(w)->isHidden());
    w->close();
}

TEST_F(RunMessagesTest, TheCountReadsInFrenchWithItsOwnPlural)
{
    open_study();
    const QList<QTranslator*> french = install_translator(
        *QCoreApplication::instance(), QStringLiteral("fr"), QStringLiteral(TAVELO_DIST "/tavelo"));
    ASSERT_FALSE(french.isEmpty());
    QStringList shown;
    for (int count : { 1, 2 }) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << overtopping(i);
        SolverLogWindow* w = finished_run(lines);
        // A plain test and no ASSERT, which would leave the function before the translators are
        // removed and let French text into later tests. A failed run still shows up, as a list
        // that is too short in the last comparison.
        if (w) {
            shown << banner_text(w);
            w->close();
        }
    }
    // The translators are taken out of the application before they are deleted, and the comparison
    // waits until both are done.
    for (QTranslator* t : french)
        QCoreApplication::removeTranslator(t);
    qDeleteAll(french);
    EXPECT_EQ(shown,
        (QStringList { QStringLiteral("L'eau a dépassé le point le plus haut de 1 section en travers : le solveur "
                                      "l'a prolongée au-dessus par des murs verticaux (le journal la nomme)."),
            QStringLiteral("L'eau a dépassé le point le plus haut de 2 sections en travers : le solveur les a "
                           "prolongées au-dessus par des murs verticaux (le journal les nomme).") }));
}

}
