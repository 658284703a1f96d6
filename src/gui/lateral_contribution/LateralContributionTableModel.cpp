/*
 * Shows one sub-list of the river's lateral contributions as an editable table. display() turns
 * type codes and missing reaches into words, the combo delegates offer those same words, and
 * make_set_command() matches the chosen word back to a type or reach. The wording must therefore
 * agree in all three places. An edit that changes nothing yields a null command, and a refused one
 * throws std::invalid_argument.
 */
#include "gui/lateral_contribution/LateralContributionTableModel.h"

#include "core/geometry/Reach.h"
#include "core/tools/DecimalText.h"
#include "core/tools/TableText.h"

#include "gui/lateral_contribution/LCTranslate.h"
#include "gui/lateral_contribution/SeriesValues.h"
#include <QCoreApplication>

#include <QHeaderView>
#include <QTableView>

using namespace lateral_contribution;

// The base is initialised before the members and still reads river and trad, so both are moved
// only afterwards. The converters on the two KP columns apply to_finite_real to typed values.
LateralContributionTableModel::LateralContributionTableModel(std::shared_ptr<River> river, const QString& tab,
    QTableView* view, QUndoStack* undo, std::shared_ptr<const LCTranslate> trad, QAbstractItemDelegate* type_delegate,
    QAbstractItemDelegate* edge_delegate)
    : TaveloTableModelOf(
        std::make_shared<LateralContributionTab>(LateralContributionTab { river->lateral_contribution(), tab }), view,
        *trad->get_dict(QStringLiteral("table_headers")), trad->get_dict(QStringLiteral("table_headers"))->keys(),
        { { QStringLiteral("begin_kp"), &to_finite_real }, { QStringLiteral("end_kp"), &to_finite_real } }, undo, trad,
        { { QStringLiteral("type"), type_delegate }, { QStringLiteral("edge"), edge_delegate } })
    , _river(std::move(river))
    , _words(std::move(trad))
{
}

QString LateralContributionTableModel::not_associated() const
{
    return _words->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
}

QStringList LateralContributionTableModel::type_choices() const
{
    QStringList names;
    for (const LateralContribution::Type& type : LateralContribution::types())
        if (type.tabs.contains(tab()))
            names << _words->long_name(type.code);
    return names;
}

QStringList LateralContributionTableModel::edge_choices() const
{
    // Entry 0 is reserved for no reach, so reach i of the network stands at i + 1;
    // make_set_command() relies on this offset.
    QStringList names { not_associated() };
    for (const RiverReachPtr& reach : _river->edges())
        names << reach->name();
    return names;
}

void LateralContributionTableModel::refresh()
{
    // The header's count is what the view last knew, while rowCount() reads the list as it is now.
    // If undo elsewhere cut three rows to two, they differ and the view needs a reset; if they
    // agree, updating the cells keeps the selection.
    if (_table_view->verticalHeader()->count() == rowCount()) {
        update();
        return;
    }
    beginResetModel();
    endResetModel();
}

QVariant LateralContributionTableModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("type"))
        return _words->long_name(element->lctype());
    if (key == QLatin1String("edge") && !element->has_edge())
        return not_associated();
    if (key == QLatin1String("begin_kp") || key == QLatin1String("end_kp"))
        return real_to_text(Ops::field(element, key).toDouble());
    return Ops::field(element, key);
}

std::unique_ptr<QUndoCommand> LateralContributionTableModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    const LateralContributionPtr contribution = element(row);
    if (key == QLatin1String("type")) {
        // The combo returns a long name, so the code is found by translating each type this
        // sub-list allows and comparing.
        for (const LateralContribution::Type& type : LateralContribution::types())
            if (type.tabs.contains(tab()) && _words->long_name(type.code) == value.toString()) {
                if (type.code == contribution->lctype())
                    return nullptr;
                // The conversion is made once, here; the command then swaps the two objects on
                // redo and undo.
                return std::make_unique<SetTypeCommand>(_data, row, contribution->convert(type.code));
            }
        throw std::invalid_argument("no type '" + value.toString().toStdString() + "' in this sub-list");
    }
    if (key == QLatin1String("edge")) {
        const int choice = edge_choices().indexOf(value.toString());
        if (choice < 0)
            throw std::invalid_argument("no reach '" + value.toString().toStdString() + "'");
        // Choice 0 becomes a null reach and choice 2 becomes edges()[1]. The comparison below is
        // by pointer, so picking the present reach again gives no command.
        RiverReachPtr reach = choice == 0 ? RiverReachPtr() : _river->edges().at(size_t(choice - 1));
        if (reach == contribution->edge())
            return nullptr;
        return std::make_unique<SetEdgeCommand>(contribution, std::move(reach));
    }
    if ((key == QLatin1String("begin_kp") || key == QLatin1String("end_kp")) && contribution->has_edge()) {
        // The model keeps its KP for one outside the reach: say so here, or
        // the cell would seem to take the value and show the old one.
        const double kp = to_finite_real(value).toDouble();
        // The check applies only with a reach: on one running from KP 0 to 1000, 1200 is refused,
        // while an unassociated contribution has no range to compare with.
        if (!contribution->in_range(kp)) {
            const ReachPtr& reach = contribution->edge()->reach();
            throw std::invalid_argument(QCoreApplication::translate(
                "LateralContribution", "KP %1 is outside reach “%2”, which runs from KP %3 to KP %4")
                                            .arg(decimal_text(kp), contribution->edge()->name(),
                                                decimal_text(reach->get_kp_min()), decimal_text(reach->get_kp_max()))
                                            .toStdString());
        }
    }
    return TaveloTableModelOf::make_set_command(row, key, value);
}

// The member pointer selects type_choices() or edge_choices(), so one class serves both combo
// columns.
LateralContributionDelegate::LateralContributionDelegate(Choices choices, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _choices(choices)
{
}

QStringList LateralContributionDelegate::choices(const QModelIndex&) const
{
    // The model's constructor takes the delegates, so they exist before it and are given it later
    // through set_model(); until then the list is empty.
    return _model ? (_model->*_choices)() : QStringList();
}
