/*
 * Drives the study properties, configuration, about and debug console windows through their
 * widgets, then checks what the study, the configuration and the summary panel hold. Most tests
 * open a window with trigger(), fetch it from the main window with get_sub_window() under the key
 * it was opened with, fill it by object name and end with accept() or reject(). The fixture's conf
 * is shared with the dialogs, so accepted settings are read back from it. Modal dialogs block
 * their caller, so when_modal() has to queue the answer before the call that opens one.
 */
#include "MainWindowFixture.h"

#include "core/geometry/Reach.h"
#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/reservoir/ReservoirList.h"
#include "core/tools/Environment.h"
#include "gui/about/AboutWindow.h"
#include "gui/configure/ConfigureSolverWindow.h"
#include "gui/configure/ConfigureWindow.h"
#include "gui/configure/DefaultStricklerList.h"
#include "gui/debug/ReplWindow.h"
#include "gui/framework/table/TaveloCodeEditor.h"
#include "gui/framework/table/TaveloTableModelOf.h"
#include "gui/mainwindow/WidgetInfo.h"
#include "gui/study/NewStudyWindow.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

using DialogTest = MainWindowTest;

// Works on the static template alone, so it needs neither the fixture nor a window.
TEST(NewStudy, DescriptionTemplateLineByLine)
{
    const QString text = NewStudyWindow::description_template();
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    // The final newline is cut off first; left in, split() would give an empty eighteenth entry.
    const QStringList lines = text.chopped(1).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 17);
    const QDate today = QDate::currentDate();
    // Keys are line numbers counted from 1, hence the minus one when indexing. Lines left out of
    // the map, such as 4 or 8, are covered only by the total of 17.
    const QMap<int, QString> expected {
        { 1, QStringLiteral("# New study") },
        { 2, QString() },
        { 3, QStringLiteral("What the study is for: the river, the stretch, the question it answers.") },
        { 5, QStringLiteral("## Data") },
        { 7, QStringLiteral("- Geometry: the survey and its date") },
        { 11, QStringLiteral("## Log") },
        { 13, today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(": study created") },
        { 15, QStringLiteral("## Author") },
        { 17, QStringLiteral("%1, %2").arg(get_user_name()).arg(today.year()) },
    };
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        EXPECT_EQ(lines[it.key() - 1], it.value()) << "line " << it.key();
    // Nothing of another program's template.
    for (const char* foreign : { "MyNewStudy", "bief", "All right reserved" })
        EXPECT_FALSE(text.contains(QLatin1String(foreign))) << foreign;
}

TEST_F(DialogTest, StudyPropertiesKeepTheDateSystemAndPreviewAsYouType)
{
    auto window = make_window();
    trigger(*window, "action_menu_new");
    // No study exists yet, so both parts of the key are null; the same class opened for editing is
    // found under its study further down.
    auto* dialog = window->get_sub_window<NewStudyWindow>({ nullptr, nullptr });
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("New study"));
    auto* source = dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit_description"));
    auto* preview = dialog->findChild<QTextBrowser*>(QStringLiteral("textBrowser_description"));
    source->setPlainText(QStringLiteral("# Title"));
    // The preview holds the rendered text, so the heading mark of the source is gone.
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("Title"));
    // setPlainText() leaves the cursor at the start; without this move the typed text would land
    // before the heading mark.
    source->moveCursor(QTextCursor::End);
    QTest::keyClicks(source, QStringLiteral(" two"));
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("Title two"));

    auto* date = dialog->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit_date"));
    // The date field follows the radio buttons: it is disabled until the date system is chosen.
    EXPECT_FALSE(date->isEnabled());
    dialog->findChild<QRadioButton*>(QStringLiteral("radioButton_date"))->setChecked(true);
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("label_date"))->isEnabled());
    const QDateTime start(QDate(2024, 3, 5), QTime(6, 30, 0));
    date->setDateTime(start);
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("Loire"));
    // Accepting is what creates the study, so the model is fetched from the window after this and
    // not before.
    dialog->accept();

    Study* study = window->get_model();
    ASSERT_NE(study, nullptr);
    EXPECT_EQ(study->name(), QStringLiteral("Loire"));
    EXPECT_EQ(study->description(), QStringLiteral("# Title two"));
    EXPECT_EQ(study->time_system(), QStringLiteral("date"));
    EXPECT_EQ(study->date(), start);
    // A new study comes with the default network, which has one reach.
    EXPECT_EQ(study->river()->edges_counts(), 1);

    trigger(*window, "action_menu_edit");
    // The study is now part of the key, which tells this dialog from the one for a new study.
    auto* edit = window->get_sub_window<NewStudyWindow>({ study, nullptr });
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Edit study - Loire"));
    auto* edit_date = edit->findChild<QDateTimeEdit*>(QStringLiteral("dateTimeEdit_date"));
    EXPECT_TRUE(edit->findChild<QRadioButton*>(QStringLiteral("radioButton_date"))->isChecked());
    EXPECT_TRUE(edit_date->isEnabled());
    EXPECT_EQ(edit_date->dateTime(), start);
    EXPECT_EQ(edit->findChild<QLabel*>(QStringLiteral("label_creation_date_data"))->text(),
        study->creation_date().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Goes back from dates to plain time, to check that the date field and its label are disabled
    // again.
    edit->findChild<QRadioButton*>(QStringLiteral("radioButton_time"))->setChecked(true);
    EXPECT_FALSE(edit_date->isEnabled());
    EXPECT_FALSE(edit->findChild<QLabel*>(QStringLiteral("label_date"))->isEnabled());
    edit->accept();
    // Read through the pointer taken before the edit: the dialog has to change this study in place
    // and not replace it.
    EXPECT_EQ(study->time_system(), QStringLiteral("time"));
}

