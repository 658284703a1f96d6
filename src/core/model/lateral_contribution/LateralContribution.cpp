/*
 * Implements value series attached to a reach between two KPs, in several types chosen by a code.
 * Loading and conversion both create their object through make, and each type's constructor fixes
 * its column names and converters. The KP setters check against the current reach, so the reach
 * has to be set before the KPs; loading writes the fields directly instead. A contribution and its
 * values go to two tables linked by the contribution's id.
 */
#include "core/model/lateral_contribution/LateralContribution.h"

using namespace lateral_contribution;

namespace {

const QString liquid = QStringLiteral("liquid");

QStringList time_discharge() { return { QStringLiteral("time"), QStringLiteral("discharge") }; }

// Points to the factory for class T, so that the type table can construct different classes in one
// uniform way.
template <class T> constexpr auto typed = &make_typed<T, LateralContribution>;

}

const std::vector<LateralContribution::Type>& LateralContribution::types()
{
    // The code is the text stored in the type column, so changing one breaks the link to saved
    // rows. The last field lists sub-list names, and "suspenssion" has to keep this spelling to
    // match the sub-list's own name.
    static const std::vector<Type> table = {
        { QStringLiteral("ND"), QT_TRANSLATE_NOOP("LateralContribution", "Not defined"), typed<NotDefined>,
            { liquid, QStringLiteral("solid"), QStringLiteral("suspenssion") } },
        { QStringLiteral("LC"), QT_TRANSLATE_NOOP("LateralContribution", "Lateral contribution"), typed<LateralContrib>,
            { liquid } },
        { QStringLiteral("RA"), QT_TRANSLATE_NOOP("LateralContribution", "Rain"), typed<Rain>, { liquid } },
        { QStringLiteral("EV"), QT_TRANSLATE_NOOP("LateralContribution", "Evaporation"), typed<Evaporation>,
            { liquid } },
    };
    return table;
}

LateralContributionPtr LateralContribution::make(
    const QString& code, std::optional<qint64> id, const QString& name, SavedStatusPtr status)
{
    return make_of_code(types(), code, id, name, std::move(status));
}

IdCounter& LateralContribution::_id_cnt()
{
    // All types draw from one counter because they share one table and its primary key. As a local
    // static it is built on first use, whatever the initialisation order of other statics.
    static IdCounter counter;
    return counter;
}

LateralContribution::LateralContribution(std::optional<qint64> id, const QString& name, const QString& code,
    QStringList header, Conversion column0, Conversion column1, SavedStatusPtr status)
    : ValueTable(
        _id_cnt().take(id), name, QLatin1Char('L'), code, std::move(header), column0, column1, std::move(status))
{
}

void LateralContribution::set_edge(RiverReachPtr edge)
{
    _edge = std::move(edge);
    if (_edge) {
        // KPs from the former reach may mean nothing on the new one: 0 to 500 becomes 1000 to 3000
        // on a reach whose cross-sections span that range.
        _begin_kp = _edge->reach()->get_kp_min();
        _end_kp = _edge->reach()->get_kp_max();
    }
    modified();
}

bool LateralContribution::in_range(double kp) const
{
    // Both limits are included: on a range of 100 to 500, 500 passes and 501 does not. Without a
    // reach there is no range to check, so any KP passes.
    return !_edge || (_edge->reach()->get_kp_min() <= kp && kp <= _edge->reach()->get_kp_max());
}

void LateralContribution::set_begin_kp(double kp)
{
    if (in_range(kp))
        _begin_kp = kp;
    modified();
}

void LateralContribution::set_end_kp(double kp)
{
    // Only the reach's range is checked, not the order relative to the begin KP.
    if (in_range(kp))
        _end_kp = kp;
    modified();
}

