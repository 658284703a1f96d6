/*
 * Turns edits in the table of sets and in the table of layers into undo commands. Each
 * make_set_command() converts the cell value, compares it with the current one and returns null if
 * they are equal, so an edit without effect makes no command. The column key decides which command
 * is built.
 */
#include "gui/sediment_layer/SedimentLayerTableModels.h"

using namespace sediment_layer;

namespace {

const OrderedTexts& headers(const TaveloTranslate& trad) { return *trad.get_dict(QStringLiteral("table_headers")); }

// The displayed "SL<n>" or "Layer<n>" of an unnamed element is no new name.
template <class Command, class E>
std::unique_ptr<QUndoCommand> rename(const std::shared_ptr<E>& element, const QString& name)
{
    // Compares with the displayed name, not the stored one: confirming "SL3" on an unnamed set
    // that shows "SL3" leaves it unnamed.
    if (name == element->name())
        return nullptr;
    return std::make_unique<Command>(element, name);
}

template <class Command, class E, class V>
std::unique_ptr<QUndoCommand> set_value(const std::shared_ptr<E>& element, const V& old_value, const V& new_value)
{
    if (old_value == new_value)
        return nullptr;
    return std::make_unique<Command>(element, new_value);
}

}

SedimentLayerListModel::SedimentLayerListModel(std::shared_ptr<SedimentLayerList> sets, QTableView* view,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad)
    : TaveloTableModelOf(
        std::move(sets), view, headers(*trad), { QStringLiteral("name"), QStringLiteral("comment") }, {}, undo, trad)
{
}

std::unique_ptr<QUndoCommand> SedimentLayerListModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    const SedimentLayerPtr sl = element(row);
    const QString text = to_text(value).toString();
    if (key == QLatin1String("name"))
        return rename<SetNameCommand>(sl, text);
    // The name and comment columns are the two passed to the base model, so any key but the name
    // is taken as the comment. A further editable column needs its own test above.
    return set_value<SetCommentCommand>(sl, sl->comment(), text);
}

LayerTableModel::LayerTableModel(
    SedimentLayerPtr sl, QTableView* view, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad)
    : TaveloTableModelOf(std::move(sl), view, headers(*trad), headers(*trad).keys(), {}, undo, trad)
{
}

std::unique_ptr<QUndoCommand> LayerTableModel::make_set_command(int row, const QString& key, const QVariant& value)
{
    const LayerPtr layer = element(row);
    // The name is handled before the conversion to a number, which applies to the other columns.
    if (key == QLatin1String("name"))
        return rename<layer::SetNameCommand>(layer, to_text(value).toString());
    const double number = to_real(value).toDouble();
    if (key == QLatin1String("height"))
        return set_value<layer::SetHeightCommand>(layer, layer->height(), number);
    if (key == QLatin1String("d50"))
        return set_value<layer::SetD50Command>(layer, layer->d50(), number);
    if (key == QLatin1String("sigma"))
        return set_value<layer::SetSigmaCommand>(layer, layer->sigma(), number);
    // Any key not matched above ends here, so a new key in the header dictionary would write to
    // the critical constraint unless it gets its own branch.
    return set_value<layer::SetCriticalConstraintCommand>(layer, layer->critical_constraint(), number);
}
