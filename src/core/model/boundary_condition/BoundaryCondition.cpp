/*
 * Boundary conditions are built from a type code, judged against their node's place in the
 * network, converted to other types and stored in two tables. A table of types maps each code to
 * the class that make() builds, and that class fixes the two column keys and the conversions its
 * values go through. Saving writes one row for the condition and then its value rows. Loading
 * takes the opposite path: from_rows() makes the object from its stored code, then fills in node,
 * grain and values. Changing the type goes through convert(), which leaves the source object as it
 * was.
 */
#include "core/model/boundary_condition/BoundaryCondition.h"

#include "core/model/river/River.h"

#include <QtGlobal>

using namespace boundary_condition;

namespace {

// Named once because five of the six types list it; the text must equal the key of the sub-list.
const QString liquid = QStringLiteral("liquid");

template <class T> constexpr auto typed = &make_typed<T, BoundaryCondition>;

}

// Each entry holds the stored code, a label marked for translation, the builder and the sub-lists
// that offer the type. "ND" is offered in all three, "SL" only in "solid", so "suspenssion" has
// nothing but "ND". The codes are written to the study file, so renaming one would leave existing
// rows without their type.
const std::vector<BoundaryCondition::Type>& BoundaryCondition::types()
{
    static const std::vector<Type> table = {
        { QStringLiteral("ND"), QT_TRANSLATE_NOOP("BoundaryCondition", "Not defined"), typed<NotDefined>,
            { liquid, QStringLiteral("solid"), QStringLiteral("suspenssion") } },
        { QStringLiteral("PC"), QT_TRANSLATE_NOOP("BoundaryCondition", "Point inflow"),
            typed<PonctualContribution>, { liquid } },
        { QStringLiteral("TZ"), QT_TRANSLATE_NOOP("BoundaryCondition", "Z(t)"), typed<TimeOverZ>, { liquid } },
        { QStringLiteral("TD"), QT_TRANSLATE_NOOP("BoundaryCondition", "Q(t)"), typed<TimeOverDischarge>, { liquid } },
        { QStringLiteral("ZD"), QT_TRANSLATE_NOOP("BoundaryCondition", "Q(Z)"), typed<ZOverDischarge>, { liquid } },
        { QStringLiteral("SL"), QT_TRANSLATE_NOOP("BoundaryCondition", "Solid"), typed<Solid>,
            { QStringLiteral("solid") } },
    };
    return table;
}

BoundaryConditionPtr BoundaryCondition::make(
    const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status)
{
    return make_of_code(types(), code, id, name, std::move(status));
}

IdCounter& BoundaryCondition::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

// The order of the tests matters: a node on no enabled reach is Off before its position is looked
// at, and a node that passes both the upstream and the downstream test counts as Upstream.
BoundaryCondition::Place BoundaryCondition::place_of(const River& river, const RiverNode& node)
{
    if (!river.is_enable_node(node))
        return Place::Off;
    if (river.is_upstream_node(node))
        return Place::Upstream;
    return river.is_downstream_node(node) ? Place::Outlet : Place::Internal;
}

// Codes are compared as text and those not named here, such as "ND" and "SL", fit everywhere, even
// at Off. For example "TD" is accepted at Internal and refused at Outlet, while "ZD" is the
// reverse.
bool BoundaryCondition::applies_at(const QString& code, Place place)
{
    if (code == QLatin1String("TD") || code == QLatin1String("PC"))
        return place == Place::Upstream || place == Place::Internal;
    if (code == QLatin1String("TZ") || code == QLatin1String("ZD"))
        return place == Place::Outlet;
    return true;
}

BoundaryCondition::BoundaryCondition(std::optional<qint64> id, const QString& name, const QString& code,
    QStringList header, Conversion column0, Conversion column1, SavedStatusPtr status)
    : ValueTable(
        _id_cnt().take(id), name, QLatin1Char('B'), code, std::move(header), column0, column1, std::move(status))
{
}

void BoundaryCondition::set_node(RiverNodePtr node)
{
    _node = std::move(node);
    modified();
}

// The displayed name is passed on, so an unnamed condition with id 4 hands "B5" to its successor
// as a real name, although the successor's own id differs. From "TD" to "PC" both keys match; from
// "TD" to "TZ" only "time" does.
BoundaryConditionPtr BoundaryCondition::convert(const QString& code) const
{
    BoundaryConditionPtr converted = make(code, std::nullopt, name(), _status);
    converted->_node = _node;
    converted->convert_rows_from(*this);
    return converted;
}

