/*
 * Backs the table of the study's hydraulic structures, where each row has a name, an input reach
 * and a KP on that reach. The choice lists and the displayed cells share one "not associated"
 * text, which make_set_command turns back into an empty reach or KP. Changing the reach is a
 * command of its own because it also clears the KP; the KP and the name are plain value changes.
 */
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"

#include "core/model/river/River.h"
#include "core/tools/DecimalText.h"

#include <stdexcept>

// The former reach and KP are captured at construction, so the command must be created before the
// structure is changed.
hydraulic_structures::SetReachCommand::SetReachCommand(HydraulicStructurePtr structure, RiverReachPtr reach)
    : _structure(std::move(structure))
    , _old_reach(_structure->input_reach())
    , _old_kp(_structure->input_kp())
    , _new_reach(std::move(reach))
{
}

void hydraulic_structures::SetReachCommand::redo()
{
    _structure->set_input_reach(_new_reach);
    _structure->set_input_kp(std::nullopt);
}

void hydraulic_structures::SetReachCommand::undo()
{
    // The reach goes back before the KP, which was chosen on it.
    _structure->set_input_reach(_old_reach);
    _structure->set_input_kp(_old_kp ? std::optional<QVariant>(*_old_kp) : std::nullopt);
}

HydraulicStructuresTableModel::HydraulicStructuresTableModel(std::shared_ptr<HydraulicStructureList> data,
    const River* river, QTableView* table_view, const OrderedTexts& table_headers, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QMap<QString, QAbstractItemDelegate*> delegates)
    : TaveloTableModelOf(std::move(data), table_view, table_headers, table_headers.keys(), {}, undo, std::move(trad),
        std::move(delegates))
    , _river(river)
{
}

// Used both to show an unset cell and to recognise that choice when it is edited, so the two agree
// in any language.
QString HydraulicStructuresTableModel::not_associated() const
{
    return (*_trad)[QStringLiteral("not_associated")].value_or(QString());
}

QStringList HydraulicStructuresTableModel::reach_choices() const
{
    return QStringList { not_associated() } + _river->edges_names();
}

QStringList HydraulicStructuresTableModel::kp_choices(int row) const
{
    QStringList choices { not_associated() };
    // An invalid row, such as -1 for no cell, offers only the unset choice, as does a structure
    // without a reach.
    if (row < 0 || row >= rowCount())
        return choices;
    if (const RiverReachPtr& reach = element(row)->input_reach())
        for (const double kp : reach->reach()->get_kp())
            choices << decimal_text(kp);
    return choices;
}

QVariant HydraulicStructuresTableModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("reach"))
        return element->input_reach() ? element->input_reach()->name() : not_associated();
    if (key == QLatin1String("kp"))
        return element->input_kp() ? decimal_text(*element->input_kp()) : not_associated();
    return element->name();
}

std::unique_ptr<QUndoCommand> HydraulicStructuresTableModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    const Element structure = element(row);
    const QString text = value.toString();
    if (key == QLatin1String("reach")) {
        RiverReachPtr reach;
        // The unset choice leaves the pointer null, which clears the reach; an unknown name throws
        // instead, so that it cannot clear it by accident.
        if (text != not_associated()) {
            reach = _river->edge(text);
            if (!reach)
                throw std::invalid_argument("no reach named " + text.toStdString());
        }
        // Without this test, picking the current reach again would clear the KP.
        if (reach == structure->input_reach())
            return nullptr;
        return std::make_unique<hydraulic_structures::SetReachCommand>(structure, reach);
    }
    if (key == QLatin1String("kp")) {
        const std::optional<double> kp
            = text == not_associated() ? std::nullopt : std::optional<double>(to_real(value).toDouble());
        // The lambdas hold the structure and not its row, so undo still reaches the right one
        // after the list has been sorted.
        return SetCommand<std::optional<double>>::make([structure] { return structure->input_kp(); },
            [structure](const std::optional<double>& v) {
                structure->set_input_kp(v ? std::optional<QVariant>(*v) : std::nullopt);
            },
            kp);
    }
    return TaveloTableModelOf::make_set_command(row, key, value);
}

// The function is kept rather than a list, so each request sees the network and the row's reach as
// they are then.
StructureChoiceDelegate::StructureChoiceDelegate(Choices choices, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _choices(std::move(choices))
{
}