TEST_F(DialogTest, SummaryCountsEnabledAndOtherItems)
{
    auto window = make_window();
    WidgetInfo* info = window->tab_info();
    // Looks the label up and reads its text on each call, so every check sees the panel as it is
    // at that moment.
    const auto label = [info](const char* name) { return info->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(label("label_nodes"), QStringLiteral("-"));
    EXPECT_EQ(label("label_current_reach"), QStringLiteral("None"));

    trigger(*window, "action_menu_new");
    // Accepted untouched, so the study gets the dialog's default name.
    window->get_sub_window<NewStudyWindow>({ nullptr, nullptr })->accept();
    River& river = *window->get_model()->river();
    EXPECT_EQ(label("label_study_name"), QStringLiteral("New study"));
    // The first number counts the enabled items, the grey one in brackets the others.
    EXPECT_EQ(label("label_nodes"), QStringLiteral("2 <font color='grey'>(0)</font>"));
    EXPECT_EQ(label("label_edges"), QStringLiteral("1 <font color='grey'>(0)</font>"));
    EXPECT_EQ(label("label_current_reach"), river.edges()[0]->name());

    // A reach of its own, disabled, with a node only it touches.
    river.add_edge(river.nodes()[1], river.add_node(5.0, 5.0));
    // nodes()[1] also belongs to the enabled reach and still counts as enabled. Of the three
    // nodes, two are enabled and the one added with this reach is not.
    river.edges()[1]->disable();
    // The river was changed directly, not through an editor, so the window has to be told. The
    // second call carries the update out at once, as the labels are read straight after.
    window->_propagate_update(Modules::STUDY);
    window->_do_propagate_update();
    EXPECT_EQ(label("label_nodes"), QStringLiteral("2 <font color='grey'>(1)</font>"));
    EXPECT_EQ(label("label_edges"), QStringLiteral("1 <font color='grey'>(1)</font>"));
    EXPECT_EQ(label("label_cs"), QStringLiteral("0 <font color='grey'>(0)</font>"));

    // Three cross-sections of two points on the disabled reach, one on the
    // enabled one; a condition on a node, a reservoir on none.
    for (int i = 0; i < 3; ++i) {
        // Two points in each of three sections give the 3 sections and 6 points expected in grey.
        const ProfileXYZPtr profile = river.edges()[1]->reach()->insert(i);
        profile->insert(0);
        profile->insert(1);
    }
    // One section holding one point on the enabled reach, which gives the 1 in front for both
    // sections and points.
    river.edges()[0]->reach()->insert(0)->insert(0);
    river.boundary_condition()->new_(QStringLiteral("liquid"), 0)->set_node(river.nodes()[0]);
    // Left without a node, so it goes to the grey count while the condition above goes to the
    // first.
    river.boundary_condition()->new_(QStringLiteral("solid"), 0);
    river.reservoir()->new_(0);
    window->_propagate_update(Modules::STUDY);
    window->_do_propagate_update();
    EXPECT_EQ(label("label_cs"), QStringLiteral("1 <font color='grey'>(3)</font>"));
    EXPECT_EQ(label("label_points"), QStringLiteral("1 <font color='grey'>(6)</font>"));
    EXPECT_EQ(label("label_bc"), QStringLiteral("1 <font color='grey'>(1)</font>"));
    EXPECT_EQ(label("label_res"), QStringLiteral("0 <font color='grey'>(1)</font>"));
    EXPECT_EQ(label("label_lc"), QStringLiteral("0 <font color='grey'>(0)</font>"));
    EXPECT_EQ(label("label_hs"), QStringLiteral("0 <font color='grey'>(0)</font>"));

    // Closing the study has to bring the panel back to its empty state, with dashes for the
    // counts.
    window->close_model();
    EXPECT_EQ(label("label_edges"), QStringLiteral("-"));
    EXPECT_EQ(label("label_study_name"), QString());
}

// The solver dialog filled in and accepted as a user would.
void fill_solver(QWidget* modal, const QString& name, const QString& cmd)
{
    // The modal widget is itself the dialog, so it is cast and not searched for. The cast gives
    // null if some other dialog came up.
    auto* dialog = qobject_cast<ConfigureSolverWindow*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->setText(name);
    dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_solver_cmd"))->setText(cmd);
    dialog->accept();
}

// Keeps the order of the list, so comparing the result checks the order of the solvers as well as
// their names.
QStringList solver_names(const std::vector<ConfigSolverPtr>& solvers)
{
    QStringList names;
    for (const ConfigSolverPtr& s : solvers)
        names << s->name();
    return names;
}

// Each row is added to the selection, so rows that do not touch, such as 0 and 2, can be selected
// together. The Rows flag widens the index in column 0 to the whole row.
void select_rows(QTableView* view, std::initializer_list<int> rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(
            view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

TEST_F(DialogTest, ConfigureSolversAddEditDelete)
{
    auto window = make_window();
    trigger(*window, "action_menu_config");
    auto* dialog = window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() });
    ASSERT_NE(dialog, nullptr);
    auto* view = dialog->findChild<QTableView*>(QStringLiteral("tableView_solver"));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Type"));
    // The configuration starts with one solver, so the ones added below take rows 1 and 2.
    EXPECT_EQ(view->model()->index(0, 1).data().toString(), QStringLiteral("Orva v8"));

    for (const char* name : { "one", "two" }) {
        // Queued before add_solver(), which does not return until its dialog is closed. The name
        // is captured by value for the later call.
        when_modal([name](QWidget* m) { fill_solver(m, QString::fromLatin1(name), QStringLiteral("run @input")); });
        dialog->add_solver();
    }
    EXPECT_EQ(solver_names(dialog->solvers()),
        (QStringList { QStringLiteral("default-orva"), QStringLiteral("one"), QStringLiteral("two") }));
    EXPECT_EQ(view->model()->rowCount(), 3);

    // An empty name is refused and the dialog stays open.
    bool warned = false;
    // Two modals are nested here. The solver dialog's name is cleared and the answer to the
    // warning is queued; accept() then raises the warning, which is closed, and the solver dialog,
    // still open, is filled in again and accepted.
    when_modal([&](QWidget* m) {
        m->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->clear();
        when_modal([&](QWidget* box) {
            warned = box->findChild<QLabel*>() != nullptr && qobject_cast<QMessageBox*>(box)
                && qobject_cast<QMessageBox*>(box)->text() == QStringLiteral("A solver need a name");
            qobject_cast<QMessageBox*>(box)->accept();
            // Deferred to the event loop so that the message box and the refused accept() can
            // finish before the dialog is accepted a second time.
            QTimer::singleShot(0, [m] { fill_solver(m, QStringLiteral("ONE"), QStringLiteral("other")); });
        });
        qobject_cast<ConfigureSolverWindow*>(m)->accept();
    });
    select_rows(view, { 1 });
    dialog->edit_solver();
    EXPECT_TRUE(warned);
    ASSERT_EQ(dialog->solvers().size(), 3u);
    EXPECT_EQ(dialog->solvers()[1]->name(), QStringLiteral("ONE"));
    EXPECT_EQ(dialog->solvers()[1]->cmd_solver(), QStringLiteral("other"));
    // The type was not touched in the dialog and has to survive the edit.
    EXPECT_EQ(dialog->solvers()[1]->type(), QStringLiteral("orva8"));

    // The selected rows lie on both sides of the one kept. Removing row 0 shifts the others up, so
    // a deletion that then used 2 unchanged would miss "two".
    select_rows(view, { 0, 2 });
    dialog->delete_solver();
    EXPECT_EQ(solver_names(dialog->solvers()), QStringList { QStringLiteral("ONE") });
    // Nothing reaches the configuration before OK.
    EXPECT_EQ(solver_names(conf->solvers()), QStringList { QStringLiteral("default-orva") });
    dialog->accept();
    EXPECT_EQ(solver_names(conf->solvers()), QStringList { QStringLiteral("ONE") });
    // Loads the file afresh, which shows that accepting also wrote the solvers to disk and not
    // only to the shared object.
    EXPECT_EQ(solver_names(Config::load(dir.filePath(QStringLiteral("config.sqlite3")))->solvers()),
        QStringList { QStringLiteral("ONE") });
}

TEST_F(DialogTest, ConfigureStricklersUndoCancelAndAccept)
{
    // Put straight into the configuration before the window exists, so that the dialog has known
    // rows to start from.
    conf->stricklers->insert(
        0, std::make_shared<Stricklers>(std::nullopt, QStringLiteral("river"), QStringLiteral("bed"), 30.0, 15.0));
    conf->stricklers->insert(
        1, std::make_shared<Stricklers>(std::nullopt, QStringLiteral("forest"), QString(), 12.0, 8.0));
    const auto names = [this] {
        QStringList result;
        for (const StricklersPtr& s : conf->stricklers->stricklers())
            result << s->name();
        return result;
    };
    const QStringList before = names();
    auto window = make_window();
    // Cancel comes first because accepting changes the configuration, and the cancelled pass is
    // compared with the names taken before the loop.
    for (bool accept : { false, true }) {
        trigger(*window, "action_menu_config");
        auto* dialog = window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() });
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->stricklers_model();
        const int rows = model->rowCount();
        dialog->add_strickler();
        // The new row goes in at the top, which is why the edits below address row 0.
        EXPECT_EQ(model->rowCount(), rows + 1);
        EXPECT_TRUE(model->setData(model->index(0, 0), QStringLiteral("aaa")));
        EXPECT_TRUE(model->setData(model->index(0, 1), QStringLiteral("25.5")));
        EXPECT_EQ(model->index(0, 1).data().toDouble(), 25.5);
        // Takes back only the last edit, the value in column 1, which returns from 25.5 to the new
        // row's initial 35.0. The name set before it stays.
        dialog->undo_stack()->undo();
        EXPECT_EQ(model->index(0, 1).data().toDouble(), 35.0);
        dialog->undo_stack()->redo();
        // The table now has rows + 1 entries, so index rows is the last one and the new row at the
        // top is kept.
        dialog->findChild<QTableView*>(QStringLiteral("tableView_stricklers"))->selectRow(rows);
        dialog->delete_strickler();
        EXPECT_EQ(model->rowCount(), rows);
        if (!accept) {
            dialog->reject();
            EXPECT_EQ(names(), before);
            // "river" is still first with its own value: the edits stayed in the dialog, undo and
            // redo included.
            EXPECT_EQ(conf->stricklers->get(0)->minor(), 30.0);
            continue;
        }
        dialog->accept();
        // One row added and one deleted leave the length as it was, with the new row in first
        // place.
        ASSERT_EQ(conf->stricklers->len(), before.size());
        EXPECT_EQ(conf->stricklers->get(0)->name(), QStringLiteral("aaa"));
        EXPECT_EQ(conf->stricklers->get(0)->minor(), 25.5);
    }
}

