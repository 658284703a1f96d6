/*
 * Edits the basic structures of a hydraulic structure, and the parameters of one of them, as
 * tables with undo. A cell edit reaches make_set_command, which returns a command, or null when
 * nothing is to change. Changing a type swaps the whole object for a converted one, whereas a
 * parameter edit changes a value in place. The parameter table is pointed at another basic
 * structure through set_basic.
 */
#include "gui/hydraulic_structures/BasicHydraulicStructuresTableModel.h"

#include "core/tools/Logger.h"

#include <stdexcept>

// The old object is read from the row here, so the command must be built before the list changes.
// It is read through _structure because the argument has already been moved from.
hydraulic_structures::SetTypeCommand::SetTypeCommand(HydraulicStructurePtr structure, int row, BasicHSPtr converted)
    : _structure(std::move(structure))
    , _row(row)
    , _old(_structure->basic_structure(row))
    , _new(std::move(converted))
{
}

void hydraulic_structures::SetTypeCommand::redo() { replace(_old, _new); }

void hydraulic_structures::SetTypeCommand::undo() { replace(_new, _old); }

void hydraulic_structures::SetTypeCommand::replace(const BasicHSPtr& out, const BasicHSPtr& in)
{
    // Removing first frees the row, so the other object lands in the same place: in A, B, C with
    // row 1, B goes, and X inserted at 1 gives A, X, C.
    _structure->delete_({ out });
    _structure->insert(_row, in);
}

BasicHydraulicStructuresTableModel::BasicHydraulicStructuresTableModel(HydraulicStructurePtr data,
    QTableView* table_view, const OrderedTexts& table_headers, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad, QMap<QString, QAbstractItemDelegate*> delegates, Confirm confirm)
    : TaveloTableModelOf(std::move(data), table_view, table_headers, table_headers.keys(), {}, undo, std::move(trad),
        std::move(delegates))
    , _confirm(std::move(confirm))
{
}

QStringList BasicHydraulicStructuresTableModel::type_choices() const
{
    // Keeps the order of BasicHS::types(), because make_set_command turns a position in this list
    // back into a type. A type without a long name shows its code.
    QStringList names;
    const OrderedTexts* long_names = _trad->get_dict(QStringLiteral("long_types"));
    for (const BasicHS::Type& type : BasicHS::types())
        names << long_names->value(type.code).value_or(type.code);
    return names;
}

QVariant BasicHydraulicStructuresTableModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("type"))
        return _trad->get_dict(QStringLiteral("long_types"))->value(element->type()).value_or(element->type());
    return element->name();
}

std::unique_ptr<QUndoCommand> BasicHydraulicStructuresTableModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    if (key != QLatin1String("type"))
        return TaveloTableModelOf::make_set_command(row, key, value);
    const int index = type_choices().indexOf(value.toString());
    if (index < 0)
        throw std::invalid_argument("no basic structure type " + value.toString().toStdString());
    const QString& code = BasicHS::types()[size_t(index)].code;
    const Element basic = element(row);
    if (code == basic->type())
        return nullptr;
    // The question comes before convert(), so a refusal builds nothing.
    if (basic->type() != QLatin1String("ND") && !_confirm())
        return nullptr;
    return std::make_unique<hydraulic_structures::SetTypeCommand>(
        _lst, row, basic->convert(code, _lst->section_levels()));
}

BasicHSParametersTableModel::BasicHSParametersTableModel(QTableView* table_view, const OrderedTexts& table_headers,
    QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad)
    : TaveloTableModelOf(nullptr, table_view, table_headers, { QStringLiteral("value") }, {}, undo, std::move(trad))
{
}

void BasicHSParametersTableModel::set_basic(BasicHSPtr basic)
{
    beginResetModel();
    // Both pointers must name the same object, and they change inside a reset so that views drop
    // their indexes into the former parameters.
    _data = _lst = std::move(basic);
    endResetModel();
}

QVariant BasicHSParametersTableModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("value"))
        return element->stored_value();
    return _trad->get_dict(QStringLiteral("parameter_labels"))->value(element->name()).value_or(QString());
}

std::unique_ptr<QUndoCommand> BasicHSParametersTableModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    const Element parameter = element(row);
    try {
        // A temporary BHSValue converts the input by the parameter's own type, leaving the stored
        // value alone. If that throws, the error is logged and null is returned, so the parameter
        // stays as it was.
        return make_field_set_command<BasicHS>(parameter, key, value,
            [&parameter](const QVariant& v) { return BHSValue(parameter->name(), parameter->type(), v).value(); });
    } catch (const std::exception& error) {
        logger::error(QStringLiteral("Parameter '%1': %2").arg(parameter->name(), QString::fromUtf8(error.what())));
        return nullptr;
    }
}
