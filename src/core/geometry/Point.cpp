/*
 * Gives cross-section points their common behaviour: a name, a layer that falls back to the
 * cross-section's, and edits that mark the shared status. The geometric queries throw here and
 * depend on a derived type to answer them. Two free helpers turn layer sets into a storable id and
 * a table of heights.
 */
#include "core/geometry/Point.h"

#include "core/geometry/Profile.h"
#include "core/model/sediment_layer/SedimentLayer.h"
#include "core/tools/Exceptions.h"

#include <algorithm>

geometry::Point::Point(const QString& name, Profile* profile, SavedStatusPtr status)
    : _name(name)
    , _profile(profile)
    , _status(std::move(status))
{
}

void geometry::Point::set_name(const QString& name)
{
    _name = name;
    modified();
}

bool geometry::Point::is_named_as(const QString& name) const
{
    return _name.trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

SedimentLayerPtr geometry::Point::sl() const
{
    if (_sl || !_profile)
        return _sl;
    return _profile->sl();
}

void geometry::Point::set_sl(SedimentLayerPtr sl)
{
    // An empty _sl is what makes the point follow: sl() then asks the cross-section at each call
    // and sees its later changes.
    if (_profile && sl == _profile->sl())
        _sl.reset();
    else
        _sl = std::move(sl);
    modified();
}

void geometry::Point::set_own_sl(SedimentLayerPtr sl)
{
    _sl = std::move(sl);
    modified();
}

bool geometry::Point::is_nan() const { throw NotImplementedMethodeError::of(*this, QStringLiteral("is_nan")); }

double geometry::Point::dist(const Point&) const
{
    throw NotImplementedMethodeError::of(*this, QStringLiteral("dist"));
}

qint64 sl_id(const SedimentLayerPtr& sl) { return sl ? sl->id() : -1; }

std::vector<std::vector<double>> sediment_heights(const std::vector<SedimentLayerPtr>& layers)
{
    std::vector<std::vector<double>> heights;
    heights.reserve(layers.size());
    size_t depth = 0;
    for (const SedimentLayerPtr& sl : layers) {
        heights.push_back(sl ? sl->height() : std::vector<double>());
        depth = std::max(depth, heights.back().size());
    }
    // Shorter sets are padded with 0: heights 1, 2 beside a set with only 3 give the rows 1, 3 and
    // 2, 0.
    std::vector<std::vector<double>> rows(depth, std::vector<double>(layers.size(), 0.0));
    for (size_t column = 0; column < heights.size(); ++column)
        for (size_t k = 0; k < heights[column].size(); ++k)
            rows[k][column] = heights[column][k];
    return rows;
}
