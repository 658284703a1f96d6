// A river engineer's day, end to end: the tutorial's study built through the
// windows as a user builds it, in French, from a new study to the results of
// an unsteady run read again from the saved study.

#include "FrenchTexts.h"

#include "core/model/boundary_condition/BoundaryConditionList.h"
#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/results/Profile.h"
#include "core/results/Reach.h"
#include "core/results/River.h"
#include "core/tools/FileNames.h"
#include "gui/boundary_condition/BoundaryConditionListModel.h"
#include "gui/boundary_condition/BoundaryConditionWindow.h"
#include "gui/boundary_condition/EditBoundaryConditionWindow.h"
#include "gui/boundary_condition/ValueTableModel.h"
#include "gui/checklist/CheckListWindow.h"
#include "gui/framework/Translator.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/friction/FrictionTableModel.h"
#include "gui/friction/FrictionsWindow.h"
#include "gui/friction/StricklersWindow.h"
#include "gui/geometry/GeometryWindow.h"
#include "gui/geometry/MeshingDialog.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/initial_conditions/InitialConditionTableModel.h"
#include "gui/initial_conditions/InitialConditionsWindow.h"
#include "gui/mainwindow/MainWindowFixture.h"
#include "gui/network/GraphWidget.h"
#include "gui/network/NetworkTableModels.h"
#include "gui/network/NetworkWindow.h"
#include "gui/results/PlotKPC.h"
#include "gui/results/ResultsWindow.h"
#include "gui/solver/SelectSolverWindow.h"
#include "gui/solver/SolverLogWindow.h"
#include "gui/solver_parameters/SolverParametersWindow.h"
#include "gui/study/NewStudyWindow.h"
#include "support/FileRows.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The trailing slash matters: file names such as "main_upstream.st" are appended to this string
// directly.
const QString tutorial = QStringLiteral(TAVELO_SOURCE "/data/doc/tutorial/");
// Two minutes for each run. The clock is restarted before the steady run, so a slow first run
// takes nothing from the time of the second.
const int run_limit_ms = 120000;

// Opened without QIODevice::Text, so line ends come back as they are in the file; the CSV checks
// split on "\r\n" and depend on it. A file that can't be opened reads as an empty string and shows
// up in the row counts of the caller.
QString text_of(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Every window the program shows is looked at in French the first time it
// appears, and recorded.
class ShownWindows : public QObject {
public:
    // Only a reference to the texts is kept, so they must outlive this object. Installed on the
    // application, the filter sees the events of every widget without the windows having to
    // register.
    explicit ShownWindows(const FrenchTexts& french)
        : _french(french)
    {
        qApp->installEventFilter(this);
    }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    // Window class and the texts it shows in English.
    std::map<QString, QStringList> english;
    // Holds class names, not window titles, one entry for each window when it is first shown.
    // Entries stay after the window is closed, which lets the test check at its end that each
    // expected class did appear.
    QStringList titles;
    // Called when a window of this class is shown, before anything else.
    std::function<void(QWidget*)> on_show;

    // Returns false on every path, so the windows still receive their events: this only observes.
    // Popups, tooltips and combo box lists are passed over, since only top-level main windows and
    // dialogs are looked at. A window hidden and shown again is not checked twice.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() != QEvent::Show || !widget || !widget->isWindow()
            || !(qobject_cast<QMainWindow*>(widget) || qobject_cast<QDialog*>(widget)))
            return false;
        // Qt's file dialog speaks through Qt's own catalogue.
        if (_seen.contains(widget) || qobject_cast<QFileDialog*>(widget))
            return false;
        // Marked before the texts are read and on_show is called, so a further show event for the
        // same window does nothing.
        _seen << widget;
        // A later window may take the address of a closed one.
        connect(widget, &QObject::destroyed, this, [this, widget] { _seen.remove(widget); });
        // The class name comes from Qt's meta-object, which gives the nearest base class that has
        // Q_OBJECT. The list of names at the end of the test has to match these.
        const QString name = QString::fromLatin1(widget->metaObject()->className());
        titles << name;
        const QStringList left = _french.untranslated(widget);
        if (!left.isEmpty())
            english[name] << left;
        // Runs for each newly recorded window whatever its class, once its texts have been
        // checked. A callback that is after one class has to test for it, as the one set for the
        // run does with SolverLogWindow.
        if (on_show)
            on_show(widget);
        return false;
    }

private:
    // Refers to the fixture's french member, which is declared before windows and so is destroyed
    // after it.
    const FrenchTexts& _french;
    QSet<QObject*> _seen;
};

// The fixture owns the French texts, the translators, the window watcher and the main window. Its
// helpers act through actions, buttons, models and views, then look up the window that opened. An
// ASSERT inside a helper returns from that helper alone, and the test goes on with the next line,
// so the test body makes its own checks where it can't continue.
struct RiverEngineersDay : MainWindowTest {
    FrenchTexts french { QStringLiteral(TAVELO_SOURCE "/data/lang/fr.ts") };
    QList<QTranslator*> translators;
    std::unique_ptr<ShownWindows> windows;
    // Destroyed and made anew halfway through the test. The windows found by window() are its
    // children and die with it.
    std::unique_ptr<ApplicationWindow> main;
    QString study_file = path(QStringLiteral("Confluence.tavelo"));

