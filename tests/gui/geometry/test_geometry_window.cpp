/*
 * Drives the reach's geometry editor through its window and checks what the user and the study get
 * back: the list of cross-sections, the undo stack, the three plots, message boxes, alerts and
 * written files. The fixture supplies the reach, the window and helpers such as fill, open and
 * select; a test fills the reach, opens the window, acts, and then compares names, KPs or the
 * cross-section objects themselves. Comparing shared pointers matters here, because undo and redo
 * have to bring back the same objects and not equal copies. Modal dialogs block the call that
 * opens them, so whatever answers them is set up before that call.
 */
#include "GeometryWindowFixture.h"
#include "core/tools/TableText.h"
#include "gui/framework/TaveloTranslate.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/geometry/GeometryCommands.h"
#include "gui/geometry/GeometryProfileTableModel.h"
#include "gui/geometry/GeometryTranslate.h"
#include "gui/geometry/MeshingDialog.h"
#include "gui/geometry/PlotAC.h"
#include "gui/geometry/PlotKPZ.h"
#include "gui/geometry/PlotXY.h"
#include "gui/geometry/ProfileWindow.h"
#include "gui/gis/CrsDialogAnswer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

namespace {

// Ends in a slash because the tests append bare file names to it.
const QString st_fixtures = QStringLiteral(TAVELO_SOURCE "/tests/fixtures/st_import/");

// Answers every message box the window shows while it lives: clicks the
// button of that object name, or the standard one; records what each box
// said.
class BoxAnswers {
public:
    // Has to be built before the call that opens the box: that call does not return until the box
    // is answered, and the timer fires inside the box's own event loop. The standard button counts
    // only when no object name is given.
    explicit BoxAnswers(QString button, QMessageBox::StandardButton standard = QMessageBox::Cancel)
    {
        // Polls, since the moment at which the box appears is not known; a tick without a box does
        // nothing.
        _timer.setInterval(5);
        QObject::connect(&_timer, &QTimer::timeout, [this, button, standard] {
            // The cast gives null when no modal widget is active or when it is another kind of
            // dialog, so a file dialog, for instance, is left alone and not recorded.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Recorded before the click, which ends the box. The three lists grow together, so the
            // same index in each of them belongs to the same box.
            icons << box->icon();
            texts << box->text();
            informative << box->informativeText();
            QAbstractButton* answer
                = button.isEmpty() ? box->button(standard) : box->findChild<QAbstractButton*>(button);
            // A box that lacks the wanted button is asked to close instead, so that the test can
            // go on to its expectations rather than wait for an answer.
            if (answer)
                answer->click();
            else
                box->close();
        });
        _timer.start();
    }

