#include "core/geometry/Point.h"

#include "core/geometry/Profile.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/tools/Exceptions.h"

geometry::Point::Point(const QString& name, Profile* profile, SavedStatusPtr status)
    : _name(name)
    , _profile(profile)
    , _status(std::move(status)) { }

void geometry::Point::set_name(const QString& name) {
    _name = name;
    modified();
}

bool geometry::Point::is_named_as(const QString& name) const {
    return _name.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

SedimentLayerPtr geometry::Point::sl() const {
    if (_sl || !_profile) return _sl;
    return _profile->sl();
}

void geometry::Point::set_sl(SedimentLayerPtr sl) {
    if (_profile && sl == _profile->sl())
        _sl.reset();
    else
        _sl = std::move(sl);
    modified();
}

bool geometry::Point::is_nan() const {
    throw NotImplementedMethodeError::of(*this, QStringLiteral("is_nan"));
}

double geometry::Point::dist(const Point&) const {
    throw NotImplementedMethodeError::of(*this, QStringLiteral("dist"));
}

qint64 sl_id(const SedimentLayerPtr& sl) {
    return sl ? sl->id() : -1;
}
