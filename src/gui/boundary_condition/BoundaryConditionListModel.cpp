/*
 * Shows one sub-list as a table of names, types and nodes, and turns edited cells into undo
 * commands. Codes and nodes become translated text in display(), the delegates offer texts built
 * by the same helpers, and make_set_command() searches for the chosen text to get back to the code
 * or node. The texts offered and the texts searched for must therefore come from the same
 * dictionaries.
 */
#include "gui/boundary_condition/BoundaryConditionListModel.h"

#include <QHeaderView>
#include <QTableView>

using namespace boundary_condition;

// The base class is initialised before _river, so `river` still holds its pointer when the
// condition list is taken from it; the move comes last.
BoundaryConditionListModel::BoundaryConditionListModel(std::shared_ptr<River> river, const QString& tab,
    QTableView* view, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad,
    QAbstractItemDelegate* type_delegate, QAbstractItemDelegate* node_delegate)
    : TaveloTableModelOf(std::make_shared<BoundaryConditionTab>(BoundaryConditionTab { river->boundary_condition(), tab }),
        view, *trad->get_dict(QStringLiteral("table_headers")),
        { QStringLiteral("name"), QStringLiteral("type"), QStringLiteral("node") }, {}, undo, trad,
        { { QStringLiteral("type"), type_delegate }, { QStringLiteral("node"), node_delegate } })
    , _river(std::move(river))
{
}

QString BoundaryConditionListModel::not_associated() const
{
    // A missing translation gives an empty string here, whereas long_name() falls back to the code
    // itself.
    return _trad->get_dict(QStringLiteral("global"))->value(QStringLiteral("not_associated")).value_or(QString());
}

QString BoundaryConditionListModel::long_name(const QString& code) const
{
    return _trad->get_dict(QStringLiteral("long_types"))->value(code).value_or(code);
}

QStringList BoundaryConditionListModel::type_choices() const
{
    QStringList names;
    for (const BoundaryCondition::Type& type : BoundaryCondition::types())
        if (type.tabs.contains(tab()))
            names << long_name(type.code);
    return names;
}

QStringList BoundaryConditionListModel::node_choices(int row) const
{
    QStringList names { not_associated() };
    // A row outside the table leaves the condition null, and the loop then offers all nodes
    // unfiltered.
    const BoundaryConditionPtr condition = row >= 0 && row < rowCount() ? element(row) : nullptr;
    for (const RiverNodePtr& node : _river->nodes())
        if (!condition || node == condition->node()
            || BoundaryCondition::applies_at(condition->bctype(), BoundaryCondition::place_of(*_river, *node)))
            names << node->name();
    return names;
}

void BoundaryConditionListModel::refresh()
{
    // A reset would drop the selection after each edit in this window.
    if (_table_view->verticalHeader()->count() == rowCount()) {
        // The header holds the row count the view last learnt of. If it says 5 and the data now
        // has 6, rows changed elsewhere and only a reset brings the view in step.
        update();
        return;
    }
    beginResetModel();
    endResetModel();
}

QVariant BoundaryConditionListModel::display(const Element& element, const QString& key) const
{
    if (key == QLatin1String("type"))
        return long_name(element->bctype());
    if (key == QLatin1String("node") && !element->has_node())
        return not_associated();
    return Ops::field(element, key);
}

std::unique_ptr<QUndoCommand> BoundaryConditionListModel::make_set_command(
    int row, const QString& key, const QVariant& value)
{
    const BoundaryConditionPtr condition = element(row);
    const QString text = value.toString();
    if (key == QLatin1String("name")) {
        // The displayed "B<n>" of an unnamed condition is no new name.
        if (text == condition->name())
            return nullptr;
        return std::make_unique<SetNameCommand>(condition, text);
    }
    if (key == QLatin1String("type")) {
        // The cell holds the long name, so the code is found by translating the codes allowed in
        // this sub-list until one matches. Choosing the present type returns null, which spares a
        // needless conversion to a new object.
        for (const BoundaryCondition::Type& type : BoundaryCondition::types())
            if (type.tabs.contains(tab()) && long_name(type.code) == text) {
                if (type.code == condition->bctype())
                    return nullptr;
                return std::make_unique<SetTypeCommand>(_data, row, condition->convert(type.code));
            }
        throw std::invalid_argument("no type '" + text.toStdString() + "' in this sub-list");
    }
    // A null node is a valid choice, meaning detach, so the text must be tested again to tell it
    // from an unknown name.
    RiverNodePtr node = text == not_associated() ? RiverNodePtr() : _river->node(text);
    if (!node && text != not_associated())
        throw std::invalid_argument("no node '" + text.toStdString() + "'");
    if (node == condition->node())
        return nullptr;
    return std::make_unique<SetNodeCommand>(*_data, condition, std::move(node));
}

::SortCommand<BoundaryConditionTab>::Sorter BoundaryConditionListModel::sorter() const
{
    // Names compare as text, so "B10" sorts before "B2".
    return [](BoundaryConditionTab& sub, bool reverse) {
        sub.list->sort(sub.tab, reverse,
            [](const BoundaryCondition& a, const BoundaryCondition& b) { return a.name() < b.name(); });
    };
}

BoundaryConditionDelegate::BoundaryConditionDelegate(Choices choices, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _choices(std::move(choices))
{
}

QStringList BoundaryConditionDelegate::choices(const QModelIndex& index) const
{
    // The delegate exists before its model, whose constructor takes it; until set_model() is
    // called the list is empty.
    return _model ? _choices(*_model, index.row()) : QStringList();
}
