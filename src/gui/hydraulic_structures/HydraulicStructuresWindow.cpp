/*
 * Lists the study's hydraulic structures in a table, with a label and two plots that locate the
 * selected one. The constructor builds the model, then the plots, then the EditorTable that joins
 * them to the check box and actions. Refreshes and relevant notices from other modules go through
 * _update to update_selection, which hands one structure to both plots.
 */
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"

#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/EditorTable.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/StructurePlots.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

HydraulicStructuresTranslate::HydraulicStructuresTranslate()
{
    // Keyed by the window's own name, which the constructor looks up for the title.
    add("HydraulicStructures", QString::fromLatin1(HydraulicStructuresWindow::_tavelo_name), "Hydraulic Structures");
    add("HydraulicStructures", QStringLiteral("unit_x"), "X (m)");
    // These keys name the table's columns; "reach" and "kp" must match the keys the constructor
    // gives its delegates.
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("reach"), "Reach");
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("kp"), "KP (m)");
}

QVector<FormObject> HydraulicStructuresWindow::form_objects()
{
    // The names and classes must match the find calls below, which look these objects up in the
    // form.
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox") },
        { &QLabel::staticMetaObject, QStringLiteral("label_place") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit") } };
}

HydraulicStructuresWindow::HydraulicStructuresWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<HydraulicStructuresWindow>(),
        HydraulicStructuresTranslate()[QString::fromLatin1(_tavelo_name)].value_or(QString()) + QStringLiteral(" - ")
            + study->name(),
        study, nullptr, std::make_shared<HydraulicStructuresTranslate>(), parent)
{
    auto* view = find<QTableView>(QStringLiteral("tableView"));
    // The model takes the delegates at construction, so they come first. Their lambdas read
    // _table_model when called, and must not run before it is assigned below.
    auto* reaches
        = new StructureChoiceDelegate([this](const QModelIndex&) { return _table_model->reach_choices(); }, this);
    // The choices depend on the row, whose reach decides the KPs; the final true lets a KP be
    // typed as well.
    auto* kps = new StructureChoiceDelegate(
        [this](const QModelIndex& index) { return _table_model->kp_choices(index.row()); }, this, true);
    _table_model = make_table_model<HydraulicStructuresTableModel>(study->river()->hydraulic_structures(),
        study->river().get(), view, *_trad->get_dict(QStringLiteral("table_headers")), undo_stack(), _trad,
        QMap<QString, QAbstractItemDelegate*> { { QStringLiteral("reach"), reaches }, { QStringLiteral("kp"), kps } });

    const auto [profile_canvas, profile_toolbar]
        = add_plot_area(this, find<QVBoxLayout>(QStringLiteral("verticalLayout")));
    _profile_plot = std::make_unique<StructureProfilePlot>(_trad, profile_canvas, profile_toolbar);
    const auto [section_canvas, section_toolbar]
        = add_plot_area(this, find<QVBoxLayout>(QStringLiteral("verticalLayout_2")));
    _section_plot = std::make_unique<StructureSectionPlot>(_trad, section_canvas, section_toolbar);

    // Created after the plots, since its first callback, update_selection, draws on them.
    _table = std::make_unique<EditorTable<HydraulicStructuresTableModel>>(
        this, _table_model, undo_stack(), find<QCheckBox>(QStringLiteral("checkBox")),
        find<QAction>(QStringLiteral("action_add")), find<QAction>(QStringLiteral("action_delete")),
        [this] { update_selection(); }, [this] { _propagate_update(Modules::HYDRAULIC_STRUCTURES); });
    connect(find<QAction>(QStringLiteral("action_edit")), &QAction::triggered, this,
        [this] { run_action([this] { edit(); }); });

    _set_title();
    _table->select(0);
    // Sets the label and plots for the initial state, even when the study has no structure to
    // select.
    update_selection();
}

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
HydraulicStructuresWindow::~HydraulicStructuresWindow() = default;

void HydraulicStructuresWindow::update_selection()
{
    const HydraulicStructurePtr structure = _table->first_selected();
    _table->show_enabled(structure);
    const auto rows = _table_model->selected_rows();
    // With several rows selected, the label describes the first; with none, it is cleared.
    find<QLabel>(QStringLiteral("label_place"))
        ->setText(rows.isEmpty() ? QString() : _table_model->place_text(rows.first()));
    // set_structure only stores the pointer, so draw must follow. A null structure leaves the plot
    // without curves.
    _profile_plot->set_structure(structure);
    _profile_plot->draw();
    _section_plot->set_structure(structure);
    _section_plot->draw();
}

void HydraulicStructuresWindow::edit()
{
    for (const int row : _table_model->selected_rows()) {
        const HydraulicStructurePtr structure = _table_model->element(row);
        // Windows are told apart by the structure's address, not its name, so a structure whose
        // window exists is skipped and the rest of the selection still opens.
        if (sub_window_exists<BasicHydraulicStructuresWindow>({ _study, nullptr, structure.get() }))
            continue;
        auto* window = new BasicHydraulicStructuresWindow(structure, _study, this);
        window->show();
    }
}

void HydraulicStructuresWindow::_undo() { _table->undo(); }

void HydraulicStructuresWindow::_redo() { _table->redo(); }

void HydraulicStructuresWindow::_copy() { logger::info(QStringLiteral("Hydraulic structures: copy is not available")); }

void HydraulicStructuresWindow::_paste()
{
    logger::info(QStringLiteral("Hydraulic structures: paste is not available"));
}

void HydraulicStructuresWindow::_update()
{
    // The model is refreshed first, because update_selection reads the place text from it.
    _table_model->update();
    update_selection();
}

// Reaches and cross-sections are shown by name and KP: the network and
// geometry editors change what the table and the plots show; the basic
// structures' windows change the crests the plots draw.
void HydraulicStructuresWindow::_propagated_update(Modules key)
{
    // One shared module is enough: a key of GEOMETRY alone refreshes the window, a key with none
    // of the three does nothing.
    if (!(key & (Modules::NETWORK | Modules::GEOMETRY | Modules::HYDRAULIC_STRUCTURES)))
        return;
    _update();
}
