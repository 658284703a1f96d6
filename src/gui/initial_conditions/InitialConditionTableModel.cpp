/*
 * Connects a reach's initial-condition rows to a table view. The delegate offers the KPs of the
 * cross-sections, each column converts its input with to_real, and generate replaces the rows
 * through an undoable command.
 */
#include "gui/initial_conditions/InitialConditionTableModel.h"

#include "core/model/river/RiverReach.h"
#include "core/tools/DecimalText.h"

#include <QComboBox>
#include <QSignalBlocker>

KpComboBoxDelegate::KpComboBoxDelegate(const RiverReach* reach, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _reach(reach)
{
}

QStringList KpComboBoxDelegate::choices(const QModelIndex&) const
{
    QStringList texts;
    for (const ProfileXYZPtr& profile : _reach->reach()->profiles())
        texts << decimal_text(profile->kp());
    return texts;
}

void KpComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // Without the blocker, setting the index would emit the combo box's change signals as if the
    // user had chosen.
    const QSignalBlocker quiet(combo);
    const auto* model = static_cast<const InitialConditionTableModel*>(index.model());
    const double kp = model->element(index.row())->kp();
    int chosen = -1;
    const std::vector<ProfileXYZPtr>& profiles = _reach->reach()->profiles();
    // Walks the profiles in the same order as choices, so the position found is also the combo
    // index; the first of several equal KPs wins.
    for (size_t i = 0; i < profiles.size() && chosen < 0; ++i)
        if (profiles[i]->kp() == kp)
            chosen = int(i);
    combo->setCurrentIndex(chosen);
}

namespace {

QMap<QString, Conversion> real_columns(const OrderedTexts& headers)
{
    QMap<QString, Conversion> conversions;
    for (const QString& key : headers.keys())
        conversions.insert(key, &to_real);
    return conversions;
}

}

InitialConditionTableModel::InitialConditionTableModel(std::shared_ptr<InitialConditions> data, QTableView* table_view,
    const OrderedTexts& table_headers, QAbstractItemDelegate* kp_delegate, QUndoStack* undo,
    std::shared_ptr<const TaveloTranslate> trad)
    : TaveloTableModelOf(std::move(data), table_view, table_headers, table_headers.keys(), real_columns(table_headers),
        undo, std::move(trad), { { QStringLiteral("kp"), kp_delegate } })
{
}

void InitialConditionTableModel::generate(GenerateCommand::Generator generator)
{
    // A generator may change the number of rows, hence a full reset, which must be closed on the
    // error path too.
    beginResetModel();
    try {
        // make throws before release is reached, so a failed generator pushes nothing. Otherwise
        // the stack takes ownership.
        _undo->push(GenerateCommand::make(_lst, std::move(generator)).release());
    } catch (...) {
        endResetModel();
        throw;
    }
    endResetModel();
}

QVariant InitialConditionTableModel::display(const Element& element, const QString& key) const
{
    return QString::number(element->get(key).toDouble(), 'f', 4);
}
