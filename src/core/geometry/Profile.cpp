/*
 * Holds the data common to cross-sections and marks the shared status at each edit, even when the
 * new value equals the old one. The geometric queries throw here, so a derived type has to
 * override those its callers use.
 */
#include "core/geometry/Profile.h"

#include "core/tools/Exceptions.h"

// The name is trimmed here as in set_name(), so name() carries no surrounding blanks.
Profile::Profile(std::optional<qint64> id, const QString& name, double kp, int num, int code1, int code2,
    const QString& profile_type, Reach* reach, SavedStatusPtr status)
    : _id(_id_count().take(id))
    , _num(num)
    , _kp(kp)
    , _name(name.trimmed())
    , _code1(code1)
    , _code2(code2)
    , _profile_type(profile_type)
    , _reach(reach)
    , _status(std::move(status))
{
}

// One counter serves all cross-sections. Being local to the function, it is built at the first
// call and thus exists before the first id is taken.
IdCounter& Profile::_id_count()
{
    static IdCounter counter;
    return counter;
}

void Profile::set_num(int num)
{
    _num = num;
    modified();
}

void Profile::set_kp(double kp)
{
    _kp = kp;
    modified();
}

void Profile::set_name(const QString& name)
{
    _name = name.trimmed();
    modified();
}

void Profile::set_code1(int code1)
{
    _code1 = code1;
    modified();
}

void Profile::set_code2(int code2)
{
    _code2 = code2;
    modified();
}

void Profile::set_profile_type(const QString& type)
{
    _profile_type = type;
    modified();
}

void Profile::set_sl(std::shared_ptr<SedimentLayer> sl)
{
    _sl = std::move(sl);
    modified();
}

std::optional<std::vector<double>> Profile::get_station() const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("get_station"));
}

double Profile::width_approximation() const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("width_approximation"));
}

std::pair<std::shared_ptr<PointXYZ>, std::shared_ptr<PointXYZ>> Profile::get_water_limits(double) const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("get_water_limits"));
}
