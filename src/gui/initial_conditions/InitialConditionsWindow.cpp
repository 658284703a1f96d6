/*
 * Runs the editor for the initial conditions of one reach: a table, a water-line plot and a
 * discharge plot. Table operations and generators go through the undo stack, whose indexChanged
 * signal calls changed, which redraws both plots and announces INITIAL_CONDITION. The generate
 * buttons first ask for a number in a dialog, then hand the table a generator bound to it.
 * Geometry changes do not pass through the stack, so _propagated_update refreshes the table and
 * plots itself.
 */
#include "gui/initial_conditions/InitialConditionsWindow.h"

#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/CurrentReach.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/initial_conditions/GeneratorDialog.h"
#include "gui/initial_conditions/InitialConditionTableModel.h"
#include "gui/initial_conditions/PlotInitialConditions.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ICTranslate::ICTranslate()
{
    // The first key equals _tavelo_name, through which the constructor looks up the title.
    add("InitialCondition", QStringLiteral("Initial condition"), "Initial condition");
    add("InitialCondition", QStringLiteral("Discharge"), "Discharge");
    add("InitialCondition", QStringLiteral("Height"), "Height");
    add("InitialCondition", QStringLiteral("kp"), "KP (m)");
    add("InitialCondition", QStringLiteral("elevation"), "Elevation (m)");
    add("InitialCondition", QStringLiteral("discharge"), "Discharge (m³/s)");
    // These keys serve twice: they name the columns, and the table model passes them to each row's
    // get to read the value shown.
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("kp"), "KP (m)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("discharge"), "Discharge (m³/s)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("elevation"), "Elevation (m)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("height"), "Height (m)");
}

// The constructor looks these objects up by name, so both places must agree.
QVector<FormObject> InitialConditionsWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_generate_1") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_generate_2") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_1") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

// The base class gets an empty title because the reach, whose name belongs in it, is resolved only
// afterwards. _reach is declared before _ics in the class and must stay so, since members are
// initialised in that order and _ics is looked up with it.
InitialConditionsWindow::InitialConditionsWindow(Study* study, Config* config, RiverReachPtr reach, QWidget* parent)
    : TaveloWindow(
        window_class<InitialConditionsWindow>(), QString(), study, config, std::make_shared<ICTranslate>(), parent)
    , _reach(reach_or_current(study, std::move(reach), "the initial-conditions editor"))
    , _ics(study->river()->initial_conditions()->get(_reach))
{
    _hash_data << _reach.get();
    // One arg call with three strings fills the places in a single pass, so a "%2" inside a study
    // or reach name is not replaced in turn. A study "Delta" with reach "Upper" reads "Initial
    // condition - Delta - Upper" when untranslated.
    _title = QStringLiteral("%1 - %2 - %3")
                 .arg((*_trad)[QString::fromLatin1(_tavelo_name)].value_or(QString()), study->name(), _reach->name());
    _set_title();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table = make_table_model<InitialConditionTableModel>(_ics, view, *_trad->get_dict(QStringLiteral("table_headers")),
        new KpComboBoxDelegate(_reach.get(), this), undo_stack(), _trad);

    // Puts a toolbar with its canvas below it at the end of the named layout, and returns both for
    // the plot to use.
    const auto make_canvas = [this](const char* layout_name) {
        auto* layout = find<QVBoxLayout>(QString::fromLatin1(layout_name));
        auto* canvas = new TaveloCanvas(5, 4, 100, this);
        auto* toolbar = new TaveloPlotToolbar(canvas, this);
        layout->addWidget(toolbar);
        layout->addWidget(canvas);
        return std::pair { canvas, toolbar };
    };
    const auto [water_canvas, water_toolbar] = make_canvas("verticalLayout_1");
    _plot_water_line
        = std::make_unique<PlotInitialConditions>(_reach.get(), _ics, _trad, water_canvas, water_toolbar, view);
    const auto [discharge_canvas, discharge_toolbar] = make_canvas("verticalLayout_2");
    _plot_discharge = std::make_unique<PlotDischarge>(_ics, _trad, discharge_canvas, discharge_toolbar, view);
    // The first drawing is made here, once both plots exist; later ones follow the undo stack or a
    // geometry change.
    update_plots();

    const std::pair<const char*, void (InitialConditionsWindow::*)()> operations[] = {
        { "action_add", &InitialConditionsWindow::add },
        { "action_del", &InitialConditionsWindow::delete_ },
        { "action_sort", &InitialConditionsWindow::sort },
    };
    for (const auto& [name, operation] : operations) {
        // C++17 does not let a lambda capture a structured binding, so the member pointer is
        // copied first. The copy in the lambda also outlives the local array.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    connect(find<QPushButton>(QStringLiteral("pushButton_generate_1")), &QPushButton::clicked, this,
        [this] { run_action([this] { generate_height(); }); });
    connect(find<QPushButton>(QStringLiteral("pushButton_generate_2")), &QPushButton::clicked, this,
        [this] { run_action([this] { generate_discharge(); }); });
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { changed(); });
}