    // Translators are installed before any window is made, so the windows are built in French. A
    // failed ASSERT here keeps the test body from running, while TearDown still runs and copes
    // with a main window that was never made.
    void SetUp() override
    {
        translators = install_translator(
            *QCoreApplication::instance(), QStringLiteral("fr"), QStringLiteral(TAVELO_DIST "/tavelo"));
        ASSERT_EQ(translators.size(), 2);
        // A floor on the size of the catalogue: if it was not read, the check on the shown texts
        // would have nothing to compare with.
        ASSERT_GT(french.patterns(), 500);
        windows = std::make_unique<ShownWindows>(french);
        // The bundled solver of this build tree.
        for (const ConfigSolverPtr& solver : conf->solvers())
            if (solver->name() == QLatin1String("default-orva"))
                solver->set_solver(QString(), QStringLiteral("\"" TAVELO_DIST "/orva8/orva\" @args @input"));
        // Neither run picks a solver in the selection dialog before clicking its run button, so
        // the choice is settled here, in the configuration.
        conf->last_solver_name = QStringLiteral("default-orva");
    }
    // The order counts. The watcher goes first, so it sees nothing of the closing windows; the
    // main window goes next; the translators go last, because removing one sends a language change
    // that would otherwise reach windows still alive.
    void TearDown() override
    {
        windows.reset();
        main.reset();
        for (QTranslator* translator : translators) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // Needs a main window with a study open: get_model() is dereferenced unchecked. After the main
    // window is remade this gives the study opened in the new one, so a reference must not be kept
    // across that point.
    Study& study() const { return *main->get_model(); }
    River& river() const { return *study().river(); }

    // Qt appends a new child to its parent's list, so among windows of one class under the same
    // parent the last found is the newest. Closed windows that still exist are found too. The
    // result is therefore not proof that a window has just opened; callers compare its reach or
    // its address where that matters.
    template <class W> W* window() const
    {
        const auto found = main->findChildren<W*>();
        return found.isEmpty() ? nullptr : found.back();
    }
    static void click(QWidget* w, const char* button)
    {
        auto* b = w->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // The button is found by its standard role, not its text, so this works in any language.
    static void ok(QWidget* dialog) { dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

    // Opens the cell's combo box as a double click does and picks the entry.
    static void choose(QAbstractItemView* view, const QModelIndex& cell, const QString& entry)
    {
        // An editor closed by an earlier call is deleted through deleteLater and stays a child of
        // the view until that event is handled. Without this flush, findChild below could return
        // the old combo box.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        view->setCurrentIndex(cell);
        view->edit(cell);
        auto* box = view->findChild<QComboBox*>();
        ASSERT_NE(box, nullptr) << entry.toStdString();
        // findText matches the whole text and its case, so the entry must be written exactly as
        // the list shows it.
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        // The delegate may already have removed the box when its index changed, so the box is
        // looked up again before it is asked to close. Closing writes nothing to the model: the
        // helper relies on the delegate committing the entry as the index changes.
        if (view->findChild<QComboBox*>() == box)
            emit view->itemDelegateForColumn(cell.column())->closeEditor(box);
        QCoreApplication::processEvents();
    }
    // Goes straight to setData, without an editor widget. A model that refuses the text returns
    // false and fails the check.
    static void type(QAbstractItemModel* model, int row, int column, const QString& text)
    {
        ASSERT_TRUE(model->setData(model->index(row, column), text)) << text.toStdString();
    }
    // The edit actions work on the selected row, so the old selection is cleared first and exactly
    // one whole row is left selected.
    static void select_row(QAbstractItemView* view, int row)
    {
        view->clearSelection();
        view->selectionModel()->select(
            view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Goes through the real clipboard and Ctrl+V, as a user does. The clipboard takes ownership of
    // the mime data, so it is not deleted here. The wait is needed because Qt fires window
    // shortcuts only in the active window, and activation takes effect later than the call.
    void paste(QWidget* editor, const QString& text)
    {
        auto* data = new QMimeData;
        data->setText(text);
        QApplication::clipboard()->setMimeData(data);
        QApplication::setActiveWindow(editor);
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }

    // A left click on the network canvas at a scene position.
    static void click_canvas(GraphWidget& canvas, const QPointF& at)
    {
        // A graphics view receives mouse events on its viewport, so the scene position is turned
        // into viewport pixels and the events are sent there, not to the view itself.
        const QPoint pixel = canvas.mapFromScene(at);
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            // The last button argument is the state after the event: the left button is held after
            // a press, and nothing is held after a release.
            QMouseEvent event(type, pixel, canvas.viewport()->mapToGlobal(pixel), Qt::LeftButton,
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(canvas.viewport(), &event);
        }
    }

    // The editor of a reach, opened from the main window once the reach is
    // clicked on the network's canvas.
    template <class W> W* open_on_reach(GraphWidget& canvas, const QPointF& reach, const char* action)
    {
        // The click makes the reach current, and the action then opens the editor for the current
        // reach. The canvas must not be in Add mode, where clicks draw. If no editor opened,
        // window() could hand back one left from an earlier reach, so callers also check which
        // reach they got.
        click_canvas(canvas, reach);
        trigger(*main, action);
        return window<W>();
    }

    // Gives null when no reach has the name. Callers go on to ->reach() directly, so the reaches
    // must have been named first.
    RiverReachPtr reach_named(const QString& name) const
    {
        for (const RiverReachPtr& reach : river().edges())
            if (reach->name() == name)
                return reach;
        return nullptr;
    }

    // Reads the file on disk, not the model in memory, so it sees only what has been saved. The
    // columns of a row come back joined by "|", as in "Upstream|Confluence".
    QStringList rows(const QString& query) const { return file_rows(study_file, { query }); }
};

// These names are copied into reach_names below, so they have to stay declared ahead of it.
const QString main_upstream = QStringLiteral("Main stem upstream");
const QString tributary = QStringLiteral("Tributary");
const QString main_downstream = QStringLiteral("Main stem downstream");
// This list, st_files, base_flow and the test's reach_middles share one index, which is also the
// order in which the river holds its reaches: 0 upstream, 1 tributary, 2 downstream. Reordering
// one means reordering all.
const QString reach_names[] = { main_upstream, tributary, main_downstream };
const char* const st_files[] = { "main_upstream.st", "tributary.st", "main_downstream.st" };
// Discharges of the first hour, for the initial state of each reach.
const double base_flow[] = { 25.0, 8.0, 33.0 };
// 180 + 85 = 265, the sum of the two flood peaks. The outlet's peak is allowed 10% either way, so
// 238.5 to 291.5 passes.
const double inflow_peaks = 180.0 + 85.0;
const QString weir_name = QStringLiteral("Mill weir");

// One long test, because each stage works on what the previous one left: the network gives the
// reaches their geometry is loaded into, the geometry gives the sections the weir sits on, and the
// saved study feeds two runs. An ASSERT marks a step the rest can't do without; an EXPECT records
// a failure and goes on.
TEST_F(RiverEngineersDay, FromANewStudyToItsResultsReadAgain)
{
    // The log is opened before the first window is made, so it covers the whole session. It is
    // searched for errors at the end.
    const QString log_path = path(QStringLiteral("log.txt"));
    logger::open_file(log_path);
    for (const QString& name : reach_names)
        french.add_data(name);
    // Names that are data, not interface texts. They are registered so the check for French does
    // not report them; another English name typed further down would need adding here.
    for (const char* name : { "Upstream", "Tributary source", "Confluence", "Outlet", "Confluence study",
             "default-orva", "Orva v8", "Channel and meadows", "Mill weir", "Upstream flood", "Tributary flood",
             "Outlet rating" })
        french.add_data(QString::fromLatin1(name));

    // A new study, named.
    main = make_window();
    main->resize(1200, 800);
    main->show();
    trigger(*main, "action_menu_new");
    auto* new_study = window<NewStudyWindow>();
    ASSERT_NE(new_study, nullptr);
    new_study->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->setText(QStringLiteral("Confluence study"));
    ok(new_study);
    ASSERT_NE(main->get_model(), nullptr);
    EXPECT_EQ(study().name(), QStringLiteral("Confluence study"));
    // Set before the action, so the answer is ready when Save as asks for a file.
    save_answer = study_file;
    trigger(*main, "action_menu_save_as");
    ASSERT_TRUE(QFileInfo::exists(study_file));

    // The network: the default reach becomes the main stem upstream; a
    // tributary and the main stem downstream meet it at the confluence.
    trigger(*main, "action_menu_edit_network");
    auto* network = window<NetworkWindow>();
    ASSERT_NE(network, nullptr);
    network->resize(1100, 700);
    GraphWidget& canvas = *network->graph_widget();
    ASSERT_EQ(river().nodes_counts(), 2);
    // The default study has two nodes and one reach. Node 0 is kept as the upstream end and node 1
    // becomes the confluence.
    const QPointF upstream_at(river().nodes()[0]->x(), river().nodes()[0]->y());
    const QPointF confluence_at(river().nodes()[1]->x(), river().nodes()[1]->y());
    // Placed well apart from the existing nodes, so that each click hits one thing. The reach
    // middles used later are then distinct too: the tributary's is the confluence plus (-100, 80),
    // the downstream reach's is the confluence plus (130, 30).
    const QPointF source_at = confluence_at + QPointF(-200, 160);
    const QPointF outlet_at = confluence_at + QPointF(260, 60);
    // Add on, two nodes, two reaches, Add off.
    trigger(*network, "action_toolBar_add");
    // The first two clicks fall on empty canvas and add nodes 2 and 3. The next four are taken in
    // pairs, each joining two nodes by a reach. The order inside a pair sets the direction, from
    // source to confluence and from confluence to outlet, which the saved file is checked for
    // below.
    for (const QPointF& at : { source_at, outlet_at, source_at, confluence_at, confluence_at, outlet_at })
        click_canvas(canvas, at);
    trigger(*network, "action_toolBar_add");
    ASSERT_EQ(river().nodes_counts(), 4);
    ASSERT_EQ(river().edges_counts(), 3);
    // In order of creation: the two default nodes, then the source and the outlet as they were
    // clicked.
    const char* const node_names[] = { "Upstream", "Confluence", "Tributary source", "Outlet" };
    for (int r = 0; r < 4; ++r)
        type(network->nodes_model(), r, 0, QString::fromLatin1(node_names[r]));
    for (int r = 0; r < 3; ++r)
        type(network->reachs_model(), r, 0, reach_names[r]);
    // A slip of the keyboard in the network, taken back from the main
    // window's Edit menu.
    {
        const QModelIndex outlet = network->nodes_model()->index(3, 0);
        network->activateWindow();
        // The edit is made with the network window active and undone with the main window active,
        // so the undo action has to reach a change made in another window. Activation is not
        // immediate, hence both waits.
        ASSERT_TRUE(wait_until([network] { return QApplication::activeWindow() == network; }));
        type(network->nodes_model(), 3, 0, QStringLiteral("Otulet"));
        main->activateWindow();
        ASSERT_TRUE(wait_until([this] { return QApplication::activeWindow() == main.get(); }));
        auto* undo = main->findChild<QAction*>(QStringLiteral("action_menu_undo"));
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        EXPECT_EQ(network->nodes_model()->data(outlet).toString(), QStringLiteral("Outlet"));
        EXPECT_TRUE(main->findChild<QAction*>(QStringLiteral("action_menu_redo"))->isEnabled());
    }

    // The geometry of each reach, from its surveyed cross-sections, meshed
    // every 100 m between its banks.
    const QPointF reach_middles[]
        = { (upstream_at + confluence_at) / 2, (source_at + confluence_at) / 2, (confluence_at + outlet_at) / 2 };
    // Number of sections of each reach after meshing. The saved study, the CSV files and the GIS
    // layer are all compared with it.
    std::map<QString, int> sections;
    // A QPointer turns null if its window is deleted, so a geometry window lost while the next
    // ones opened is caught below.
    QVector<QPointer<GeometryWindow>> geometries;
    for (int r = 0; r < 3; ++r) {
        auto* geometry = open_on_reach<GeometryWindow>(canvas, reach_middles[r], "action_menu_edit_geometry");
        ASSERT_EQ(river().current_reach(), reach_named(reach_names[r]));
        ASSERT_NE(geometry, nullptr);
        geometry->set_mesher_executable(QStringLiteral(TAVELO_DIST "/orva8/zuvazadaDO"));
        geometry->import_file(tutorial + QString::fromLatin1(st_files[r]));
        const ReachPtr reach = river().current_reach()->reach();
        // Each survey file holds 12 sections. This is checked before meshing, which changes the
        // number.
        ASSERT_EQ(reach->number_profiles(), 12) << st_files[r];
        const double first_kp = reach->profiles().front()->kp();
        const double last_kp = reach->profiles().back()->kp();
        // The handler is set up before the action is triggered, because a modal dialog holds up
        // the trigger call until it is closed.
        when_modal([](QWidget* modal) {
            auto* dialog = qobject_cast<MeshingDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QDoubleSpinBox*>(QStringLiteral("doubleSpinBox_space_step"))->setValue(100.0);
            dialog->findChild<QComboBox*>(QStringLiteral("comboBox_begin_gl"))->setCurrentText(QStringLiteral("rg"));
            dialog->findChild<QComboBox*>(QStringLiteral("comboBox_end_gl"))->setCurrentText(QStringLiteral("rd"));
            ok(dialog);
        });
        trigger(*geometry, "action_meshing");
        sections[reach_names[r]] = reach->number_profiles();
        // Looser than the 100 m step asked for: a reach 3000 m long must end up with more than 20
        // sections, where that step gives about 31. With only its 12 surveyed sections it would
        // fail.
        EXPECT_GT(reach->number_profiles(), int((last_kp - first_kp) / 150.0)) << st_files[r];
        // Meshing may shift the length of the reach by 5% at most, or 150 m for 3000 m.
        EXPECT_NEAR(reach->profiles().back()->kp() - reach->profiles().front()->kp(), last_kp - first_kp,
            0.05 * (last_kp - first_kp));
        geometries << geometry;
    }
    // Each reach's geometry opened beside the others, none on top of another.
    for (int r = 1; r < 3; ++r) {
        ASSERT_FALSE(geometries[r].isNull());
        EXPECT_EQ(geometries[r]->pos(), geometries[r - 1]->pos() + QPoint(32, 32)) << "geometry windows cascade";
    }
    for (const QPointer<GeometryWindow>& geometry : geometries)
        geometry->close();

    // The weir, a third down the main stem downstream, 1 m above its bed.
    trigger(*main, "action_menu_edit_hydraulic_structures");
    auto* structures = window<HydraulicStructuresWindow>();
    ASSERT_NE(structures, nullptr);
    trigger(*structures, "action_add");
    HydraulicStructuresTableModel* list = structures->table_model();
    auto* list_view = structures->findChild<QTableView*>(QStringLiteral("tableView"));
    type(list, 0, list->column_of(QStringLiteral("name")), weir_name);
    // The reach is chosen before the position, since the list of positions is that of the
    // structure's reach.
    choose(list_view, list->index(0, list->column_of(QStringLiteral("reach"))), main_downstream);
    const ReachPtr downstream = reach_named(main_downstream)->reach();
    // Kept for later: the results are searched for the profile that has this same section as its
    // geometry.
    const ProfileXYZPtr weir_section = downstream->profiles()[downstream->profiles().size() / 3];
    const double crest = weir_section->z_min() + 1.0;
    // The list of positions has one entry ahead of the sections, hence the 1. With 31 sections the
    // weir is on section 10, which is entry 11.
    choose(list_view, list->index(0, list->column_of(QStringLiteral("kp"))),
        list->kp_choices(0).at(1 + int(downstream->profiles().size() / 3)));
    select_row(list_view, 0);
    trigger(*structures, "action_edit");
    auto* basic = window<BasicHydraulicStructuresWindow>();
    ASSERT_NE(basic, nullptr);
    trigger(*basic, "action_add");
    BasicHydraulicStructuresTableModel* parts = basic->table_model();
    auto* parts_view = basic->findChild<QTableView*>(QStringLiteral("tableView"));
    choose(parts_view, parts->index(0, parts->column_of(QStringLiteral("type"))), parts->type_choices().at(1));
    select_row(parts_view, 0);
    BasicHSParametersTableModel* parameters = basic->parameters_model();
    // Only the first two of the three parameters are typed; the third keeps its default. The crest
    // is typed with two decimals, so the structure may differ from crest by up to 0.005 m.
    ASSERT_EQ(parameters->rowCount(), 3);
    const int value = parameters->column_of(QStringLiteral("value"));
    type(parameters, 0, value, QStringLiteral("30.0"));
    type(parameters, 1, value, QString::number(crest, 'f', 2));
    basic->close();
    structures->close();

    // Boundary conditions: the two floods upstream, the rating curve at the
    // outlet, each pasted from its file.
    trigger(*main, "action_menu_boundary_conditions");
    auto* conditions = window<BoundaryConditionWindow>();
    ASSERT_NE(conditions, nullptr);
    const QString liquid = QStringLiteral("liquid");
    BoundaryConditionListModel* bc = conditions->table_model(liquid);
    QTableView* bc_view = bc->table_view();
    const struct {
        const char* name;
        int type; // in the list of the type column
        const char* node;
        const char* file;
        // Rows expected after the paste. The floods have 25, one an hour from 0 to 24 with both
        // ends counted. The heading line of the file is not a row.
        int rows;
    } inputs[] = {
        { "Upstream flood", 3, "Upstream", "hydrograph_main.txt", 25 },
        { "Tributary flood", 3, "Tributary source", "hydrograph_tributary.txt", 25 },
        { "Outlet rating", 4, "Outlet", "rating_curve.txt", 13 },
    };
    for (int r = 0; r < 3; ++r) {
        bc_view->clearSelection();
        trigger(*conditions, "action_add");
    }
    ASSERT_EQ(bc->rowCount(), 3);
    // Name, type and node are set on all the rows before any editor is opened, so each editor
    // opens on a condition that already has its type.
    for (int r = 0; r < 3; ++r) {
        type(bc, r, bc->column_of(QStringLiteral("name")), QString::fromLatin1(inputs[r].name));
        choose(bc_view, bc->index(r, bc->column_of(QStringLiteral("type"))), bc->type_choices().at(inputs[r].type));
        choose(bc_view, bc->index(r, bc->column_of(QStringLiteral("node"))), QString::fromLatin1(inputs[r].node));
    }
    for (int r = 0; r < 3; ++r) {
        select_row(bc_view, r);
        trigger(*conditions, "action_edit");
        auto* editor = window<EditBoundaryConditionWindow>();
        ASSERT_NE(editor, nullptr);
        paste(editor, text_of(tutorial + QString::fromLatin1(inputs[r].file)));
        EXPECT_EQ(editor->table_model()->rowCount(), inputs[r].rows) << inputs[r].file;
        editor->close();
    }
    conditions->close();

    // One friction zone over each reach, of one pair of coefficients.
    for (int r = 0; r < 3; ++r) {
        auto* frictions = open_on_reach<FrictionsWindow>(canvas, reach_middles[r], "action_menu_edit_friction");
        ASSERT_NE(frictions, nullptr);
        ASSERT_EQ(frictions->reach(), reach_named(reach_names[r]));
        // The pair belongs to the study, not to the reach, so it is defined once, from the first
        // reach's window, and picked by the other two.
        if (r == 0) {
            trigger(*frictions, "action_edit_stricklers");
            auto* pairs = frictions->findChild<StricklersWindow*>();
            ASSERT_NE(pairs, nullptr);
            trigger(*pairs, "action_add");
            type(pairs->study_model(), 0, 0, QStringLiteral("Channel and meadows"));
            type(pairs->study_model(), 0, 1, QStringLiteral("30"));
            type(pairs->study_model(), 0, 2, QStringLiteral("15"));
            pairs->close();
        }
        trigger(*frictions, "action_add");
        auto* zones = frictions->findChild<QTableView*>(QStringLiteral("tableView"));
        FrictionTableModel* zone = frictions->table_model();
        // Both columns take the same pair. The entry shows the values with one decimal, so the 30
        // and 15 typed above have to be looked for as "(30.0, 15.0)".
        for (int column : { 2, 3 })
            choose(zones, zone->index(0, column), QStringLiteral("Channel and meadows (30.0, 15.0)"));
        frictions->close();
    }

    // The run's settings: unsteady, over the day the floods last, from the
    // steady flow of their first values, which the solver computes itself
    // through the sections and the weir.
    trigger(*main, "action_menu_numerical_parameter");
    auto* settings = window<SolverParametersWindow>();
    ASSERT_NE(settings, nullptr);
    SolverParametersTableModel* orva = settings->model(QStringLiteral("orva8"));
    ASSERT_NE(orva, nullptr);
    // Finds a parameter by its name, so the test doesn't depend on the order of the rows. An
    // unknown name gives an invalid index, whose empty text fails the comparisons below.
    const auto value_of = [orva](const char* name) {
        const auto list = orva->data_list();
        for (int row = 0; row < list->len(); ++row)
            if (list->get(row)->name() == QLatin1String(name))
                return orva->index(row, 1);
        return QModelIndex();
    };
    // The first choice is the default, used for this run; the second is picked for the steady run
    // later. The list is a copy and stays valid after the window is gone.
    const QStringList computations = orva->choices(value_of("orva_computation").row());
    ASSERT_EQ(computations.size(), 2);
    EXPECT_EQ(value_of("orva_computation").data().toString(), computations[0]);
    // One day, so the last result is expected at 24 * 3600 = 86400 s. The step of 300 s is what
    // the results window must show as its second time.
    EXPECT_EQ(value_of("all_final_time").data().toString(), QStringLiteral("001:00:00:00"));
    EXPECT_EQ(value_of("all_timestep").data().toString(), QStringLiteral("300.0"));
    // The cell is given the word the table shows for "y", and the check that follows makes sure
    // the plain "y" is what gets stored, whatever the language.
    type(orva, value_of("orva_init_internal").row(), 1, SolverParametersTableModel::shown_value(QStringLiteral("y")));
    EXPECT_EQ(river().get_params(QStringLiteral("orva8"))->get_by_key(QStringLiteral("orva_init_internal")),
        QStringLiteral("y"));
    settings->close();
    // The network window could not be closed sooner: its canvas is what selects the reach for the
    // geometry and friction editors. The canvas reference must not be used from here on.
    network->close();

    trigger(*main, "action_menu_save");
    EXPECT_EQ(rows(QStringLiteral("SELECT name FROM river_reach ORDER BY id")),
        (QStringList { main_upstream, tributary, main_downstream }));
    // node1 and node2 are the two ends in order, so this also checks the direction in which each
    // reach was drawn.
    EXPECT_EQ(rows(QStringLiteral("SELECT n1.name, n2.name FROM river_reach r JOIN river_node n1 ON n1.id = r.node1 "
                                  "JOIN river_node n2 ON n2.id = r.node2 ORDER BY r.id")),
        (QStringList { "Upstream|Confluence", "Tributary source|Confluence", "Confluence|Outlet" }));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM geometry_profileXYZ")),
        QStringList { QString::number(sections[main_upstream] + sections[tributary] + sections[main_downstream]) });
    // The join drops a condition without data, so one whose paste was not saved would be missing
    // here instead of showing a count of 0.
    EXPECT_EQ(rows(QStringLiteral("SELECT b.name, b.type, count(d.id) FROM boundary_condition b JOIN "
                                  "boundary_condition_data d ON d.bc = b.id GROUP BY b.id ORDER BY b.name")),
        (QStringList { "Outlet rating|ZD|13", "Tributary flood|TD|25", "Upstream flood|TD|25" }));
    // Three zones over three different reaches: the second count would be lower if two zones had
    // landed on the same reach.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*), count(DISTINCT reach) FROM friction")), QStringList { "3|3" });
    EXPECT_EQ(rows(QStringLiteral("SELECT h.name, b.type FROM hydraulic_structures h JOIN hydraulic_structures_basic b "
                                  "ON b.hs = h.id")),
        QStringList { weir_name + QStringLiteral("|S1") });

    // The run: the solver chosen, the checks, then the bundled solver.
    QVector<CheckListWindow::Row> checks;
    // The list of checks is read at the moment the log window appears, when the checks are done
    // and their window can still be found.
    windows->on_show = [&checks](QWidget* shown) {
        if (qobject_cast<SolverLogWindow*>(shown))
            if (auto* list = shown->parentWidget()->findChild<CheckListWindow*>())
                checks = list->rows();
    };
    // Set up before the run is triggered, since the selection dialog is modal.
    when_modal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<SelectSolverWindow*>(modal), nullptr);
        click(modal, "pushButton_run");
    });
    trigger(*main, "action_menu_run_solver");
    ASSERT_TRUE(wait_until([&] { return window<SolverLogWindow>() != nullptr; }));
    // The callback holds a reference to checks, and the steady run shows another log window, which
    // would overwrite the rows taken here.
    windows->on_show = nullptr;
    ASSERT_FALSE(checks.isEmpty());
    for (const CheckListWindow::Row& check : checks)
        EXPECT_EQ(check.status, checker::STATUS::OK) << check.name.toStdString() << ": " << check.message.toStdString();
    SolverLogWindow* run = window<SolverLogWindow>();
    QElapsedTimer clock;
    clock.start();
    // A QProcess is also NotRunning before it starts, so the results action must be enabled as
    // well before the run counts as ended. qWait keeps the event loop going, without which the end
    // of the process would not be noticed.
    while (!(run->process() && run->process()->state() == QProcess::NotRunning
               && run->findChild<QAction*>(QStringLiteral("action_results"))->isEnabled())
        && clock.elapsed() < run_limit_ms)
        QTest::qWait(20);
    ASSERT_LT(clock.elapsed(), run_limit_ms) << "the run did not end";
    ASSERT_EQ(run->process()->exitCode(), 0);
    const QString workdir = run->workdir();
    // The output file takes the study's name with its space turned into an underscore.
    EXPECT_TRUE(QFileInfo(QDir(workdir).filePath(QStringLiteral("Confluence_study.BIN"))).size() > 0)
        << QDir(workdir).entryList().join(QLatin1Char(' ')).toStdString();

    // The results: the flood passes the confluence whole, above the weir.
    trigger(*run, "action_results");
    auto* results = window<ResultsWindow>();
    ASSERT_NE(results, nullptr);
    const ResultsPtr read = results->results();
    // Matches by geometry: the results point at the same reach objects as the study, so addresses
    // can be compared. The last line only gives the reference something to refer to when no reach
    // matches.
    const auto series = [&](const QString& name) -> const results::Reach& {
        for (const auto& reach : read->river().reachs())
            if (reach->geometry() == reach_named(name)->reach())
                return *reach;
        return *read->river().reach(0);
    };
    const int times = int(results->timestamps().size());
    EXPECT_GE(times, 25);
    EXPECT_DOUBLE_EQ(results->timestamps().back(), 24 * 3600.0);
    // A time without a discharge counts as 0 and can't raise the maximum.
    const auto peak = [&](const results::Profile& profile) {
        double top = 0;
        for (int t = 0; t < times; ++t)
            top = std::max(top, profile.q(t).value_or(0.0));
        return top;
    };
    const results::Reach& below = series(main_downstream);
    EXPECT_NEAR(peak(*below.profile(below.len() - 1)), inflow_peaks, 0.1 * inflow_peaks);
    // Started in balance: the outlet passes the first hour's flow while the
    // flood is on its way, where an estimated start would first fill the
    // reaches and let it fall by two thirds.
    const double first_flow = base_flow[0] + base_flow[1];
    // 25 + 8 = 33, held within 2%, or 0.66, at each output time up to and including one hour.
    for (int t = 0; t < times && results->timestamps()[size_t(t)] <= 3600; ++t)
        EXPECT_NEAR(below.profile(below.len() - 1)->q(t).value_or(0.0), first_flow, 0.02 * first_flow) << t;
    // The first section takes the flood as the boundary condition gives it, so the margin is 1,
    // far tighter than at the outlet.
    EXPECT_NEAR(peak(*series(main_upstream).profile(0)), 180.0, 1.0);
    for (const auto& profile : below.profiles()) {
        if (profile->geometry() != weir_section)
            continue;
        // One time in six is enough to follow the level over the day. The comparison is with the
        // unrounded crest.
        for (int t = 0; t < times; t += 6)
            EXPECT_GT(profile->z(t).value_or(0.0), crest) << t;
    }

    // A few steps of the animation, from the first time.
    EXPECT_EQ(results->current_timestamp(), results->timestamps().back()) << "the window opens on the last time";
    // Starts at the last time. From the first, two steps forward lead to index 2 and one back to
    // index 1, the second output time, which must read 300 s as the time step was set.
    click(results, "firstButton");
    EXPECT_EQ(results->current_timestamp(), results->timestamps().front());
    click(results, "nextButton");
    click(results, "nextButton");
    EXPECT_EQ(results->current_timestamp(), results->timestamps()[2]);
    click(results, "backButton");
    EXPECT_EQ(results->current_timestamp(), results->timestamps()[1]);
    EXPECT_TRUE(results->status_text().contains(QStringLiteral("(300 s)"))) << results->status_text().toStdString();
    click(results, "lastButton");
    EXPECT_EQ(results->current_timestamp(), results->timestamps().back());

    // CSV, figure and GIS files, each read back.
    const QString exports = path(QStringLiteral("exports"));
    QDir().mkpath(exports);
    results->export_to(exports);
    const QStringList reach_csv = QDir(exports).entryList({ QStringLiteral("reach_*.csv") }, QDir::Files);
    EXPECT_EQ(reach_csv.size(), 3) << reach_csv.join(QLatin1Char(' ')).toStdString();
    // Each reach's sections in the reach's folder, named by the files that
    // list them relative to the export folder.
    for (const QString& name : reach_names) {
        // Folder and file names go through the same function as in the program, because a reach's
        // name may hold characters a file name can't.
        const QString folder = safe_file_name(name);
        const QStringList rows = text_of(QDir(exports).filePath(QStringLiteral("reach_") + folder + QStringLiteral(".csv")))
                                     .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading line and one line for each section.
        EXPECT_EQ(rows.size(), sections[name] + 1) << name.toStdString();
        EXPECT_EQ(QDir(QDir(exports).filePath(folder)).entryList(QDir::Files).size(), sections[name]);
        // The last column names the section's own file, relative to the export folder, so it can
        // be opened straight from there.
        const QString outlet = rows.last().section(QLatin1Char(','), -1);
        EXPECT_TRUE(outlet.startsWith(folder + QLatin1Char('/'))) << outlet.toStdString();
        const QStringList lines
            = text_of(QDir(exports).filePath(outlet)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading line and one line for each output time.
        EXPECT_EQ(lines.size(), times + 1) << outlet.toStdString();
    }
    // A figure for a report: A4 wide at 300 dpi unless asked otherwise.
    const QString figure = QDir(exports).filePath(QStringLiteral("long profile.png"));
    MainWindowTest::when_modal([&](QWidget* modal) {
        auto* files = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(files, nullptr);
        MainWindowTest::accept_file(files, figure);
        // Then the size, once the file dialog has gone.
        auto* poll = new QTimer;
        poll->setInterval(10);
        // The file dialog and the size dialog open one after the other inside a single save_figure
        // call, and the handler above serves only the first. This timer passes over the file
        // dialog while it is still closing, accepts the next modal dialog with its defaults, then
        // removes itself.
        QObject::connect(poll, &QTimer::timeout, [poll] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && !qobject_cast<QFileDialog*>(dialog)) {
                poll->stop();
                poll->deleteLater();
                dialog->accept();
            }
        });
        poll->start();
    });
    // Returns only when both dialogs are closed, so the picture can be read on the next line.
    results->plot_kpc()->toolbar()->save_figure();
    const QImage picture(figure);
    // A4 is 210 mm wide: 210 / 25.4 * 300 = 2480.3, cut to 2480 pixels.
    EXPECT_EQ(picture.width(), 2480);
    // The image holds its resolution in whole dots per metre, so 300 dpi becomes 11811 and
    // converts back to slightly less than 300; hence the margin.
    EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 300, 0.5);
    const QString gis = QDir(exports).filePath(QStringLiteral("river.gpkg"));
    bool mapped = false;
    // Connected before the export starts, so the signal can't be missed. A failed export reports
    // false, leaves mapped unset and lets the wait run out.
    QObject::connect(results, &ResultsWindow::gis_exported, [&mapped](bool ok) { mapped = ok; });
    ASSERT_NE(results->findChild<QAction*>(QStringLiteral("action_export_gis")), nullptr);
    results->export_gis_file(gis);
    EXPECT_TRUE(wait_until([&] { return mapped; })) << "no GIS layers written";
    EXPECT_EQ(file_rows(gis, { QStringLiteral("SELECT table_name FROM gpkg_contents ORDER BY table_name") }),
        (QStringList { "cross_sections", "flood_extent", "guide_lines", "thalweg", "wet_width" }));
    EXPECT_EQ(file_rows(gis, { QStringLiteral("SELECT count(*) FROM cross_sections") }),
        QStringList { QString::number(sections[main_upstream] + sections[tributary] + sections[main_downstream]) });

    trigger(*main, "action_menu_save");
    trigger(*main, "action_menu_quit");
    ASSERT_TRUE(wait_until([&] { return !main->isVisible(); }));
    // Deletes every window found so far. Pointers to them must not be used below; times,
    // computations and sections are plain copies and still hold.
    main.reset();

    // The study again, with its last results.
    main = make_window();
    main->show();
    ASSERT_TRUE(main->open_study(study_file));
    EXPECT_EQ(study().name(), QStringLiteral("Confluence study"));
    EXPECT_EQ(river().edges_counts(), 3);
    trigger(*main, "action_menu_results_last");
    auto* again = window<ResultsWindow>();
    ASSERT_NE(again, nullptr);
    // The same number of output times as before shows that the run was found again from the saved
    // study alone.
    EXPECT_EQ(int(again->timestamps().size()), times);

    // The same floods as steady profiles, one an hour: the computation
    // chosen in its list, the solver's option on the command line, and at
    // each output time the flow of the boundary conditions at that time.
    trigger(*main, "action_menu_numerical_parameter");
    auto* steady = window<SolverParametersWindow>();
    ASSERT_NE(steady, nullptr);
    SolverParametersTableModel* again_orva = steady->model(QStringLiteral("orva8"));
    const auto again_value = [again_orva](const char* name) {
        const auto list = again_orva->data_list();
        for (int row = 0; row < list->len(); ++row)
            if (list->get(row)->name() == QLatin1String(name))
                return again_orva->index(row, 1);
        return QModelIndex();
    };
    // This time the entry is picked in the table's own list, so the combo box is tried as well as
    // the model. The stored value must be the plain word "steady", not the text shown.
    choose(steady->findChild<QTableView*>(QStringLiteral("tableView_orva8")), again_value("orva_computation"),
        computations[1]);
    EXPECT_EQ(river().get_params(QStringLiteral("orva8"))->get_by_key(QStringLiteral("orva_computation")),
        QStringLiteral("steady"));
    // One hour in seconds. Over the day this gives 25 output times, 0 to 24 h.
    type(again_orva, again_value("all_timestep").row(), 1, QStringLiteral("3600"));
    steady->close();
    // Null if the reopened study has shown no log window yet. The wait below compares with it, so
    // an older log is never taken for that of the new run.
    SolverLogWindow* first_run = window<SolverLogWindow>();
    when_modal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<SelectSolverWindow*>(modal), nullptr);
        click(modal, "pushButton_run");
    });
    trigger(*main, "action_menu_run_solver");
    ASSERT_TRUE(wait_until([&] {
        SolverLogWindow* shown = window<SolverLogWindow>();
        return shown && shown != first_run;
    }));
    SolverLogWindow* steady_run = window<SolverLogWindow>();
    clock.restart();
    while (!(steady_run->process() && steady_run->process()->state() == QProcess::NotRunning
               && steady_run->findChild<QAction*>(QStringLiteral("action_results"))->isEnabled())
        && clock.elapsed() < run_limit_ms)
        QTest::qWait(20);
    ASSERT_LT(clock.elapsed(), run_limit_ms) << "the steady run did not end";
    ASSERT_EQ(steady_run->process()->exitCode(), 0);
    // Read from the solver's own trace, which shows that the choice made in the window reached the
    // solver and not just the study.
    EXPECT_TRUE(text_of(QDir(steady_run->workdir()).filePath(QStringLiteral("Confluence_study.TRA")))
                    .contains(QStringLiteral("Method: quasi-steady")));
    trigger(*steady_run, "action_results");
    auto* profiles = window<ResultsWindow>();
    ASSERT_NE(profiles, nullptr);
    const std::vector<double> hours = profiles->timestamps();
    ASSERT_EQ(hours.size(), 25u);
    const ResultsPtr steady_read = profiles->results();
    results::ReachPtr steady_outlet_reach;
    // Matched by geometry as for the first run, but a missing reach stays null and stops the test
    // here.
    for (const auto& reach : steady_read->river().reachs())
        if (reach->geometry() == reach_named(main_downstream)->reach())
            steady_outlet_reach = reach;
    ASSERT_NE(steady_outlet_reach, nullptr);
    const results::Reach& steady_below = *steady_outlet_reach;
    const QStringList main_rows = text_of(tutorial + QStringLiteral("hydrograph_main.txt")).split(QLatin1Char('\n'));
    const QStringList tributary_rows
        = text_of(tutorial + QStringLiteral("hydrograph_tributary.txt")).split(QLatin1Char('\n'));
    for (int t = 0; t < 25; t += 4) {
        const double inflow = main_rows.value(t + 1).section(QLatin1Char('\t'), 1, 1).toDouble()
            + tributary_rows.value(t + 1).section(QLatin1Char('\t'), 1, 1).toDouble();
        EXPECT_NEAR(steady_below.profile(steady_below.len() - 1)->q(t).value_or(0.0), inflow, 0.001 * inflow)
            << hours[size_t(t)];
    }
    // Closed before the log is, so errors raised while closing are caught too.
    main->close();

    logger::close_file();
    QStringList errors;
    for (const QString& line : text_of(log_path).split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("][ERROR]")) || line.contains(QLatin1String("][CRITICAL]")))
            errors << line;
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    // Reported at the end and without stopping, so one run lists the texts of all the windows
    // concerned.
    for (const auto& [name, texts] : windows->english)
        ADD_FAILURE() << name.toStdString() << " shows texts that are not French:\n  "
                      << texts.join(QStringLiteral("\n  ")).toStdString();
    // A window that never opened would have no English texts to report and would pass unnoticed,
    // so each class has to be among those recorded. FigureSizeDialog is the one accepted by the
    // timer above.
    for (const char* shown : { "ApplicationWindow", "NewStudyWindow", "NetworkWindow", "GeometryWindow",
             "MeshingDialog", "HydraulicStructuresWindow", "BasicHydraulicStructuresWindow", "BoundaryConditionWindow",
             "EditBoundaryConditionWindow", "FrictionsWindow", "StricklersWindow", "SolverParametersWindow",
             "SelectSolverWindow", "CheckListWindow", "SolverLogWindow", "ResultsWindow",
             "FigureSizeDialog" })
        EXPECT_TRUE(windows->titles.contains(QString::fromLatin1(shown)))
            << shown << " was not looked at; shown: " << windows->titles.join(QLatin1Char(' ')).toStdString();
}

}
