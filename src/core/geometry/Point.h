#pragma once

#include "core/sql/SavedStatus.h"

#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

class Profile;
class SedimentLayer;
using SedimentLayerPtr = std::shared_ptr<SedimentLayer>;

// The stored reference to a layer set: its id, or -1 for none.
qint64 sl_id(const SedimentLayerPtr& sl);
// Row k holds the height of layer k of each set, 0 where a set has no such
// layer (or there is no set).
std::vector<std::vector<double>> sediment_heights(const std::vector<SedimentLayerPtr>& layers);

namespace geometry {

// What every kind of cross-section point has: a name, its cross-section and
// a sediment layer that follows the cross-section's unless set apart. (The
// network drawing has a point of its own, hence the namespace.)
class Point {
public:
    Point(const QString& name, Profile* profile, SavedStatusPtr status);
    virtual ~Point() = default;

    const QString& name() const { return _name; }
    void set_name(const QString& name);
    // Named points make the reach's guide lines.
    bool is_named() const
    {
        // Asked of every point of a reach at each drawing: no trimmed copy.
        return std::any_of(_name.begin(), _name.end(), [](QChar c) { return !c.isSpace(); });
    }
    // "rg" (left bank) and "rd" (right bank), as users type them.
    bool is_named_as(const QString& name) const;

    Profile* profile() const { return _profile; }
    // Moving a point between cross-sections is not an edit of its own.
    void set_profile(Profile* profile) { _profile = profile; }
    const SavedStatusPtr& status() const { return _status; }

    // The point's own layer, or else its cross-section's.
    SedimentLayerPtr sl() const;
    const SedimentLayerPtr& own_sl() const { return _sl; }
    // Setting the cross-section's layer makes the point follow it again.
    void set_sl(SedimentLayerPtr sl);
    // Stores the point's own layer as given, even the cross-section's one:
    // an undo puts back exactly what the point held.
    void set_own_sl(SedimentLayerPtr sl);

    virtual bool is_nan() const;
    virtual double dist(const Point& other) const;

protected:
    void modified() const { mark_modified(_status); }

private:
    QString _name;
    Profile* _profile;
    SavedStatusPtr _status;
    SedimentLayerPtr _sl;
};

}