    QVector<QMessageBox::Icon> icons;
    QStringList texts;
    QStringList informative;

private:
    // Declared last and so destroyed first: the connection goes with the timer, and the lambda
    // cannot use its captured this or the lists after the object is gone.
    QTimer _timer;
};

// The state of a reach that an undo must restore. Cross-sections are compared by pointer, so an
// equal copy in place of the original counts as a difference. Numbers and KPs are kept as values
// beside them, because the objects are shared with the reach and a command can change them in
// place, which the pointers alone would not show.
struct Snapshot {
    std::vector<ProfileXYZPtr> profiles;
    std::vector<int> nums;
    std::vector<double> kps;
    bool operator==(const Snapshot& o) const { return profiles == o.profiles && nums == o.nums && kps == o.kps; }
};

// Holding the shared pointers also keeps removed cross-sections alive, so a new object cannot turn
// up at an old address and pass for the same one.
Snapshot snapshot(const Reach& reach)
{
    Snapshot s { reach.profiles(), {}, reach.get_kp() };
    for (const ProfileXYZPtr& p : reach.profiles())
        s.nums.push_back(p->num());
    return s;
}

// The file's KPs are 1000, 1100 and 1200. On the second import the gap of 100 that ends the reach
// is repeated, so the copy starts at 1200 + 100 = 1300 and its KPs are all shifted by 300.
TEST_F(GeometryWindowTest, ImportingTheSameFileTwiceAppendsTheSecondCopyAfterTheFirst)
{
    open();
    const QString path = write(QStringLiteral("reach.st"), st_text(3));

    {
        // Scoped so that its timer has stopped before the second import; two answerers alive at
        // once would compete for the same box, and the count of recorded texts would be
        // unreliable.
        BoxAnswers none(QStringLiteral("button_append"));
        window->import_file(path);
        EXPECT_TRUE(none.texts.isEmpty()) << "a reach without cross-sections asks nothing";
    }
    const std::vector<ProfileXYZPtr> first = profiles();
    BoxAnswers answers(QStringLiteral("button_append"));
    window->import_file(path);
    ASSERT_EQ(answers.texts.size(), 1);
    ASSERT_EQ(reach->number_profiles(), 6);
    EXPECT_EQ(names(), (QStringList { "f0", "f1", "f2", "f0", "f1", "f2" }));
    // KPs keep rising across the join, although both copies come from the same file.
    EXPECT_EQ(reach->get_kp(), (std::vector<double> { 1000, 1100, 1200, 1300, 1400, 1500 }));
    const std::vector<ProfileXYZPtr> all = profiles();
    // The second copy's objects are held here, so that redo can be checked to insert these very
    // objects instead of reading the file again.
    const std::vector<ProfileXYZPtr> second(all.begin() + 3, all.end());
    window->_undo();

    EXPECT_EQ(profiles(), first);
    // Numbers start at 1, so the third cross-section has number 3.
    EXPECT_EQ(reach->profile(2)->num(), 3);
    EXPECT_EQ(model().rowCount(), 3);
    window->_redo();
    const std::vector<ProfileXYZPtr> again = profiles();
    EXPECT_EQ(std::vector<ProfileXYZPtr>(again.begin() + 3, again.end()), second);
    EXPECT_EQ(reach->get_kp().back(), 1500) << "redo moves the KPs no further";
    // An undo moves the stack's index and leaves its count alone, so both imports are still
    // counted here.
    EXPECT_EQ(window->undo_stack()->count(), 2);
    // Every command, undo and redo told the owners.
    EXPECT_EQ(geometry_flags(), 4);
    // The plan view drew the new cross-sections: 6 of 4 points, 5 gaps.
    EXPECT_EQ(window->plot_xy()->sections()->point_count(), 6 * 4 + 5);
}

// The reach has KPs 0 and 100, the file 0, 100 and 250. Appending shifts the file by 200, which
// gives 200, 300 and 450; replacing keeps the file's own KPs.
TEST_F(GeometryWindowTest, ImportIntoAReachWithCrossSectionsAsksToReplaceAppendOrCancel)
{
    fill(2);
    open();
    const QString path = st_fixtures + QStringLiteral("stretch.st");
    // Taken once for the three cases: each of them ends with the reach back in this state, which
    // is what lets the next one start from the same two cross-sections.
    const Snapshot before = snapshot(*reach);
    const struct {
        const char* button;
        QStringList names;
        std::vector<double> kps;
    } cases[] = {
        { "button_replace", { "a0", "a1", "a2" }, { 0, 100, 250 } },
        // The reach ends 100 m apart: the file's first follows 100 m on.
        { "button_append", { "s0", "s1", "a0", "a1", "a2" }, { 0, 100, 200, 300, 450 } },
        { "", { "s0", "s1" }, { 0, 100 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The index and not the count is compared: the previous case leaves its undone command on
        // the stack, and pushing a new one drops it, so the count would not grow by one.
        const int stack = window->undo_stack()->index();
        BoxAnswers answers(QString::fromLatin1(c.button), QMessageBox::Cancel);
        window->import_file(path);
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.icons[0], QMessageBox::Question);
        EXPECT_TRUE(answers.texts[0].contains(river_reach->name())) << answers.texts[0].toStdString();
        EXPECT_TRUE(answers.texts[0].contains(QStringLiteral("stretch.st"))) << answers.texts[0].toStdString();
        // The range is worked out before the user chooses, so the box names KP 200 to 450
        // whichever button is clicked afterwards.
        EXPECT_TRUE(answers.informative[0].contains(
            QStringLiteral("appended, they take KP %1 to %2").arg(real_to_text(200), real_to_text(450))))
            << answers.informative[0].toStdString();
        EXPECT_EQ(names(), c.names);
        EXPECT_EQ(reach->get_kp(), c.kps);
        // Cancel pushes nothing, so the undo and redo steps below do not apply to it.
        if (QString::fromLatin1(c.button).isEmpty()) {
            EXPECT_EQ(snapshot(*reach), before);
            EXPECT_EQ(window->undo_stack()->index(), stack) << "Cancel leaves no command";
            continue;
        }
        EXPECT_EQ(window->undo_stack()->index(), stack + 1) << "one command";
        // The cross-sections are renumbered from 1 over the whole reach, whether the file replaced
        // the old ones or followed them.
        for (int i = 0; i < reach->number_profiles(); ++i)
            EXPECT_EQ(reach->profile(i)->num(), i + 1);
        const Snapshot after = snapshot(*reach);
        window->_undo();
        EXPECT_EQ(snapshot(*reach), before) << "undo gives the reach back exactly";
        EXPECT_EQ(model().rowCount(), 2);
        window->_redo();
        EXPECT_EQ(snapshot(*reach), after);
        // Takes the redone command back so that the next case finds the two original
        // cross-sections.
        window->_undo();
    }
}

// An edit in a point editor shows at once in the reach's views.
TEST_F(GeometryWindowTest, PointEditorsOpenOncePerCrossSectionAndTheViewsFollowThem)
{
    fill(3);
    open();
    select({ 1 });
    window->edit();
    window->edit();
    const auto editors = window->findChildren<ProfileWindow*>();
    ASSERT_EQ(editors.size(), 1);
    ProfileWindow* editor = editors.front();
    EXPECT_EQ(editor->profile(), reach->profile(1));
    auto* points = editor->model();
    // Sampled after the editor is open, so that the count below measures the edit alone.
    const int flags = geometry_flags();
    // Column 2 of the point table is z. The value goes through the editor's model as a typed one
    // would, so the whole chain from the cell to the owners is exercised.
    ASSERT_TRUE(points->setData(points->index(0, 2), QStringLiteral("-50")));
    EXPECT_EQ(geometry_flags(), flags + 1) << "the change goes on up to the main window";
    bool seen = false;
    // The bed's curve is searched for the new height instead of being read at a fixed index, so
    // the test does not depend on how the long profile orders its points.
    for (auto it = window->plot_kpz()->bed()->data()->constBegin(); it != window->plot_kpz()->bed()->data()->constEnd();
         ++it)
        seen = seen || it->value == -50;
    EXPECT_TRUE(seen) << "the long profile's bed follows the point editor";
}

// The reach has a cross-section, which would normally bring up the question about replacing or
// appending. The file is read and checked first, so a refused file leads straight to the warning
// and nothing reaches the undo stack.
TEST_F(GeometryWindowTest, AFileThatCannotBeReadWholeIsRefusedInABoxAndTheReachIsLeftAsItWas)
{
    fill(1);
    open();
    const Snapshot before = snapshot(*reach);
    const int stack = window->undo_stack()->count();
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        { st_fixtures + QStringLiteral("binary.st"), "the file is not UTF-8 text" },
        { st_fixtures + QStringLiteral("not_st.txt"), "it holds no cross-section" },
        { st_fixtures + QStringLiteral("empty.st"), "it holds no cross-section" },
        { st_fixtures + QStringLiteral("half_read.st"), "line 5: the cross-section that starts here has no end line" },
        { st_fixtures + QStringLiteral("bad_number.st"), "line 7: the coordinate “20,5” is not a number" },
        { dir.filePath(QStringLiteral("missing.st")), "" },
        { dir.path(), "it is not a regular file" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // The refusal is expected to be a plain box with an OK button, found by its standard role
        // and not by an object name.
        BoxAnswers answers(QString(), QMessageBox::Ok);
        window->import_file(c.path);
        ASSERT_EQ(answers.texts.size(), 1) << "the refusal alone: nothing is asked about a file that is refused";
        EXPECT_EQ(answers.icons[0], QMessageBox::Warning);
        // The path is shown with the platform's own separators, so the expected text has to be
        // converted in the same way.
        EXPECT_TRUE(answers.texts[0].startsWith(
            QStringLiteral("The file %1 cannot be imported: ").arg(QDir::toNativeSeparators(c.path))))
            << answers.texts[0].toStdString();
        // Decoded as UTF-8 because one of the reasons contains typographic quotation marks.
        EXPECT_TRUE(answers.texts[0].contains(QString::fromUtf8(c.reason))) << answers.texts[0].toStdString();
        EXPECT_TRUE(answers.informative[0].contains(river_reach->name())) << answers.informative[0].toStdString();
        EXPECT_EQ(snapshot(*reach), before);
        EXPECT_EQ(window->undo_stack()->count(), stack);
    }
    // The refusal is told in the message box and does not go through the alerts, where it would be
    // shown a second time.
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
}

// Redo must put the computed cross-sections back without starting the mesher again. The objects
// show that the result was kept, and the log, which has a single command line for one run, one
// undo and one redo, shows that nothing was launched twice.
TEST_F(GeometryWindowTest, MeshingUndoRedoGiveBackTheSameObjectsWithoutAnotherRun)
{
    fill(2);
    const auto surveyed = profiles();
    open();
    std::vector<ProfileXYZPtr> meshed;
    const QString log = log_of([&] {
        // Set up before the action is triggered, because the action opens the dialog and waits for
        // it.
        MainWindowTest::when_modal([](QWidget* dialog) {
            ASSERT_NE(qobject_cast<MeshingDialog*>(dialog), nullptr);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        trigger("action_meshing");
        // Kept before the undo, so that the comparison after the redo is with the objects made by
        // the run itself.
        meshed = profiles();
        window->_undo();
        EXPECT_EQ(profiles(), surveyed);
        window->_redo();
    });
    // Two cross-sections 100 m apart at the default 50 m step.
    ASSERT_EQ(meshed.size(), 3u);
    EXPECT_EQ(profiles(), meshed);
    const QStringList runs = logged(log, QStringLiteral("INFO")).filter(QRegularExpression(QStringLiteral("^! ")));
    ASSERT_EQ(runs.size(), 1) << log.toStdString();
    // The command line ends with the choices left at their defaults: step 50.0, cross-sections 1
    // to 2 and the guide lines un and np.
    EXPECT_TRUE(runs[0].endsWith(QStringLiteral(" 50.0 1 2 un np 0 3 0"))) << runs[0].toStdString();
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_TRUE(alerts.isEmpty());
}

// Covers a mesher that starts and reports an error, and one that cannot be started at all. Both
// must leave the same cross-section objects in place and produce exactly one alert.
TEST_F(GeometryWindowTest, FailingMesherLeavesTheReachAndShowsWhy)
{
    fill(2);
    const auto surveyed = profiles();
    const struct {
        const char* name;
        QString program;
        const char* shown;
    } cases[] = {
        { "fails", stub_mesher(dir, QStringLiteral("echo 'no guide line un' >&2\nexit 2")), "no guide line un" },
        { "missing", dir.filePath(QStringLiteral("nowhere/zuvazadaDO")), "do not exists" },
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its own alerts, so those of the case before are dropped.
        alerts.clear();
        window->set_mesher_executable(c.program);
        const int stack = window->undo_stack()->count();
        // The mesher is run directly with default options, without the dialog. The false result is
        // how the wrapper reports that the action failed.
        EXPECT_FALSE(WindowToolKit::run_action([&] { window->mesh(MeshingOptions()); }));
        EXPECT_EQ(profiles(), surveyed);
        // The command stays on the stack although it changed nothing, so the count grows by one in
        // each case.
        EXPECT_EQ(window->undo_stack()->count(), stack + 1);
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_TRUE(alerts[0].contains(QLatin1String(c.shown))) << alerts[0].toStdString();
        // The search is case sensitive, so the path of the missing program, written with a small
        // z, cannot satisfy it: the name must come from the message.
        EXPECT_TRUE(alerts[0].contains(QLatin1String("ZuvazadaDO"))) << alerts[0].toStdString();
    }
}

TEST_F(GeometryWindowTest, MeshingDialogOffersTheReachAndReadsTheChoices)
{
    fill(3);
    // A cross-section without a name is listed by its KP alone, "100.0", while a named one reads
    // "s0 (0.0)".
    reach->profile(1)->set_name(QString());
    MeshingDialog dialog(reach, nullptr);
    auto* begin = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_begin_kp"));
    auto* end_gl = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_end_gl"));
    EXPECT_EQ(begin->itemText(0), QStringLiteral("s0 (0.0)"));
    EXPECT_EQ(begin->itemText(1), QStringLiteral("100.0"));
    // The end defaults to the last cross-section, index 2 of three, so that the whole reach is
    // meshed unless the user narrows it.
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("comboBox_end_kp"))->currentIndex(), 2);
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("comboBox_begin_gl"))->currentText(), QStringLiteral("un"));
    EXPECT_EQ(end_gl->count(), 3); // rg, rd, np
    EXPECT_EQ(end_gl->currentText(), QStringLiteral("np"));
    EXPECT_EQ(
        dialog.get_combobox_text(QStringLiteral("comboBox_lm")), QStringLiteral("Mean of the two guide lines"));