// The undo stack outlives this part of the window and announces its clearing.
InitialConditionsWindow::~InitialConditionsWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

void InitialConditionsWindow::add()
{
    // Without a selection the new row is requested at index 0, otherwise at the first index that
    // selected_rows returns.
    const QVector<int> rows = _table->selected_rows();
    _table->add(rows.isEmpty() ? 0 : rows.first());
}

void InitialConditionsWindow::delete_() { _table->delete_(_table->selected_rows()); }

void InitialConditionsWindow::sort() { _table->sort(false); }

// Only the dialog and the member function differ from generate_discharge; ask_and_generate does
// the rest.
void InitialConditionsWindow::generate_height()
{
    HeightDialog dialog(_trad, this);
    ask_and_generate(dialog, &InitialConditions::generate_growing_constante_height);
}

void InitialConditionsWindow::generate_discharge()
{
    DischargeDialog dialog(_trad, this);
    ask_and_generate(dialog, &InitialConditions::generate_discharge);
}

void InitialConditionsWindow::ask_and_generate(GeneratorDialog& dialog, void (InitialConditions::*generator)(double))
{
    // A cancelled dialog ends here, before any command is made, so the undo stack does not change.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The value is copied out because the command keeps the generator and calls it again on a
    // later redo, when the dialog no longer exists.
    const double value = dialog.value();
    generate([generator, value](InitialConditions& rows) { (rows.*generator)(value); });
}

void InitialConditionsWindow::generate(const GenerateCommand::Generator& generator)
{
    // Only std::invalid_argument is reported here; other exceptions go on to the caller. Errors of
    // a later redo do not come this way, since the command logs them itself.
    try {
        _table->generate(generator);
    } catch (const std::invalid_argument& error) {
        const QString reason = QString::fromUtf8(error.what());
        logger::error(reason);
        // The message holds as long as a generator throws before it touches the rows, because
        // nothing on this path restores them.
        message_box(this, reason, QCoreApplication::translate("InitialCondition", "The rows are unchanged."),
            QCoreApplication::translate("InitialCondition", "Initial condition"));
    }
}

// No redraw is needed here or in _redo: the stack's signal leads to changed.
void InitialConditionsWindow::_undo() { _table->undo(); }

void InitialConditionsWindow::_redo() { _table->redo(); }

void InitialConditionsWindow::_propagated_update(Modules key)
{
    // The announcement made below carries INITIAL_CONDITION, so it would stop at this test if it
    // came back to this window.
    if (!key.contains(Modules::GEOMETRY))
        return;
    // The table and plots are brought up to date before other windows are told.
    _table->update();
    update_plots();
    _propagate_update(Modules::INITIAL_CONDITION);
}

void InitialConditionsWindow::update_plots()
{
    _plot_water_line->draw();
    _plot_discharge->draw();
}

// Runs after a push, an undo or a redo. For a generation it runs inside push, when the list
// already holds the new rows but the table model has not yet ended its reset.
void InitialConditionsWindow::changed()
{
    update_plots();
    _propagate_update(Modules::INITIAL_CONDITION);
}
