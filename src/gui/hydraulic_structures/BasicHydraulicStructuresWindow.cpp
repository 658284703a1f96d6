/*
 * Shows the basic structures of one hydraulic structure beside the parameters of the selected one,
 * and a plot of the section. Both tables push to the window's single undo stack, so undo and redo
 * cover edits in either. EditorTable watches the main table's selection and model and calls
 * update_selection, which passes the selected object to the check box and the parameter table.
 * Every move of the undo stack is propagated as a hydraulic structures change.
 */
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"

#include "core/model/study/Study.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/EditorTable.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/StructurePlots.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QTableView>
#include <QVBoxLayout>

BasicHydraulicStructuresTranslate::BasicHydraulicStructuresTranslate()
{
    const char* const context = "BasicHydraulicStructures";
    add(context, QString::fromLatin1(BasicHydraulicStructuresWindow::_tavelo_name), "Basic Hydraulic Structures");
    add(context, QStringLiteral("msg_type_change_title"), "Change hydraulic structure type");
    add(context, QStringLiteral("msg_type_change_text"),
        "Do you want to change the hydraulic structure type and reset hydraulic structure values?");
    // Keyed by type code, the value a basic structure stores, so the table can show the long name
    // for it.
    for (const BasicHS::Type& type : BasicHS::types())
        add_sub(QStringLiteral("long_types"), context, type.code, type.long_name);
    // The keys of both header dictionaries are also the column keys that the table models compare
    // in display and make_set_command, so they must change together.
    add_sub(QStringLiteral("table_headers"), context, QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), context, QStringLiteral("type"), "Type");
    add_sub(QStringLiteral("table_headers_parameters"), context, QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers_parameters"), context, QStringLiteral("value"), "Value");
    // The left side is the parameter's own name, by which the parameter table looks up its label;
    // a name absent from this list shows an empty label.
    static const char* const labels[][2] = {
        { "width", "Width (m)" },
        { "elevation", "Elevation (m)" },
        { "diameter", "Diameter (m)" },
        { "discharge_coefficient", "Discharge coefficient" },
        { "loading_elevation", "Upper elevation (m)" },
        { "half-angle_tangent", "Half-angle tangent" },
        { "maximal_loading_elevation", "Maximal loading elevation" },
        { "siltation_height", "Siltation height (m)" },
        { "top_of_the_vault", "Top of the vault (m)" },
        { "bottom_of_the_vault", "Bottom of the vault (m)" },
        { "opening", "Opening" },
        { "maximal_opening", "Maximal opening" },
        { "step_space", "Step space" },
        { "weir", "Weir" },
        { "coefficient", "Coefficient" },
        { "parameter_1", "Parameter 1" },
        { "parameter_2", "Parameter 2" },
        { "parameter_3", "Parameter 3" },
        { "parameter_4", "Parameter 4" },
        { "parameter_5", "Parameter 5" },
    };
    for (const auto& label : labels)
        add_sub(QStringLiteral("parameter_labels"), context, QString::fromLatin1(label[0]), label[1]);
}

QVector<FormObject> BasicHydraulicStructuresWindow::form_objects()
{
    // The constructor fetches these widgets and actions by the same names, so a renamed entry must
    // be renamed there too.
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_2") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") } };
}

// The title is built with a translator of its own because _trad is not available before the base
// class is constructed. It can still read the structure parameter, since the move into _structure
// comes after the base.
BasicHydraulicStructuresWindow::BasicHydraulicStructuresWindow(
    HydraulicStructurePtr structure, Study* study, QWidget* parent)
    : TaveloWindow(window_class<BasicHydraulicStructuresWindow>(),
        BasicHydraulicStructuresTranslate()[QString::fromLatin1(_tavelo_name)].value_or(QString())
            + QStringLiteral(" - ") + structure->name() + QStringLiteral(" - ") + study->name(),
        study, nullptr, std::make_shared<BasicHydraulicStructuresTranslate>(), parent)
    , _structure(std::move(structure))
{
    _hash_data << _structure.get();

    auto* view = find<QTableView>(QStringLiteral("tableView"));
    // The delegate is created before the model it asks, which works because the lambda reads
    // _table_model only when the choices are requested.
    auto* types
        = new StructureChoiceDelegate([this](const QModelIndex&) { return _table_model->type_choices(); }, this);
    _table_model = make_table_model<BasicHydraulicStructuresTableModel>(_structure, view,
        *_trad->get_dict(QStringLiteral("table_headers")), undo_stack(), _trad,
        QMap<QString, QAbstractItemDelegate*> { { QStringLiteral("type"), types } },
        [this] { return confirm_type_change(); });
    // Starts without a basic structure; update_selection supplies one at the end of this
    // constructor.
    _parameters_model = make_table_model<BasicHSParametersTableModel>(find<QTableView>(QStringLiteral("tableView_2")),
        *_trad->get_dict(QStringLiteral("table_headers_parameters")), undo_stack(), _trad);

    const auto [canvas, toolbar] = add_plot_area(this, find<QVBoxLayout>(QStringLiteral("verticalLayout")));
    _section_plot
        = std::make_unique<StructureSectionPlot>(std::make_shared<HydraulicStructuresTranslate>(), canvas, toolbar);
    _section_plot->set_structure(_structure);
    _section_plot->draw();

    // Built once both models exist, because its callbacks use them, and before the first
    // selection, so that its connections are in place. The last callback follows the shared undo
    // stack and therefore also reports edits made in the parameter table.
    _table = std::make_unique<EditorTable<BasicHydraulicStructuresTableModel>>(
        this, _table_model, undo_stack(), find<QCheckBox>(QStringLiteral("checkBox")),
        find<QAction>(QStringLiteral("action_add")), find<QAction>(QStringLiteral("action_delete")),
        [this] { update_selection(); }, [this] { _propagate_update(Modules::HYDRAULIC_STRUCTURES); });

    _set_title();
    _table->select(0);
    // With an empty list, select(0) does nothing and no selection signal comes, so this call sets
    // the check box and the parameter table for that case.
    update_selection();
}

// Defined here because the header only declares the types held by the unique pointers, and
// deleting them needs their full definitions.
BasicHydraulicStructuresWindow::~BasicHydraulicStructuresWindow() = default;

bool BasicHydraulicStructuresWindow::confirm_type_change()
{
    // Cancel is the default button, so pressing Enter at once keeps the type and its values. Both
    // texts are dereferenced unchecked: their keys must stay registered in the translator.
    return QMessageBox::question(this, *(*_trad)[QStringLiteral("msg_type_change_title")],
               *(*_trad)[QStringLiteral("msg_type_change_text")], QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel)
        == QMessageBox::Ok;
}

void BasicHydraulicStructuresWindow::update_selection()
{
    // With several rows selected the first one counts. Without any, basic is null: the check box
    // is disabled and shown checked, and the parameter table is emptied.
    const BasicHSPtr basic = _table->first_selected();
    _table->show_enabled(basic);
    _parameters_model->set_basic(basic);
}

// Goes through the editor table, not straight to the stack, to keep a row selected: with row 3 of
// four selected, undoing an addition leaves three rows and selects row 2.
void BasicHydraulicStructuresWindow::_undo() { _table->undo(); }

void BasicHydraulicStructuresWindow::_redo() { _table->redo(); }

void BasicHydraulicStructuresWindow::_update()
{
    // The rows are refreshed first, so that the selection is then read against the current list.
    _table_model->update();
    update_selection();
}