    begin->setCurrentIndex(1);
    end_gl->setCurrentText(QStringLiteral("rg"));
    dialog.set_combobox_text(QStringLiteral("comboBox_lm"), QStringLiteral("First guideline"));
    dialog.set_radio_button(QStringLiteral("radioButton_linear"), true);
    dialog.set_double_spin_box(QStringLiteral("doubleSpinBox_space_step"), 12.5);
    // Accepted without being shown; the options are read after this call.
    dialog.accept();
    const MeshingOptions& o = dialog.options();
    EXPECT_EQ(o.step, 12.5);
    // List positions start at 0 and the limits at 1: begin at position 1 gives 2, and the
    // untouched end at position 2 gives 3.
    EXPECT_EQ(o.limites, std::make_pair(2, 3));
    EXPECT_EQ(o.directrices, std::make_pair(QStringLiteral("un"), QStringLiteral("rg")));
    // The first guide line is passed on as 1; the dictionary checked at the end of these tests
    // gives 2 for the second.
    EXPECT_EQ(o.lm, 1);
    EXPECT_TRUE(o.linear);
    EXPECT_FALSE(o.lplan);
}

// The banks come first among the reach's guide lines, each explained; OK
// keeps the choices in the study, whose next meshing dialog offers them,
// and a study without a meshing yet has the defaults.
TEST_F(GeometryWindowTest, MeshingDialogOffersTheBanksFirstAndTheStudysLastChoices)
{
    for (int i = 0; i < 3; ++i) {
        const double kp = 100.0 * i;
        reach->insert_profile(i,
            section({ { 0, kp, 10, "rg" }, { 5, kp, 0, "axis" }, { 15, kp, 0, "bed" }, { 20, kp, 10, "rd" } },
                reach->status(), kp));
    }
    const auto texts = [](QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    {
        MeshingDialog dialog(reach, nullptr, study.get());
        auto* begin = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_begin_gl"));
        auto* end = dialog.findChild<QComboBox*>(QStringLiteral("comboBox_end_gl"));
        EXPECT_EQ(texts(begin), (QStringList { "rg", "rd", "axis", "bed", "un" }));
        EXPECT_EQ(texts(end), (QStringList { "rg", "rd", "axis", "bed", "np" }));
        EXPECT_EQ(begin->currentText(), QStringLiteral("un"));
        EXPECT_EQ(end->currentText(), QStringLiteral("np"));
        EXPECT_TRUE(begin->toolTip().contains(QStringLiteral("joins the points of the same name")));
        EXPECT_EQ(end->toolTip(), begin->toolTip());

        // Begin cross-section, guide lines, step, method and interpolation are all moved off their
        // defaults, so a choice that was not stored would show up as a default in the next dialog.
        begin->setCurrentText(QStringLiteral("rg"));
        end->setCurrentText(QStringLiteral("rd"));
        dialog.findChild<QComboBox*>(QStringLiteral("comboBox_begin_kp"))->setCurrentIndex(1);
        dialog.set_double_spin_box(QStringLiteral("doubleSpinBox_space_step"), 25.0);
        dialog.set_combobox_text(QStringLiteral("comboBox_lm"), QStringLiteral("First guideline"));
        dialog.set_radio_button(QStringLiteral("radioButton_linear"), true);
        dialog.accept();
    }
    ASSERT_TRUE(study->last_meshing());

    MeshingDialog next(reach, nullptr, study.get());
    EXPECT_EQ(next.get_combobox_text(QStringLiteral("comboBox_begin_gl")), QStringLiteral("rg"));
    EXPECT_EQ(next.get_combobox_text(QStringLiteral("comboBox_end_gl")), QStringLiteral("rd"));
    EXPECT_EQ(next.findChild<QComboBox*>(QStringLiteral("comboBox_begin_kp"))->currentIndex(), 1);
    EXPECT_EQ(next.findChild<QComboBox*>(QStringLiteral("comboBox_end_kp"))->currentIndex(), 2);
    EXPECT_EQ(next.get_double_spin_box(QStringLiteral("doubleSpinBox_space_step")), 25.0);
    EXPECT_EQ(next.get_combobox_text(QStringLiteral("comboBox_lm")), QStringLiteral("First guideline"));
    EXPECT_TRUE(next.get_radio_button(QStringLiteral("radioButton_linear")));

    // The choices belong to one study: another study with the same reach still gets un, a step of
    // 50 and the linear button off.
    const auto other = Study::new_(QStringLiteral("other"), QString());
    MeshingDialog fresh(reach, nullptr, other.get());
    EXPECT_EQ(fresh.get_combobox_text(QStringLiteral("comboBox_begin_gl")), QStringLiteral("un"));
    EXPECT_EQ(fresh.get_double_spin_box(QStringLiteral("doubleSpinBox_space_step")), 50.0);
    EXPECT_FALSE(fresh.get_radio_button(QStringLiteral("radioButton_linear")));
}

// Only the name and the KP travel through the clipboard, so the pasted cross-sections are new
// objects without points. They go in at the selected row and push the existing ones down.
TEST_F(GeometryWindowTest, PastingTwoCopiedRowsInsertsEmptyCrossSectionsAtTheSelectedRow)
{
    fill(4);
    open();
    select({ 1, 3 });
    window->_copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("s1\t100.0\r\ns3\t300.0\r\n"));
    select({ 0 });
    window->_paste();

    EXPECT_EQ(names(), (QStringList { "s1", "s3", "s0", "s1", "s2", "s3" }));
    EXPECT_EQ(reach->profile(1)->kp(), 300.0);
    EXPECT_EQ(reach->profile(1)->number_points(), 0);
    // After two insertions at the top, the original s1 is at index 3; the pasted s1 at index 0
    // must be a different object.
    EXPECT_NE(reach->profile(0), reach->profile(3));
    EXPECT_EQ(reach->profile(1)->reach(), reach.get());
    window->_undo();
    EXPECT_EQ(names(), (QStringList { "s0", "s1", "s2", "s3" }));
}