TEST_F(DialogTest, ConfigureShowsTheNameOfANewStricklerRowAtOnce)
{
    auto window = make_window();
    trigger(*window, "action_menu_config");
    auto* dialog = window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() });
    ASSERT_NE(dialog, nullptr);
    dialog->add_strickler();
    // Read before anything is accepted: the generated name has to be in the table already, not
    // filled in on saving.
    const QString shown = dialog->stricklers_model()->index(0, 0).data().toString();
    EXPECT_TRUE(shown.startsWith(QLatin1Char('K'))) << shown.toStdString();
    dialog->accept();
    // What was shown is what the configuration keeps, now and at the next start.
    EXPECT_EQ(conf->stricklers->get(0)->name(), shown);
    const auto reloaded = Config::load(path(QStringLiteral("config.sqlite3")));
    // Stops the test here if the list is empty, as get(0) below needs an entry.
    ASSERT_GT(reloaded->stricklers->len(), 0);
    EXPECT_EQ(reloaded->stricklers->get(0)->name(), shown);
}

TEST_F(DialogTest, ConfigureGeneralSettingsAndLanguage)
{
    // Set before the dialog is opened, which picks its language entry from this value.
    conf->lang = QStringLiteral("fr");
    auto window = make_window();
    trigger(*window, "action_menu_config");
    auto* dialog = window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() });
    auto* language = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_language"));
    // Each language in its own name, whatever the language of the window.
    EXPECT_EQ(language->currentText(), QStringLiteral("Français"));
    EXPECT_EQ(language->itemText(1), QStringLiteral("English"));
    language->setCurrentIndex(0);
    dialog->set_time_edit(QStringLiteral("timeEdit_backup_frequence"), QStringLiteral("00:00:30"));
    dialog->set_check_box(QStringLiteral("checkBox_backup"), false);
    dialog->set_line_edit_text(QStringLiteral("lineEdit_editor_cmd"), QStringLiteral("vi @file"));
    dialog->accept();
    EXPECT_EQ(conf->lang, QString());
    EXPECT_EQ(conf->backup_frequence, QStringLiteral("00:00:30"));
    EXPECT_FALSE(conf->backup_enable);
    EXPECT_EQ(conf->editor, QStringLiteral("vi @file"));
    // Carries out the pending update now, since the timer is checked on the next line.
    window->_do_propagate_update();
    // The interval is in milliseconds, so "00:00:30" gives 30 * 1000 = 30000. It follows the
    // setting even though backups were switched off above.
    EXPECT_EQ(window->backup_timer()->interval(), 30 * 1000);
}

