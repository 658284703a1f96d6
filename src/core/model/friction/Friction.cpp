/*
 * Describes the friction on a stretch of a reach by two KPs and a Strickler set at each end.
 * Setters guard the KPs against the reach's range and mark the study modified. The reach is a
 * plain pointer that this class does not own, and KPs set before it are not checked against it.
 */
#include "core/model/friction/Friction.h"

#include "core/model/river/RiverReach.h"
#include "core/tools/Logger.h"

#include <cmath>

Friction::Friction(SavedStatusPtr status)
    : _id(_id_cnt().take(std::nullopt))
    , _status(std::move(status))
{
}

IdCounter& Friction::_id_cnt()
{
    static IdCounter counter;
    return counter;
}

void Friction::set_name(const QString& name)
{
    _name = name;
    modified();
}

void Friction::set_edge(RiverReach* edge)
{
    _edge = edge;
    // Two KPs of exactly 0.0 count as not yet chosen. On a reach from 100 to 900 they become 100
    // and 900, whereas KPs already set stay as they are, even outside the new reach.
    if (_edge && _begin_kp == 0.0 && _end_kp == 0.0) {
        _begin_kp = _edge->reach()->get_kp_min();
        _end_kp = _edge->reach()->get_kp_max();
    }
    modified();
}

// A NaN (a damaged stored KP) is kept: the checks refuse it, where a
// reach-range KP put in its place would run unnoticed.
bool Friction::in_range(double kp) const
{
    // With a range of 100 to 900, 900 is accepted and 901 refused. NaN needs its own test because
    // every comparison with it is false.
    return !_edge || std::isnan(kp) || (_edge->reach()->get_kp_min() <= kp && kp <= _edge->reach()->get_kp_max());
}

void Friction::set_begin_kp(double kp)
{
    if (in_range(kp))
        _begin_kp = kp;
    modified();
}

void Friction::set_end_kp(double kp)
{
    if (in_range(kp))
        _end_kp = kp;
    modified();
}

void Friction::set_begin_strickler(StricklersPtr strickler)
{
    _begin_strickler = std::move(strickler);
    modified();
}

void Friction::set_end_strickler(StricklersPtr strickler)
{
    _end_strickler = std::move(strickler);
    modified();
}

bool Friction::_db_create(const SqlExec& execute)
{
    return execute(QStringLiteral("CREATE TABLE friction("
                                  "id INTEGER NOT NULL PRIMARY KEY, "
                                  "ind INTEGER NOT NULL, "
                                  "begin_kp REAL NOT NULL, "
                                  "end_kp REAL NOT NULL, "
                                  "reach INTEGER NOT NULL, "
                                  "begin_strickler INTEGER NOT NULL, "
                                  "end_strickler INTEGER NOT NULL, "
                                  "FOREIGN KEY(reach) REFERENCES river_reach(id), "
                                  "FOREIGN KEY(begin_strickler) REFERENCES stricklers(id), "
                                  "FOREIGN KEY(end_strickler) REFERENCES stricklers(id))"));
}

bool Friction::_db_update(const SqlExec& execute, const QString& version)
{
    // Only "0.0.0" files hold this table under the name "section"; renaming it keeps the rows.
    if (version != QLatin1String("0.0.0"))
        return true;
    logger::info(QStringLiteral("Update friction TABLE from ") + version);
    return execute(QStringLiteral("ALTER TABLE section RENAME TO friction"));
}

bool Friction::_db_save(const SqlExec& execute, SqlData& data)
{
    // The Strickler columns are NOT NULL, so a missing set is stored as -1.
    const auto id_of = [](const StricklersPtr& s) { return s ? s->id() : qint64(-1); };
    // The reach id comes from data.reach, not from _edge, so the caller must set it before saving.
    return execute(QStringLiteral("INSERT INTO friction(id, ind, begin_kp, end_kp, reach, begin_strickler, "
                                  "end_strickler) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { _id, data.ind, _begin_kp, _end_kp, data.reach->id(), id_of(_begin_strickler), id_of(_end_strickler) });
}