bool BoundaryCondition::_db_create(const SqlExec& execute)
{
    bool ok = execute(QStringLiteral("CREATE TABLE boundary_condition("
                                     "id INTEGER NOT NULL PRIMARY KEY, "
                                     "name TEXT NOT NULL, "
                                     "type TEXT NOT NULL, "
                                     "tab TEXT NOT NULL, "
                                     "node INTEGER, "
                                     "d50 REAL, "
                                     "sigma REAL, "
                                     "FOREIGN KEY(node) REFERENCES river_node(id))"));
    // The call stands before "&& ok" so that the second table is attempted even when the first one
    // failed; the result is still false if either fails.
    ok = execute(QStringLiteral("CREATE TABLE boundary_condition_data("
                                "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                "ind INTEGER NOT NULL, "
                                "data0 TEXT NOT NULL, "
                                "data1 TEXT NOT NULL, "
                                "bc INTEGER, "
                                "FOREIGN KEY(bc) REFERENCES boundary_condition(id))"))
        && ok;
    return ok;
}

bool BoundaryCondition::_db_update(const SqlExec& execute, const QString& version)
{
    // Before release 10 a solid condition's grain was not kept: it read back
    // as the defaults, so the defaults are what the old rows hold.
    const auto release = release_of(version);
    // A version that gives no release number, or a file without the table, needs no change and
    // counts as success.
    if (!release || *release >= 10 || !execute.has_table(QStringLiteral("boundary_condition")))
        return true;
    // The added columns are NULL in old rows, which from_rows() takes as "no grain held".
    return execute(QStringLiteral("ALTER TABLE boundary_condition ADD COLUMN d50 REAL"))
        && execute(QStringLiteral("ALTER TABLE boundary_condition ADD COLUMN sigma REAL"));
}

bool BoundaryCondition::_db_save(const SqlExec& execute, SqlData& data)
{
    // Types without a grain give nothing here, and both columns are then written as NULL.
    const auto kept = grain();
    // The condition's row goes in before its value rows, which refer to it by id. A missing node
    // is stored as -1.
    bool ok = execute(
        QStringLiteral("INSERT INTO boundary_condition(id, name, type, tab, node, d50, sigma) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { _id, _name, _code, data.tab, _node ? _node->id() : qint64(-1), kept ? QVariant(kept->first) : QVariant(),
            kept ? QVariant(kept->second) : QVariant() });
    return save_rows(execute,
               QStringLiteral("INSERT INTO boundary_condition_data(ind, data0, data1, bc) VALUES (?, ?, ?, ?)"), _id)
        && ok;
}

// Column numbers follow the SELECT in BoundaryConditionList::_db_load, where node is 3 and tab is
// 4, not the order of the table's columns, where tab comes first.
BoundaryConditionPtr BoundaryCondition::from_rows(const SqlRows& rows, int r, const SqlRows& values,
    std::pair<int, int> range, const QHash<qint64, RiverNodePtr>& nodes, const SavedStatusPtr& status)
{
    auto condition = make(rows.at(r, 2).toString(), rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(), status);
    condition->_node = nodes.value(rows.at(r, 3).toLongLong());
    const QVariant d50 = rows.at(r, 5), sigma = rows.at(r, 6);
    // The grain is restored only when both values are present, and through restore_grain() rather
    // than the setters, so that loading does not mark the study as modified.
    if (!d50.isNull() && !sigma.isNull())
        condition->restore_grain(d50.toDouble(), sigma.toDouble());
    condition->load_rows(values, range.first, range.second, 0);
    return condition;
}

// The keys "x" and "y" occur in no other type, so no column matches when converting between "ND"
// and another type.
NotDefined::NotDefined(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("ND"), { QStringLiteral("x"), QStringLiteral("y") }, &to_float_value,
        &to_float_value, std::move(status))
{
}

PonctualContribution::PonctualContribution(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("PC"), { QStringLiteral("time"), QStringLiteral("discharge") },
        &to_time_value, &to_float_value, std::move(status))
{
}

TimeOverZ::TimeOverZ(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("TZ"), { QStringLiteral("time"), QStringLiteral("z") }, &to_time_value,
        &to_float_value, std::move(status))
{
}

TimeOverDischarge::TimeOverDischarge(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("TD"), { QStringLiteral("time"), QStringLiteral("discharge") },
        &to_time_value, &to_float_value, std::move(status))
{
}

// Neither column is a time, so both are read as plain numbers. "z" is shared with "TZ",
// "discharge" with "TD" and "PC", which is what convert() matches on.
ZOverDischarge::ZOverDischarge(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("ZD"), { QStringLiteral("z"), QStringLiteral("discharge") },
        &to_float_value, &to_float_value, std::move(status))
{
}

Solid::Solid(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : BoundaryCondition(id, name, QStringLiteral("SL"), { QStringLiteral("time"), QStringLiteral("solid") },
        &to_time_value, &to_float_value, std::move(status))
{
}