TEST_F(DialogTest, CtrlGTogglesTheDebugEntriesAtOnce)
{
    auto window = make_window();
    auto* help = window->findChild<QMenu*>(QStringLiteral("menu_help"));
    window->show();
    trigger(*window, "action_menu_config");
    auto* dialog = window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() });
    // The offscreen platform delivers no shortcut keys: the shortcut itself fires.
    QShortcut* ctrl_g = nullptr;
    // The shortcut is recognised by its key sequence among the dialog's children.
    for (QShortcut* sc : dialog->findChildren<QShortcut*>())
        if (sc->key() == QKeySequence(Qt::CTRL | Qt::Key_G))
            ctrl_g = sc;
    ASSERT_NE(ctrl_g, nullptr);
    emit ctrl_g->activated();
    // The flag changes while the dialog is still open, without waiting for accept() as the
    // settings of the other tests do.
    EXPECT_TRUE(conf->debug);
    EXPECT_TRUE(help->actions().contains(window->debug_action()));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("(dbg) ")));
    // The same shortcut switches back, so the menu entry and the title prefix have to disappear as
    // well.
    emit ctrl_g->activated();
    EXPECT_FALSE(conf->debug);
    EXPECT_FALSE(help->actions().contains(window->debug_action()));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tavelo2"));
    dialog->reject();
}

