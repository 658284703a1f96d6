#include "gui/hydraulic_structures/HydraulicStructuresWindow.h"

#include "core/model/river/River.h"
#include "core/model/study/Study.h"
#include "core/tools/Logger.h"
#include "gui/framework/plot/TaveloCanvas.h"
#include "gui/framework/plot/TaveloPlotToolbar.h"
#include "gui/hydraulic_structures/BasicHydraulicStructuresWindow.h"
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"
#include "gui/hydraulic_structures/StructurePlots.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QTableView>
#include <QVBoxLayout>

HydraulicStructuresTranslate::HydraulicStructuresTranslate()
{
    add("HydraulicStructures", QString::fromLatin1(HydraulicStructuresWindow::_tavelo_name), "Hydraulic Structures");
    add("HydraulicStructures", QStringLiteral("unit_x"), "X (m)");
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("name"), "Name");
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("reach"), "Reach");
    add_sub(QStringLiteral("table_headers"), "HydraulicStructures", QStringLiteral("kp"), "KP (m)");
}

QVector<FormObject> HydraulicStructuresWindow::form_objects()
{
    return { { &QTableView::staticMetaObject, QStringLiteral("tableView") },
        { &QCheckBox::staticMetaObject, QStringLiteral("checkBox") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout") },
        { &QVBoxLayout::staticMetaObject, QStringLiteral("verticalLayout_2") },
        { &QAction::staticMetaObject, QStringLiteral("action_add") },
        { &QAction::staticMetaObject, QStringLiteral("action_delete") },
        { &QAction::staticMetaObject, QStringLiteral("action_edit") } };
}

namespace {

// A canvas under its navigation toolbar, in the form's layout.
std::pair<TaveloCanvas*, TaveloPlotToolbar*> plot_area(QWidget* window, QVBoxLayout* layout)
{
    auto* canvas = new TaveloCanvas(5, 4, 100, window);
    auto* toolbar = new TaveloPlotToolbar(canvas, window);
    layout->addWidget(toolbar);
    layout->addWidget(canvas);
    return { canvas, toolbar };
}

}

HydraulicStructuresWindow::HydraulicStructuresWindow(Study* study, QWidget* parent)
    : TaveloWindow(window_class<HydraulicStructuresWindow>(),
        HydraulicStructuresTranslate()[QString::fromLatin1(_tavelo_name)].value_or(QString()) + QStringLiteral(" - ")
            + study->name(),
        study, nullptr, std::make_shared<HydraulicStructuresTranslate>(), parent)
    , _structures(study->river()->hydraulic_structures())
{
    auto* view = find<QTableView>(QStringLiteral("tableView"));
    auto* reaches
        = new StructureChoiceDelegate([this](const QModelIndex&) { return _table_model->reach_choices(); }, this);
    auto* kps = new StructureChoiceDelegate(
        [this](const QModelIndex& index) { return _table_model->kp_choices(index.row()); }, this);
    _table_model = make_table_model<HydraulicStructuresTableModel>(_structures, study->river().get(), view,
        *_trad->get_dict(QStringLiteral("table_headers")), undo_stack(), _trad,
        QMap<QString, QAbstractItemDelegate*> { { QStringLiteral("reach"), reaches }, { QStringLiteral("kp"), kps } });

    const auto [profile_canvas, profile_toolbar] = plot_area(this, find<QVBoxLayout>(QStringLiteral("verticalLayout")));
    _profile_plot = std::make_unique<StructureProfilePlot>(_trad, profile_canvas, profile_toolbar);
    const auto [section_canvas, section_toolbar]
        = plot_area(this, find<QVBoxLayout>(QStringLiteral("verticalLayout_2")));
    _section_plot = std::make_unique<StructureSectionPlot>(_trad, section_canvas, section_toolbar);

    const std::pair<const char*, void (HydraulicStructuresWindow::*)()> actions[] = {
        { "action_add", &HydraulicStructuresWindow::add },
        { "action_delete", &HydraulicStructuresWindow::delete_ },
        { "action_edit", &HydraulicStructuresWindow::edit },
    };
    for (const auto& [name, operation] : actions) {
        const auto op = operation;
        connect(find<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
            [this, op] { run_action([this, op] { (this->*op)(); }); });
    }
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
HydraulicStructuresWindow::~HydraulicStructuresWindow()
{
    find<QTableView>(QStringLiteral("tableView"))->selectionModel()->disconnect(this);
    undo_stack()->disconnect(this);
    _table_model->disconnect(this);
}

QVector<int> HydraulicStructuresWindow::selected_rows() const { return _table_model->selected_rows(); }

HydraulicStructurePtr HydraulicStructuresWindow::first_selected() const
{
    const QVector<int> rows = selected_rows();
    // The list may have shrunk behind a selection the view still holds.
    return rows.isEmpty() || rows.first() >= _table_model->rowCount() ? nullptr : _table_model->element(rows.first());
}

void HydraulicStructuresWindow::select_row(int row)
{
    auto* view = find<QTableView>(QStringLiteral("tableView"));
    if (row >= 0 && row < _table_model->rowCount())
        view->selectRow(row);
}

void HydraulicStructuresWindow::update_selection()
{
    const HydraulicStructurePtr structure = first_selected();
    auto* check = find<QCheckBox>(QStringLiteral("checkBox"));
    check->setEnabled(structure != nullptr);
    check->setChecked(structure ? structure->enabled() : true);
    _profile_plot->set_structure(structure);
    _profile_plot->draw();
    _section_plot->set_structure(structure);
    _section_plot->draw();
}

void HydraulicStructuresWindow::add()
{
    const QVector<int> rows = selected_rows();
    _table_model->add(rows.isEmpty() ? 0 : rows.first());
}

void HydraulicStructuresWindow::delete_() { _table_model->delete_(selected_rows()); }

void HydraulicStructuresWindow::edit()
{
    for (const int row : selected_rows()) {
        const HydraulicStructurePtr structure = _table_model->element(row);
        if (sub_window_exists<BasicHydraulicStructuresWindow>({ _study, nullptr, structure.get() }))
            continue;
        auto* window = new BasicHydraulicStructuresWindow(structure, _study, this);
        window->show();
    }
}

void HydraulicStructuresWindow::set_enabled(bool enabled)
{
    const HydraulicStructurePtr structure = first_selected();
    if (!structure)
        return;
    if (auto command = SetCommand<bool>::make([structure] { return structure->enabled(); },
            [structure](const bool& v) { structure->set_enabled(v); }, enabled))
        undo_stack()->push(command.release());
}

// The table starts afresh after an undo or a redo: the selection is put back.
void HydraulicStructuresWindow::_undo()
{
    const QVector<int> rows = selected_rows();
    _table_model->undo();
    select_row(rows.isEmpty() ? 0 : std::min(rows.first(), _table_model->rowCount() - 1));
}

void HydraulicStructuresWindow::_redo()
{
    const QVector<int> rows = selected_rows();
    _table_model->redo();
    select_row(rows.isEmpty() ? 0 : std::min(rows.first(), _table_model->rowCount() - 1));
}

void HydraulicStructuresWindow::_copy() { logger::info(QStringLiteral("Hydraulic structures: copy is not available")); }

void HydraulicStructuresWindow::_paste()
{
    logger::info(QStringLiteral("Hydraulic structures: paste is not available"));
}

void HydraulicStructuresWindow::_update()
{
    _table_model->update();
    update_selection();
}

// Reaches and cross-sections are shown by name and KP: the network and
// geometry editors change what the table and the plots show.
void HydraulicStructuresWindow::_propagated_update(Modules key)
{
    if (!(key & (Modules::NETWORK | Modules::GEOMETRY)))
        return;
    _update();
}
