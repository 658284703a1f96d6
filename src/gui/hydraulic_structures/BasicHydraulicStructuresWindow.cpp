#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"

#include "core/model/study/Study.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresTableModel.h"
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
    for (const BasicHS::Type& type : BasicHS::types())
        add_sub(QStringLiteral("long_types"), context, type.code, type.long_name);
    add_sub(QStringLiteral("table_headers"), context, QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), context, QStringLiteral("type"), "Type");
    add_sub(QStringLiteral("table_headers_parameters"), context, QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers_parameters"), context, QStringLiteral("value"), "Value");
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
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QTableView::staticMetaObject, QStringLiteral("tableView_2") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") } };
}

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
    auto* types
        = new StructureChoiceDelegate([this](const QModelIndex&) { return _table_model->type_choices(); }, this);
    _table_model = make_table_model<BasicHydraulicStructuresTableModel>(_structure, view,
        *_trad->get_dict(QStringLiteral("table_headers")), undo_stack(), _trad,
        QMap<QString, QAbstractItemDelegate*> { { QStringLiteral("type"), types } },
        [this] { return confirm_type_change(); });
    _parameters_model = make_table_model<BasicHSParametersTableModel>(find<QTableView>(QStringLiteral("tableView_2")),
        *_trad->get_dict(QStringLiteral("table_headers_parameters")), undo_stack(), _trad);

    auto* canvas = new TaveloCanvas(5, 4, 100, this);
    auto* toolbar = new TaveloPlotToolbar(canvas, this);
    auto* layout = find<QVBoxLayout>(QStringLiteral("verticalLayout"));
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    _section_plot
        = std::make_unique<StructureSectionPlot>(std::make_shared<HydraulicStructuresTranslate>(), canvas, toolbar);
    _section_plot->set_structure(_structure);
    _section_plot->draw();

    connect(find<QAction>(QStringLiteral("action_add")), &QAction::triggered, this,
        [this] { run_action([this] { add(); }); });
    connect(find<QAction>(QStringLiteral("action_delete")), &QAction::triggered, this,
        [this] { run_action([this] { delete_(); }); });
    connect(find<QCheckBox>(QStringLiteral("checkBox")), &QCheckBox::clicked, this,
        [this](bool checked) { run_action([this, checked] { set_enabled(checked); }); });
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { update_selection(); });
    // The model's own signals come once its rows are consistent again.
    connect(_table_model, &QAbstractItemModel::modelReset, this, [this] { update_selection(); });
    connect(_table_model, &QAbstractItemModel::layoutChanged, this, [this] { update_selection(); });
    connect(_table_model, &QAbstractItemModel::dataChanged, this, [this] { update_selection(); });
    // Every edit, undo and redo passes here, whichever widget made it.
    connect(
        undo_stack(), &QUndoStack::indexChanged, this, [this] { _propagate_update(Modules::HYDRAULIC_STRUCTURES); });

    _set_title();
    select_row(0);
    update_selection();
}

// The children go after this class is gone: their last signals must not
// reach it.
BasicHydraulicStructuresWindow::~BasicHydraulicStructuresWindow()
{
    find<QTableView>(QStringLiteral("tableView"))->selectionModel()->disconnect(this);
    undo_stack()->disconnect(this);
    _table_model->disconnect(this);
}

bool BasicHydraulicStructuresWindow::confirm_type_change()
{
    return QMessageBox::question(this, *(*_trad)[QStringLiteral("msg_type_change_title")],
               *(*_trad)[QStringLiteral("msg_type_change_text")], QMessageBox::Ok | QMessageBox::Cancel,
               QMessageBox::Cancel)
        == QMessageBox::Ok;
}

QVector<int> BasicHydraulicStructuresWindow::selected_rows() const { return _table_model->selected_rows(); }

BasicHSPtr BasicHydraulicStructuresWindow::first_selected() const
{
    const QVector<int> rows = selected_rows();
    // The list may have shrunk behind a selection the view still holds.
    return rows.isEmpty() || rows.first() >= _table_model->rowCount() ? nullptr : _table_model->element(rows.first());
}

void BasicHydraulicStructuresWindow::select_row(int row)
{
    if (row >= 0 && row < _table_model->rowCount())
        find<QTableView>(QStringLiteral("tableView"))->selectRow(row);
}

void BasicHydraulicStructuresWindow::update_selection()
{
    const BasicHSPtr basic = first_selected();
    auto* check = find<QCheckBox>(QStringLiteral("checkBox"));
    check->setEnabled(basic != nullptr);
    check->setChecked(basic ? basic->enabled() : true);
    _parameters_model->set_basic(basic);
}

void BasicHydraulicStructuresWindow::add()
{
    const QVector<int> rows = selected_rows();
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
}

void BasicHydraulicStructuresWindow::delete_() { _table_model->delete_(selected_rows()); }

void BasicHydraulicStructuresWindow::set_enabled(bool enabled)
{
    const BasicHSPtr basic = first_selected();
    if (!basic)
        return;
    if (auto command = SetCommand<bool>::make(
            [basic] { return basic->enabled(); }, [basic](const bool& v) { basic->set_enabled(v); }, enabled))
        undo_stack()->push(command.release());
}

// The table starts afresh after an undo or a redo: the selection is put back.
void BasicHydraulicStructuresWindow::_undo()
{
    const QVector<int> rows = selected_rows();
    _table_model->undo();
    select_row(rows.isEmpty() ? 0 : std::min(rows.first(), _table_model->rowCount() - 1));
}

void BasicHydraulicStructuresWindow::_redo()
{
    const QVector<int> rows = selected_rows();
    _table_model->redo();
    select_row(rows.isEmpty() ? 0 : std::min(rows.first(), _table_model->rowCount() - 1));
}

void BasicHydraulicStructuresWindow::_update()
{
    _table_model->update();
    update_selection();
}