// A new top-level window is placed by the window manager, anywhere, unless
// it is given its place: over the window it was opened from.
TEST_F(DialogTest, WindowsAndDialogsOpenCentredOverTheMainWindow)
{
    auto window = make_window();
    // A fixed geometry gives the windows opened below a known frame to be centred on.
    window->setGeometry(60, 40, 700, 520);
    window->show();
    trigger(*window, "action_menu_about");
    trigger(*window, "action_menu_config");
    window->open_debug();
    // The order matters further down, where the console is taken as opened[2] and the about window
    // as opened[0].
    const QVector<QWidget*> opened { window->get_sub_window<AboutWindow>({ nullptr, nullptr }),
        window->get_sub_window<ConfigureWindow>({ nullptr, conf.get() }), window->findChild<ReplWindow*>() };
    const QRect room = window->screen()->availableGeometry();
    for (QWidget* w : opened) {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), window.get()) << w->objectName().toStdString();
        ASSERT_TRUE(w->isVisible());
        const QRect frame = w->frameGeometry();
        // A form larger than the screen is made to fit it.
        EXPECT_TRUE(room.contains(frame)) << w->objectName().toStdString();
        // A window larger than the room left around the centre is moved back on screen.
        QRect centred = frame;
        // The place the frame would have if centred exactly. The centre is checked only when that
        // place fits on the screen, because otherwise the window had to be moved.
        centred.moveCenter(window->frameGeometry().center());
        if (room.contains(centred)) {
            const QPoint offset = frame.center() - window->frameGeometry().center();
            // QRect::center() rounds to whole pixels, which can cost one pixel on each axis, so a
            // sum of two is accepted.
            EXPECT_LE(offset.manhattanLength(), 2)
                << w->objectName().toStdString() << " " << offset.x() << "," << offset.y();
        }
    }
    // The debug console's form fills the test screen: made smaller, it is
    // centred over the main window like the dialogs.
    QWidget* repl = opened[2];
    repl->hide();
    repl->resize(300, 200);
    // Qt sets this attribute once a window has an explicit position. Clearing it while the window
    // is hidden makes the next show() place the window again.
    repl->setAttribute(Qt::WA_Moved, false);
    repl->show();
    const QPoint offset = repl->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    // A window brought back keeps the place the user gave it.
    QWidget* about = opened[0];
    about->hide();
    // Moving the hidden window gives it an explicit position, which show() then has to respect
    // instead of centring.
    about->move(room.topLeft() + QPoint(5, 7));
    about->show();
    EXPECT_EQ(about->frameGeometry().topLeft(), room.topLeft() + QPoint(5, 7));
}

