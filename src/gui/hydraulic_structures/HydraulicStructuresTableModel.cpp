/*
 * Edits hydraulic structures as a table of name, reach and KP, with undo. Reach and KP may both be
 * absent, shown by one translated text that is also the entry to pick for clearing them. A KP has
 * meaning within a reach, so choosing another reach clears it, and a typed KP is checked against
 * the reach's cross-sections before a command is made. Refused reach and KP input is thrown as an
 * exception carrying the message, while an unchanged reach or KP gives a null command.
 * StructureChoiceDelegate supplies the cell editor and commits its choice.
 */
#include "gui/hydraulic_structures/HydraulicStructuresTableModel.h"

#include "core/geometry/Reach.h"
#include "core/model/hydraulic_structures/StructurePlace.h"
#include "core/model/river/River.h"
#include "core/tools/DecimalText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <stdexcept>

namespace {

// A typed KP: stored as the export writes it, refused outside the reach,
// where the solver would refuse the whole run.
double typed_kp(const RiverReachPtr& reach, const QString& text, bool listed)
{
    const double kp = decimal_value(text);
    // The order matters: the reach is tested before it is dereferenced, and the count of sections
    // before the interval is sought, which also makes front() and back() valid in the last
    // message.
    if (!reach)
        throw std::invalid_argument(
            QCoreApplication::translate("HydraulicStructures", "choose the structure's reach first").toStdString());
    const Reach& sections = *reach->reach();
    if (sections.number_profiles() < 2)
        throw std::invalid_argument(
            QCoreApplication::translate("HydraulicStructures", "the reach %1 has fewer than two cross-sections")
                .arg(reach->name())
                .toStdString());
    if (!structure_place::interval(sections, kp))
        throw std::invalid_argument(
            QCoreApplication::translate("HydraulicStructures", "KP %1 lies outside the reach %2 (KP %3 to %4)")
                .arg(decimal_text(kp), reach->name(), decimal_text(sections.profiles().front()->kp()),
                    decimal_text(sections.profiles().back()->kp()))
                .toStdString());
    // A section's KP chosen from the list is that section's, to the last digit.
    return listed ? kp : structure_place::exported_kp(kp);
}

}

// The former reach and KP are remembered here, so the command must be built before either changes.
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
    // The KP was a position on the former reach and could lie outside the new one.
    _structure->set_input_kp(std::nullopt);
}

void hydraulic_structures::SetReachCommand::undo()
{
    _structure->set_input_reach(_old_reach);
    // The setter takes an optional QVariant, not an optional double; an absent KP must come back
    // absent rather than as a number.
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

// This text is compared with incoming values as well as shown, so the display, the choice lists
// and make_set_command must all take it from here.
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
    // The clearing entry is offered even for a row out of range or a structure without a reach.
    QStringList choices { not_associated() };
    if (row < 0 || row >= rowCount())
        return choices;
    if (const RiverReachPtr& reach = element(row)->input_reach())
        for (const double kp : reach->reach()->get_kp())
            choices << decimal_text(kp);
    return choices;
}

QString HydraulicStructuresTableModel::place_text(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    const Element structure = element(row);
    if (!structure->input_reach() || !structure->input_kp())
        return QString();
    // Looked up again on each call, because the reach's sections can change after the KP was
    // accepted.
    const auto sections = structure->sections();
    if (!sections)
        return QCoreApplication::translate("HydraulicStructures", "KP %1 lies outside the reach %2")
            .arg(decimal_text(*structure->input_kp()), structure->input_reach()->name());
    return QCoreApplication::translate("HydraulicStructures", "Between the cross-sections at KP %1 and %2")
        .arg(decimal_text(sections->first->kp()), decimal_text(sections->second->kp()));
}

QVariant HydraulicStructuresTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole && index.isValid() && column_key(index.column()) == QLatin1String("kp")) {
        const QString place = place_text(index.row());
        return place.isEmpty() ? QVariant() : QVariant(place);
    }
    return TaveloTableModelOf::data(index, role);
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
        // Stays null for the clearing text, which detaches the structure from its reach; an
        // unknown name is refused rather than taken as null.
        RiverReachPtr reach;
        if (text != not_associated()) {
            reach = _river->edge(text);
            if (!reach)
                throw std::invalid_argument("no reach named " + text.toStdString());
        }
        // Choosing the same reach again must make no command, since SetReachCommand would wipe the
        // KP.
        if (reach == structure->input_reach())
            return nullptr;
        return std::make_unique<hydraulic_structures::SetReachCommand>(structure, reach);
    }
    if (key == QLatin1String("kp")) {
        // The clearing text is tested before anything is parsed. Text equal to a listed KP counts
        // as listed even when typed, and keeps its parsed value; other text goes through
        // exported_kp.
        const std::optional<double> kp = text == not_associated()
            ? std::nullopt
            : std::optional<double>(typed_kp(structure->input_reach(), text.trimmed(), kp_choices(row).contains(text)));
        if (kp == structure->input_kp())
            return nullptr;
        // The lambdas hold the structure, not the row, so undo reaches the right one even after
        // rows have moved.
        return SetCommand<std::optional<double>>::make([structure] { return structure->input_kp(); },
            [structure](const std::optional<double>& v) {
                structure->set_input_kp(v ? std::optional<QVariant>(*v) : std::nullopt);
            },
            kp);
    }
    return TaveloTableModelOf::make_set_command(row, key, value);
}

StructureChoiceDelegate::StructureChoiceDelegate(Choices choices, QObject* parent, bool editable)
    : TaveloComboBoxDelegate(parent)
    , _choices(std::move(choices))
    , _editable(editable)
{
}

QWidget* StructureChoiceDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!_editable)
        return TaveloComboBoxDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // A typed KP is no new choice: the list stays the reach's sections.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // "15" typed is 15 m, not the first listed KP that starts so.
    combo->setCompleter(nullptr);
    // Filled before the signals are connected: adding the first item to an empty combo box changes
    // its current index, which would commit at once.
    combo->addItems(choices(index));
    auto* self = const_cast<StructureChoiceDelegate*>(this);
    QPointer<QComboBox> guarded(combo);
    // Once only: closing the editor moves the focus, which would finish it again.
    const auto commit = [self, guarded] {
        if (!guarded || guarded->property("committed").toBool())
            return;
        // Set before the signals go out, because closeEditor can bring editingFinished back here
        // while it is still running.
        guarded->setProperty("committed", true);
        // The data goes first, while the editor is still there to be read.
        emit self->commitData(guarded);
        emit self->closeEditor(guarded);
    };
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, commit);
    // Enter and loss of focus both arrive here, so leaving the cell commits the typed text.
    connect(combo->lineEdit(), &QLineEdit::editingFinished, this, commit);
    return combo;
}
