/*
 * Ties one reach's initial conditions to a table, two plots and a warning banner, all reading the
 * same InitialConditions object. Toolbar actions and buttons reach the rows through the table
 * model, whose commands go on the window's undo stack. The stack's indexChanged signal then runs
 * changed(), which redraws, refreshes the banner and tells the other windows, so the editing
 * methods do none of this themselves. A change of geometry comes in separately through
 * _propagated_update(), since it moves the bed without any command on this stack.
 */
#include "gui/initial_conditions/InitialConditionsWindow.h"

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/model/initial_conditions/InitialConditionsDict.h"
#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"
#include "gui/framework/CurrentReach.h"
#include "gui/framework/ReachCombo.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/initial_conditions/GeneratorDialog.h"
#include "gui/initial_conditions/InitialConditionTableModel.h"
#include "gui/initial_conditions/PlotInitialConditions.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ICTranslate::ICTranslate()
{
    // This key equals _tavelo_name, by which the constructor looks up the first part of the window
    // title; under another key that part would be empty.
    add("InitialCondition", QStringLiteral("Initial condition"), "Initial condition");
    add("InitialCondition", QStringLiteral("Discharge"), "Discharge");
    add("InitialCondition", QStringLiteral("Height"), "Height");
    add("InitialCondition", QStringLiteral("kp"), "KP (m)");
    add("InitialCondition", QStringLiteral("elevation"), "Elevation (m)");
    add("InitialCondition", QStringLiteral("discharge"), "Discharge (m³/s)");
    // The constructor dereferences the lookup of "table_headers" to label the table model's
    // columns, so the sub-dictionary must exist under exactly this name.
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("kp"), "KP (m)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("discharge"), "Discharge (m³/s)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("elevation"), "Elevation (m)");
    add_sub(QStringLiteral("table_headers"), "InitialCondition", QStringLiteral("height"), "Height (m)");
}

QVector<FormObject> InitialConditionsWindow::form_objects()
{
    // Each name is looked up again with find<> under the same class, so an entry and its lookup
    // have to change together.
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_generate_1") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_generate_2") },
        { &QFrame::staticMetaObject, QStringLiteral("frame_unmatched") },
        { &QLabel::staticMetaObject, QStringLiteral("label_unmatched") },
        { &QPushButton::staticMetaObject, QStringLiteral("pushButton_follow") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_1") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_del") },
        { &QAction::staticMetaObject, QStringLiteral("action_sort") } };
}

