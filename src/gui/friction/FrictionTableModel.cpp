/*
 * Makes the friction zones of a reach editable as a table, with undo commands for the changes. KP
 * cells take the generic path: ListOps finds the field by its key and to_real converts the text.
 * Coefficient cells refer to pairs of the river, so display(), make_set_command() and the combo
 * box delegate treat them apart, linked by the text form of the pair. Adding a zone has its own
 * command because a new zone must be attached to its reach.
 */
#include "gui/friction/FrictionTableModel.h"

#include "core/model/river/River.h"
#include "core/model/stricklers/StricklersList.h"
#include "core/tools/DecimalText.h"

#include <stdexcept>

QVariant ListOps<FrictionList>::field(const Element& e, const QString& key)
{
    // The coefficient keys are not fields here and would throw, so display() and
    // make_set_command() test for them first.
    if (key == QLatin1String("begin_kp"))
        return e->begin_kp();
    if (key == QLatin1String("end_kp"))
        return e->end_kp();
    throw std::invalid_argument("no friction field " + key.toStdString());
}

void ListOps<FrictionList>::set_field(const Element& e, const QString& key, const QVariant& value)
{
    if (key == QLatin1String("begin_kp"))
        e->set_begin_kp(value.toDouble());
    else if (key == QLatin1String("end_kp"))
        e->set_end_kp(value.toDouble());
    else
        throw std::invalid_argument("no friction field " + key.toStdString());
}

namespace friction {

AddCommand::AddCommand(RiverReach* reach, int row)
    : _reach(reach)
    , _row(row)
{
}

void AddCommand::redo()
{
    // push() runs the first redo, when _zone is still null. Later redos must put back the same
    // object, since cell edits further up the stack captured that zone.
    if (_zone) {
        _reach->frictions()->insert(_row, _zone);
        return;
    }
    _zone = _reach->frictions()->new_(_row);
    _zone->set_edge(_reach);
}

// The zone is removed by identity, not by row, and _zone keeps it for the next redo.
void AddCommand::undo() { _reach->frictions()->delete_({ _zone }); }

ComboBoxDelegate::ComboBoxDelegate(const River* river, QString not_defined, QObject* parent)
    : TaveloComboBoxDelegate(parent)
    , _river(river)
    , _not_defined(std::move(not_defined))
{
}

QStringList ComboBoxDelegate::choices(const QModelIndex&) const
{
    QStringList texts { _not_defined };
    for (const StricklersPtr& pair : _river->stricklers()->stricklers())
        texts << pair->to_string();
    return texts;
}

}

namespace {

const QString begin_strickler = QStringLiteral("begin_strickler");
const QString end_strickler = QStringLiteral("end_strickler");

QMap<QString, QAbstractItemDelegate*> strickler_delegates(
    const River* river, const QString& not_defined, QTableView* table_view)
{
    // One delegate serves both columns. A Qt view does not own its delegates, hence the view as
    // parent.
    auto* delegate = new friction::ComboBoxDelegate(river, not_defined, table_view);
    return { { begin_strickler, delegate }, { end_strickler, delegate } };
}

QString not_defined_text(const TaveloTranslate& trad)
{
    return trad[QStringLiteral("not_defined")].value_or(QStringLiteral("Not defined"));
}

}

// Every header key is also passed as editable. trad must not be null, and it is copied rather than
// moved into the base call because the same argument list dereferences it.
FrictionTableModel::FrictionTableModel(RiverReach* reach, const River* river, QTableView* table_view,
    const OrderedTexts& table_headers, QUndoStack* undo, std::shared_ptr<const TaveloTranslate> trad,
    QObject* parent)
    : TaveloTableModelOf(reach->frictions(), table_view, table_headers, table_headers.keys(),
        { { QStringLiteral("begin_kp"), &to_real }, { QStringLiteral("end_kp"), &to_real } }, undo, trad,
        strickler_delegates(river, not_defined_text(*trad), table_view), QVariant(),
        { QStringLiteral("rows_selection") }, parent)
    , _reach(reach)
    , _river(river)
    , _not_defined(not_defined_text(*_trad))
{
}

void FrictionTableModel::add(int row)
{
    // With three zones, row 7 becomes 3 and appends, and row -1 becomes 0.
    row = std::clamp(row, 0, rowCount());
    beginInsertRows(QModelIndex(), row, row);
    // push() runs redo() at once, so the row appears between the begin and end calls, as Qt
    // requires.
    _undo->push(new friction::AddCommand(_reach, row));
    endInsertRows();
    update();
}

QVariant FrictionTableModel::display(const Element& element, const QString& key) const
{
    if (key == begin_strickler || key == end_strickler) {
        const StricklersPtr& pair = key == begin_strickler ? element->begin_strickler() : element->end_strickler();
        return pair ? pair->to_string() : _not_defined;
    }
    return decimal_text(Ops::field(element, key).toDouble());
}

std::unique_ptr<QUndoCommand> FrictionTableModel::make_set_command(int row, const QString& key, const QVariant& value)
{
    if (key != begin_strickler && key != end_strickler)
        return TaveloTableModelOf::make_set_command(row, key, value);
    // "Not defined", or a text that names no pair, clears the pair.
    const StricklersPtr pair = _river->strickler(value.toString());
    // The commands capture the zone and not its row, so an undo reaches the right zone even after
    // the rows have been reordered.
    const Element zone = element(row);
    if (key == begin_strickler)
        return SetCommand<StricklersPtr>::make([zone] { return zone->begin_strickler(); },
            [zone](const StricklersPtr& p) { zone->set_begin_strickler(p); }, pair);
    return SetCommand<StricklersPtr>::make([zone] { return zone->end_strickler(); },
        [zone](const StricklersPtr& p) { zone->set_end_strickler(p); }, pair);
}

SortCommand<FrictionList>::Sorter FrictionTableModel::sorter() const
{
    // The begin KP counts even when it is the higher end: a zone from 900 down to 100 sorts at
    // 900.
    return [](FrictionList& list, bool reverse) {
        list.sort(reverse, [](const Friction& a, const Friction& b) { return a.begin_kp() < b.begin_kp(); });
    };
}