LateralContributionPtr LateralContribution::convert(const QString& code) const
{
    // No id is passed, so the constructor takes a new one from the counter and this object stays
    // as it is.
    LateralContributionPtr converted = make(code, std::nullopt, name(), _status);
    converted->convert_rows_from(*this);
    // The reach goes first because set_edge resets both KPs, which would wipe out values copied
    // earlier. A KP outside the reach's range is then dropped by its setter, leaving the limit
    // that set_edge put there.
    converted->set_edge(_edge);
    converted->set_begin_kp(_begin_kp);
    converted->set_end_kp(_end_kp);
    return converted;
}

bool LateralContribution::_db_create(const SqlExec& execute)
{
    bool ok = execute(QStringLiteral("CREATE TABLE lateral_contribution("
                                     "id INTEGER NOT NULL PRIMARY KEY, "
                                     "name TEXT NOT NULL, "
                                     "type TEXT NOT NULL, "
                                     "tab TEXT NOT NULL, "
                                     "edge INTEGER, "
                                     "begin_kp REAL NOT NULL, "
                                     "end_kp REAL NOT NULL, "
                                     "FOREIGN KEY(edge) REFERENCES river_reach(id))"));
    // The statement runs before ok is tested, so the second table is attempted even if the first
    // one failed.
    ok = execute(QStringLiteral("CREATE TABLE lateral_contribution_data("
                                "id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                                "ind INTEGER NOT NULL, "
                                "data0 TEXT NOT NULL, "
                                "data1 TEXT NOT NULL, "
                                "lc INTEGER, "
                                "FOREIGN KEY(lc) REFERENCES lateral_contribution(id))"))
        && ok;
    return ok;
}

bool LateralContribution::_db_update(const SqlExec&, const QString&) { return true; }

bool LateralContribution::_db_save(const SqlExec& execute, SqlData& data)
{
    // A contribution without a reach is stored with edge -1 rather than NULL.
    bool ok = execute(QStringLiteral("INSERT INTO lateral_contribution(id, name, type, tab, edge, begin_kp, end_kp) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { _id, _name, _code, data.tab, _edge ? _edge->id() : qint64(-1), _begin_kp, _end_kp });
    // The values are written under this contribution's id, and are tried even if the insert above
    // failed.
    return save_rows(execute,
               QStringLiteral("INSERT INTO lateral_contribution_data(ind, data0, data1, lc) VALUES (?, ?, ?, ?)"), _id)
        && ok;
}

LateralContributionPtr LateralContribution::from_rows(const SqlRows& rows, int r, const SqlRows& values,
    std::pair<int, int> range, const QHash<qint64, RiverReachPtr>& edges, const SavedStatusPtr& status)
{
    auto contribution = make(rows.at(r, 2).toString(), rows.at(r, 0).toLongLong(), rows.at(r, 1).toString(), status);
    // QHash::value gives a null pointer for an id it does not hold, so such a contribution loads
    // without a reach. set_edge is avoided because it would replace the stored KPs and mark the
    // study as modified.
    contribution->_edge = edges.value(rows.at(r, 3).toLongLong());
    // The stored KPs, even outside the reach's current range.
    contribution->_begin_kp = rows.real(r, 4);
    contribution->_end_kp = rows.real(r, 5);
    contribution->load_rows(values, range.first, range.second, 0);
    return contribution;
}

// Both columns take plain numbers here, while the other types read their first column as a time.
NotDefined::NotDefined(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : LateralContribution(id, name, QStringLiteral("ND"), { QStringLiteral("x"), QStringLiteral("y") }, &to_float_value,
        &to_float_value, std::move(status))
{
}

LateralContrib::LateralContrib(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : LateralContribution(
        id, name, QStringLiteral("LC"), time_discharge(), &to_time_value, &to_float_value, std::move(status))
{
}

// Same columns and converters as LateralContrib and Evaporation; only the code tells the three
// apart.
Rain::Rain(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : LateralContribution(
        id, name, QStringLiteral("RA"), time_discharge(), &to_time_value, &to_float_value, std::move(status))
{
}

Evaporation::Evaporation(std::optional<qint64> id, const QString& name, SavedStatusPtr status)
    : LateralContribution(
        id, name, QStringLiteral("EV"), time_discharge(), &to_time_value, &to_float_value, std::move(status))
{
}
