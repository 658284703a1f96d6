/*
 * Shows the river's reservoirs in a two-column table and turns cell edits into undo commands. A
 * changed name becomes a SetNameCommand and a changed node a SetNodeCommand, while an edit that
 * changes nothing yields no command. The node delegate asks this model for its choices, so the
 * text for "no node" is the same in the list, the cell and the edit.
 */
#include "gui/reservoir/ReservoirListModel.h"

#include <QHeaderView>
#include <QTableView>

using namespace reservoir;

// The base is built from river before _river takes it over by move.
ReservoirListModel::ReservoirListModel(std::shared_ptr<River> river, QTableView* view, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QAbstractItemDelegate* node_delegate)
    : TaveloTableModelOf(river->reservoir(), view, *trad->get_dict(QStringLiteral("table_headers")),
        { QStringLiteral("name"), QStringLiteral("node") }, {}, undo, trad,
        { { QStringLiteral("node"), node_delegate } })
    , _river(std::move(river))
{
}

QString ReservoirListModel::not_associated() const
{
    return _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
}

QStringList ReservoirListModel::node_choices() const
{
    QStringList names { not_associated() };
    for (const RiverNodePtr& node : _river->nodes())
        if (_river->is_internal_node(*node))
            names << node->name();
    return names;
}

void ReservoirListModel::refresh()
{
    // A reset would drop the selection after each edit in this window.
    if (_table_view->verticalHeader()->count() == rowCount()) {
        // The header still holds the row count of the last reset, so equal counts mean that
        // repainting is enough.
        update();
        return;
    }
    beginResetModel();
    endResetModel();
}

QVariant ReservoirListModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("node") && !element->has_node())
        return not_associated();
    return Ops::field(element, key);
}

std::unique_ptr<QUndoCommand> ReservoirListModel::make_set_command(int row, const QString& key, const QVariant& value)
{
    const ReservoirPtr reservoir = element(row);
    if (key == QLatin1String("name")) {
        // The displayed "R<n>" of an unnamed reservoir is no new name.
        if (value.toString() == reservoir->name())
            return nullptr;
        return std::make_unique<SetNameCommand>(reservoir, value.toString());
    }
    // The "not associated" text stands for a null node, which detaches the reservoir.
    RiverNodePtr node = value.toString() == not_associated() ? RiverNodePtr() : _river->node(value.toString());
    if (node == reservoir->node())
        return nullptr;
    return std::make_unique<SetNodeCommand>(*_data, reservoir, std::move(node));
}

QStringList ReservoirNodeDelegate::choices(const QModelIndex&) const
{
    // The delegate exists before the model, so it offers no choices until set_model() is called.
    return _model ? _model->node_choices() : QStringList();
}