TEST_F(DialogTest, AboutListsTheAuthorsReversed)
{
    QFile version(path(QStringLiteral("VERSION")));
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    // The surrounding spaces and the newline must not reach the label, which is expected to read
    // "Version: 1.2.3".
    version.write("  1.2.3 \n");
    // Closing flushes the text to disk, which has to happen before the window reads the file.
    version.close();
    QFile authors(path(QStringLiteral("AUTHORS")));
    ASSERT_TRUE(authors.open(QIODevice::WriteOnly));
    authors.write("A\n  B \nC\n");
    authors.close();
    // Built directly on the fixture's directory, so it reads the two files written above.
    AboutWindow about(dir.path());
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("label_version"))->text(), QStringLiteral("Version: 1.2.3"));
    const QString text = about.findChild<QLabel*>(QStringLiteral("label_copyright"))->text();
    // Only the end of the text is compared. The names come last to first and trimmed, so "  B " is
    // listed as "B".
    EXPECT_TRUE(text.endsWith(QStringLiteral("Contributors: \n  - C\n  - B\n  - A"))) << text.toStdString();
}

TEST_F(DialogTest, DebugConsoleEvaluatesWithTheStudyAndEchoes)
{
    auto window = make_window();
    trigger(*window, "action_menu_new");
    window->get_sub_window<NewStudyWindow>({ nullptr, nullptr })->accept();
    // Declared after the main window, its parent, so it is destroyed first and takes itself off
    // the parent's list of children. The other order would have the parent delete an object on the
    // stack.
    ReplWindow repl(window->get_model(), conf.get(), window.get());
    auto* output = repl.findChild<QTextEdit*>(QStringLiteral("textEdit"));
    // Scripts reach the study, the main window and the configuration by name. In the first case
    // the value of the last line is shown: the name "New study", a space and the one reach give
    // "New study 1".
    const struct {
        const char* code;
        const char* shown;
        bool error;
    } cases[] = {
        { "var n = study.reaches;\nstudy.name + ' ' + n", "New study 1", false },
        { "main.windowTitle", "Tavelo2 - New study", false },
        { "config.solvers.length", "1", false },
        { "no_such_name", "ReferenceError", true },
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that neither the text nor the colour of an earlier one can
        // satisfy the checks.
        output->clear();
        repl.editor()->setText(QString::fromLatin1(c.code));
        repl.eval_command();
        const QString html = output->toHtml();
        EXPECT_TRUE(output->toPlainText().contains(QString::fromLatin1(c.shown))) << c.code;
        // The command is echoed ahead of its result. Five characters are enough to recognise it
        // and stay within the first line of the script that has two.
        EXPECT_TRUE(output->toPlainText().startsWith(QStringLiteral("# ") + QString::fromLatin1(c.code).left(5)))
            << c.code;
        // Checked both ways: red has to appear for the error and must be absent from ordinary
        // results.
        EXPECT_EQ(html.contains(QStringLiteral("#ff0000")), c.error) << c.code;
    }
}

}