// _ics is fetched with _reach, which works because _reach is declared first in the class and so is
// initialised first.
InitialConditionsWindow::InitialConditionsWindow(Study* study, Config* config, RiverReachPtr reach, QWidget* parent)
    : TaveloWindow(
        window_class<InitialConditionsWindow>(), QString(), study, config, std::make_shared<ICTranslate>(), parent)
    , _reach(reach_or_current(study, std::move(reach), "the initial-conditions editor"))
    , _ics(study->river()->initial_conditions()->get(_reach))
{
    _hash_data << _reach.get();
    // The three-argument arg() substitutes in a single pass, so a "%2" inside a study name stays
    // plain text.
    _title = QStringLiteral("%1 - %2 - %3")
                 .arg((*_trad)[QString::fromLatin1(_tavelo_name)].value_or(QString()), study->name(), _reach->name());
    _set_title();
    // The callbacks capture study and config by value and not this window, so they do not depend
    // on its lifetime. The first gives the identifying data of a window on another reach, the
    // second builds that window.
    add_reach_combo(this, study, _reach,
        { window_class<InitialConditionsWindow>(),
            [study, config](const RiverReachPtr& r) {
                return HashData { study, config, r.get() };
            },
            [study, config](const RiverReachPtr& r, QWidget* owner) -> TaveloWindow* {
                return new InitialConditionsWindow(study, config, r, owner);
            } });

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    _table = make_table_model<InitialConditionTableModel>(_ics, view, *_trad->get_dict(QStringLiteral("table_headers")),
        new KpComboBoxDelegate(_reach.get(), this), undo_stack(), _trad);

    // The toolbar is constructed from the canvas, so the canvas comes first, but it is added to
    // the layout first and therefore sits above the plot.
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
    // The undo stack is connected only at the end of the constructor, so the first drawing is
    // asked for directly, as is the first banner.
    update_plots();

    const std::pair<const char*, void (InitialConditionsWindow::*)()> operations[] = {
        { "action_add", &InitialConditionsWindow::add },
        { "action_del", &InitialConditionsWindow::delete_ },
        { "action_sort", &InitialConditionsWindow::sort },
    };
    for (const auto& [name, operation] : operations) {
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        // It is captured by value because the action fires long after the loop has ended.
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
    connect(find<QPushButton>(QStringLiteral("pushButton_generate_1")), &QPushButton::clicked, this,
        [this] { run_action([this] { generate_height(); }); });
    connect(find<QPushButton>(QStringLiteral("pushButton_generate_2")), &QPushButton::clicked, this,
        [this] { run_action([this] { generate_discharge(); }); });
    connect(find<QPushButton>(QStringLiteral("pushButton_follow")), &QPushButton::clicked, this,
        [this] { run_action([this] { follow_sections(); }); });
    show_unmatched();
    // Every command, its undo and its redo, whoever asked for it.
    connect(undo_stack(), &QUndoStack::indexChanged, this, [this] { changed(); });
}

// The undo stack outlives this part of the window and announces its clearing.
InitialConditionsWindow::~InitialConditionsWindow() { disconnect(undo_stack(), nullptr, this, nullptr); }

void InitialConditionsWindow::add()
{
    // Without a selection the model is asked to add at 0, otherwise at the first row listed: rows
    // 3 and 4 give 3.
    const QVector<int> rows = _table->selected_rows();
    _table->add(rows.isEmpty() ? 0 : rows.first());
}

void InitialConditionsWindow::delete_() { _table->delete_(_table->selected_rows()); }

void InitialConditionsWindow::sort() { _table->sort(false); }

void InitialConditionsWindow::generate_height()
{
    // The dialog can live on the stack because ask_and_generate() runs it modally and reads its
    // value before returning.
    HeightDialog dialog(_trad, this);
    ask_and_generate(dialog, &InitialConditions::generate_growing_constante_height);
}

void InitialConditionsWindow::generate_discharge()
{
    DischargeDialog dialog(_trad, this);
    ask_and_generate(dialog, &InitialConditions::generate_discharge);
}

void InitialConditionsWindow::follow_sections()
{
    // No value is needed from the user, so this skips the dialog but shares the command and error
    // message of the other generators.
    generate([](InitialConditions& rows) { rows.follow_sections(); });
}

void InitialConditionsWindow::show_unmatched()
{
    const std::vector<double> kps = _ics->unmatched_kps();
    auto* frame = find<QFrame>(QStringLiteral("frame_unmatched"));
    // Hiding the frame is enough when every row matches; the label keeps its old text until the
    // banner is next shown.
    frame->setVisible(!kps.empty());
    if (kps.empty())
        return;
    QStringList shown;
    // At most four KPs are spelled out to keep the banner short: four give four, six give four and
    // an ellipsis.
    for (size_t i = 0; i < kps.size() && i < 4; ++i)
        shown << decimal_text(kps[i]);
    if (kps.size() > 4)
        shown << QStringLiteral("…");
    const int n = int(kps.size());
    // Two texts: English has no catalogue of its own to give the singular.
    const QString text = n == 1
        ? QCoreApplication::translate("InitialCondition",
            "%n row stands at no cross-section of the reach (KP %1): its depth is counted from no bed.", nullptr, n)
        : QCoreApplication::translate("InitialCondition",
            "%n rows stand at no cross-section of the reach (KP %1): their depth is counted from no bed.", nullptr, n);
    // translate() has already replaced %n with the full count, so six rows are announced as 6
    // although four KPs are listed. Only %1 is left to fill here.
    find<QLabel>(QStringLiteral("label_unmatched"))->setText(text.arg(shown.join(QStringLiteral(", "))));
}

// Both generators share one signature, which lets a member pointer choose between them. Cancelling
// the dialog creates no command.
void InitialConditionsWindow::ask_and_generate(
    GeneratorDialog& dialog, void (InitialConditions::*generator)(double, const HydraulicStructureList*))
{
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double value = dialog.value();
    // The structures as they are when a redo generates again.
    const std::shared_ptr<HydraulicStructureList> structures = _study->river()->hydraulic_structures();
    // The value is captured by copy, so a redo generates again without asking. The shared pointer
    // keeps the structure list alive for as long as the command holds this function.
    generate([generator, value, structures](InitialConditions& rows) { (rows.*generator)(value, structures.get()); });
}

void InitialConditionsWindow::generate(const GenerateCommand::Generator& generator)
{
    // Only std::invalid_argument is taken as a refusal to explain to the user; other exceptions
    // pass on to the caller. The message says the rows are unchanged, so a refusing generator must
    // leave them as they were. Its text is read as UTF-8.
    try {
        _table->generate(generator);
    } catch (const std::invalid_argument& error) {
        const QString reason = QString::fromUtf8(error.what());
        logger::error(reason);
        message_box(this, reason, QCoreApplication::translate("InitialCondition", "The rows are unchanged."),
            QCoreApplication::translate("InitialCondition", "Initial condition"));
    }
}

void InitialConditionsWindow::_undo() { _table->undo(); }

void InitialConditionsWindow::_redo() { _table->redo(); }

void InitialConditionsWindow::_propagated_update(Modules key)
{
    // This guard also ends the chain: the INITIAL_CONDITION key sent below would be ignored if it
    // came back here.
    if (!key.contains(Modules::GEOMETRY))
        return;
    // New geometry can change depths and which rows match a cross-section, so the table, the plots
    // and the banner are all refreshed.
    _table->update();
    update_plots();
    show_unmatched();
    _propagate_update(Modules::INITIAL_CONDITION);
}

void InitialConditionsWindow::update_plots()
{
    _plot_water_line->draw();
    _plot_discharge->draw();
}

void InitialConditionsWindow::changed()
{
    update_plots();
    show_unmatched();
    _propagate_update(Modules::INITIAL_CONDITION);
}