// Neither text may be pasted in part. The first has words where the KPs belong; the second has two
// good rows, but its last row has one column.
TEST_F(GeometryWindowTest, PastingWhatIsNoTableOfNumbersPastesNothingAndSaysWhy)
{
    fill(2);
    open();
    select({ 0 });
    const QString log = log_of([&] {
        QApplication::clipboard()->setText(QStringLiteral("a\tb\r\nc\td\r\n"));
        window->_paste();
        QApplication::clipboard()->setText(QStringLiteral("x\t1.0\r\ny\t2.0\r\nz\n"));
        window->_paste();
    });
    EXPECT_EQ(names(), (QStringList { "s0", "s1" }));
    EXPECT_EQ(window->undo_stack()->count(), 0);
    EXPECT_TRUE(log.contains(QLatin1String("Invalid clipboard data format"))) << log.toStdString();

    // Without a selected row there is no place to paste.
    QApplication::clipboard()->setText(QStringLiteral("x\t1.0\r\n"));
    table()->selectionModel()->clearSelection();
    window->_paste();
    EXPECT_EQ(reach->number_profiles(), 2);
}

// The name decides the colour whatever its case and surrounding spaces, but it must match as a
// whole: "upstream 2" gets none. The French words count only while the French translator is
// installed.
TEST_F(GeometryWindowTest, NameColours)
{
    const struct {
        const char* name;
        const char* color;
    } cases[] = { { "Upstream ", "green" }, { "UP", "green" }, { "downstream", "red" }, { " Down", "red" },
        { "upstream 2", "" }, { "amont", "" }, { "", "" } };
    fill(1);
    open();
    for (const auto& c : cases) {
        // Set on the cross-section directly, without a command: the model works out the colour
        // from the current name each time it is asked.
        reach->profile(0)->set_name(QString::fromUtf8(c.name));
        const QVariant color = model().index(0, 0).data(Qt::ForegroundRole);
        EXPECT_EQ(color.isValid() ? color.value<QColor>() : QColor(), QColor(QString::fromLatin1(c.color))) << c.name;
        // The KP beside the name stays uncoloured whatever the name is.
        EXPECT_EQ(model().index(0, 1).data(Qt::ForegroundRole), QVariant());
        EXPECT_EQ(model().index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    QCoreApplication::installTranslator(&french);
    reach->profile(0)->set_name(QStringLiteral("Amont"));
    const QColor upstream = model().index(0, 0).data(Qt::ForegroundRole).value<QColor>();
    reach->profile(0)->set_name(QStringLiteral("aval"));
    const QColor downstream = model().index(0, 0).data(Qt::ForegroundRole).value<QColor>();
    // The translator applies to the whole application, so both colours are read into variables
    // first and the comparisons run after it is gone.
    QCoreApplication::removeTranslator(&french);
    EXPECT_EQ(upstream, QColor(QStringLiteral("green")));
    EXPECT_EQ(downstream, QColor(QStringLiteral("red")));
}

// The current cross-section has several controls and views, and moving any one of them has to move
// the others. The slider, the table and the two buttons are each used in turn as the starting
// point.
TEST_F(GeometryWindowTest, TableSliderPlotsAndStatusShowTheSameCrossSection)
{
    fill(4);
    reach->profile(2)->set_kp(250.5);
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Geometry - ") + river_reach->name());
    EXPECT_EQ(model().index(2, 1).data().toString(), QStringLiteral("250.5000"));
    EXPECT_EQ(model().index(2, 2).data().toInt(), 4);

    window->slider()->setValue(2);
    EXPECT_EQ(window->model()->selected_rows(), QVector<int> { 2 });
    EXPECT_EQ(window->status_text(),
        QStringLiteral("<font color=\"Grey\">Reach: %1 - cross-section:</font> s2 250.5")
            .arg(river_reach->name().toHtmlEscaped()));
    for (QCPCurve* line : { window->plot_xy()->overlay(PlotXY::Previous), window->plot_xy()->overlay(PlotXY::Current),
             window->plot_xy()->overlay(PlotXY::Next) }) {
        EXPECT_TRUE(line->visible());
        EXPECT_EQ(line->dataCount(), 4);
    }
    // The plan view draws coordinates, and y is still 200 because changing the KP did not move the
    // points. The long profile draws KPs and therefore shows 250.5 for the same cross-section.
    EXPECT_EQ(window->plot_xy()->overlay(PlotXY::Current)->data()->at(0)->value, 200.0);
    EXPECT_EQ(window->plot_kpz()->overlay(PlotKPZ::Current)->data()->at(0)->key, 250.5);
    EXPECT_EQ(window->plot_ac()->line(PlotAC::Current)->dataCount(), 4);
    EXPECT_EQ(window->plot_ac()->annotations().size(), 2);

    // The last row has no next cross-section.
    window->findChild<QPushButton*>(QStringLiteral("pushButton_down"))->click();
    // The first click goes from 2 to 3; the second has nowhere to go and stays on the last row.
    window->findChild<QPushButton*>(QStringLiteral("pushButton_down"))->click();
    EXPECT_EQ(window->slider()->value(), 3);
    EXPECT_FALSE(window->plot_xy()->overlay(PlotXY::Next)->visible());
    EXPECT_FALSE(window->plot_kpz()->overlay(PlotKPZ::Next)->visible());
    // The plan and the long profile hide the curve of a missing neighbour, whereas this plot keeps
    // the line and empties its data.
    EXPECT_EQ(window->plot_ac()->line(PlotAC::Next)->dataCount(), 0);

    // Selecting in the table moves the slider.
    select({ 1 });
    EXPECT_EQ(window->slider()->value(), 1);
    window->findChild<QPushButton*>(QStringLiteral("pushButton_up"))->click();
    // The first click goes from 1 to 0 and the second stays there, where there is no previous
    // cross-section to draw.
    window->findChild<QPushButton*>(QStringLiteral("pushButton_up"))->click();
    EXPECT_EQ(window->slider()->value(), 0);
    EXPECT_FALSE(window->plot_xy()->overlay(PlotXY::Previous)->visible());
    EXPECT_EQ(model().selected_rows(), QVector<int> { 0 });
}

TEST_F(GeometryWindowTest, SmallReaches)
{
    open();
    EXPECT_FALSE(window->plot_xy()->initialized());
    EXPECT_EQ(window->plot_xy()->canvas()->plottableCount(), 0);
    EXPECT_EQ(window->plot_kpz()->canvas()->plottableCount(), 0);
    EXPECT_EQ(window->plot_ac()->canvas()->plottableCount(), 0);
    // With no cross-section the slider has no position 1, so the value falls back to 0 and no
    // status is shown.
    window->slider()->setValue(1);
    EXPECT_EQ(window->slider()->value(), 0);
    EXPECT_TRUE(window->status_text().isEmpty());

    // One cross-section: the cross-section view waits for a second one.
    window->add();
    reach->profile(0)->set_points(trapezoid(QString(), 0.0)->points());
    // The points above were set on the object itself, outside the window's commands. Adding a
    // cross-section and undoing it takes the views through a redraw and leaves the reach with one.
    window->add();
    window->_undo();
    EXPECT_EQ(reach->number_profiles(), 1);
    EXPECT_TRUE(window->plot_xy()->initialized());
    EXPECT_EQ(window->plot_xy()->sections()->point_count(), 4);
    // One cross-section makes one vertical bar, which has two ends.
    EXPECT_EQ(window->plot_kpz()->bars()->point_count(), 2);
    EXPECT_EQ(window->plot_ac()->canvas()->plottableCount(), 0);

    // Cross-sections without points: no lines in plan, no long profile.
    reach->profile(0)->set_points({});
    window->add();
    EXPECT_EQ(window->plot_xy()->sections()->point_count(), 0);
    // The long profile had been drawn before; with no points left it has to return to its undrawn
    // state and not keep the old bars.
    EXPECT_FALSE(window->plot_kpz()->initialized());
    EXPECT_EQ(window->plot_kpz()->canvas()->plottableCount(), 0);
}

// Moving acts on the first selected row alone, whereas deleting takes every selected row. Undo and
// redo must bring back the same objects, including a cross-section that was created by a command.
TEST_F(GeometryWindowTest, ListCommandsActOnTheFirstSelectedRowAndUndoToTheSameObjects)
{
    fill(4);
    reach->profile(3)->set_kp(100.0); // equal to s1
    const auto before = profiles();
    open();

    trigger("action_sort_des");
    // s1 and s3 have the same KP and keep their order, s1 first, so the sort has to be stable in
    // descending order as well.
    EXPECT_EQ(names(), (QStringList { "s2", "s1", "s3", "s0" }));
    window->_undo();
    EXPECT_EQ(profiles(), before);

    select({});
    trigger("action_up");
    trigger("action_delete");
    // The one command counted is the undone sort: without a selection, neither action pushes
    // anything.
    EXPECT_EQ(window->undo_stack()->count(), 1);
    select({ 0 });
    trigger("action_up");
    EXPECT_EQ(window->undo_stack()->count(), 1);
    // Row 2 moves below row 3 and the second selected row is ignored; moving both would have been
    // impossible, since row 3 is the last.
    select({ 2, 3 });
    trigger("action_down");
    EXPECT_EQ(names(), (QStringList { "s0", "s1", "s3", "s2" }));

    select({ 1 });
    trigger("action_add");
    EXPECT_EQ(reach->profile(2)->name(), QString());
    EXPECT_EQ(reach->number_profiles(), 5);
    const ProfileXYZPtr added = reach->profile(2);
    window->_undo();
    window->_redo();
    EXPECT_EQ(reach->profile(2), added);

    // Removes s0 and the added cross-section, which are not next to each other; the undo has to
    // return each to its own row.
    select({ 0, 2 });
    trigger("action_delete");
    EXPECT_EQ(names(), (QStringList { "s1", "s3", "s2" }));
    window->_undo();
    EXPECT_EQ(reach->profile(2), added);
    EXPECT_EQ(reach->number_profiles(), 5);

    // A KP typed into the table is one command; a word is none.
    const int stack = window->undo_stack()->index();
    model().setData(model().index(0, 1), QStringLiteral("12.5"), Qt::EditRole);
    model().setData(model().index(0, 1), QStringLiteral("twelve"), Qt::EditRole);
    EXPECT_EQ(reach->profile(0)->kp(), 12.5);
    EXPECT_EQ(window->undo_stack()->index(), stack + 1);
    EXPECT_EQ(window->plot_kpz()->bars()->points().at(0).x(), 12.5);
}

// Each cross-section ends with a line of three 999.9990 values, so two cross-sections give two
// such lines.
TEST_F(GeometryWindowTest, ExportWritesTheEditorsLayout)
{
    fill(2);
    open();
    const QString path = dir.filePath(QStringLiteral("out.st"));
    window->export_file(path);
    const QStringList lines = read_all(path).split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("# Exported from Tavelo2"));
    EXPECT_EQ(lines.filter(QStringLiteral("999.9990")),
        (QStringList { QStringLiteral("     999.9990     999.9990     999.9990"),
            QStringLiteral("     999.9990     999.9990     999.9990") }));
    // The header fields are six characters wide, and the fourth holds the number of points, here
    // 4.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("     0     0     0     4 "))) << lines[1].toStdString();

    EXPECT_FALSE(
        WindowToolKit::run_action([&] { window->export_file(dir.filePath(QStringLiteral("no/dir/out.st"))); }));
    EXPECT_EQ(alerts.size(), 1);
}

// The map of the reach the editor shows, from its action: the name typed
// without an extension takes the chosen format's, and the reference system
// the study remembers is offered and used.
TEST_F(GeometryWindowTest, ExportToGisWritesTheLayersOfTheReachWithoutResults)
{
    fill(2);
    study->set_gis_crs(QStringLiteral("EPSG:2154"));
    open();
    const QString base = dir.filePath(QStringLiteral("reach map"));
    QString offered;
    MainWindowTest::when_modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The last filter is the GeoJSON one, as the names of the files read below show: each
        // layer goes to its own file, named after the typed base, an underscore and the layer.
        dialog->selectNameFilter(dialog->nameFilters().last());
        MainWindowTest::accept_file(dialog, base);
        // The reference system is asked for after the file is accepted, so its answer is arranged
        // from within this handler.
        answer_crs(QStringLiteral("EPSG:2154"), &offered);
    });
    trigger("action_export_gis");
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join('\n').toStdString();
    EXPECT_EQ(offered, QStringLiteral("EPSG:2154"));
    const struct {
        const char* layer;
        int features;
    } layers[] = { { "cross_sections", 2 }, { "thalweg", 1 }, { "guide_lines", 2 } };
    for (const auto& l : layers) {
        // GDAL takes the path as bytes, so it is encoded the way the file system expects.
        const QByteArray file = QFile::encodeName(base + QStringLiteral("_%1.geojson").arg(QLatin1String(l.layer)));
        GDALDataset* map = GDALDataset::Open(file.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY);
        ASSERT_NE(map, nullptr) << file.toStdString();
        EXPECT_EQ(map->GetLayer(0)->GetFeatureCount(), l.features) << l.layer;
        // An index of -1 means that the field is absent: a plain geometry has no water levels to
        // write.
        EXPECT_EQ(map->GetLayer(0)->GetLayerDefn()->GetFieldIndex("max_water_level"), -1) << l.layer;
        const OGRSpatialReference* srs = map->GetLayer(0)->GetSpatialRef();
        // A layer without a reference system gives a null pointer; the word "none" then fails the
        // comparison instead of crashing the test.
        EXPECT_STREQ(srs ? srs->GetAuthorityCode(nullptr) : "none", "2154") << l.layer;
        GDALClose(map);
    }
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("_flood_extent.geojson")));

    EXPECT_FALSE(
        WindowToolKit::run_action([&] { window->export_gis_file(dir.filePath(QStringLiteral("no/dir/map.gpkg"))); }));
    // The whole list is compared, which works because it was checked to be empty after the
    // successful export.
    EXPECT_EQ(alerts,
        QStringList { QStringLiteral("File write error: Cannot write '%1': No such file or directory")
                          .arg(dir.filePath(QStringLiteral("no/dir/map.gpkg"))) });
}

// The translator is asked directly and gives an empty text for a word it does not know, so it need
// not be installed. The minimum size guards against an empty word list, for which the loop would
// pass without checking anything.
TEST(GeometryTranslate, EveryWordHasItsFrenchText)
{
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(TAVELO_DIST "/tavelo/lang/fr.qm")));
    const GeometryTranslate words;
    ASSERT_GT(words.sources().size(), 20);
    for (const TaveloTranslate::Source& s : words.sources())
        EXPECT_FALSE(french.translate(s.context, s.text).isEmpty()) << s.context << ": " << s.text;
    EXPECT_EQ(
        words.get_dict(QStringLiteral("r_lm_dict"))->value(QStringLiteral("Second guideline")), QStringLiteral("2"));
    // The order of the keys is the order of the columns: name is 0, KP is 1 and the number of
    // points is 2, the positions used by the tests above.
    EXPECT_EQ(words.get_dict(QStringLiteral("table_headers"))->keys(), (QStringList { "name", "kp", "poins" }));
}
}
