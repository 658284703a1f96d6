#pragma once

#include "core/geometry/Reach.h"
#include "gui/framework/table/Commands.h"

#include <unordered_map>

// The table framework's view of a reach: its cross-sections are the rows.
template <> struct ListOps<Reach> {
    using Element = ProfileXYZPtr;

    static int size(const Reach& reach) { return reach.number_profiles(); }
    static Element get(const Reach& reach, int i) { return reach.profile(i); }
    static void insert(Reach& reach, int i, const Element& e) { reach.insert_profile(i, e); }
    static Element new_at(Reach& reach, int i) { return reach.insert(i); }
    static void remove(Reach& reach, const QVector<Element>& elements)
    {
        reach.delete_profiles(std::vector<Element>(elements.begin(), elements.end()));
    }
    static void sort(Reach& reach, bool reverse) { reach.sort(reverse); }
    static void move_up(Reach& reach, int i) { reach.move_up_profile(i); }
    static void move_down(Reach& reach, int i) { reach.move_down_profile(i); }

    // "name", "kp" and "poins" (the number of points, read only).
    static QVariant field(const Element& e, const QString& key)
    {
        if (key == QLatin1String("name"))
            return e->name();
        if (key == QLatin1String("kp"))
            return e->kp();
        if (key == QLatin1String("poins"))
            return e->number_points();
        return QVariant();
    }
    static void set_field(const Element& e, const QString& key, const QVariant& value)
    {
        if (key == QLatin1String("name"))
            e->set_name(value.toString());
        else if (key == QLatin1String("kp"))
            e->set_kp(value.toDouble());
    }
};

// The sort of a reach keeps the order it found, so that undo puts every
// cross-section back through the reach's own reordering in one pass instead
// of one list assignment per row.
template <> class SortCommand<Reach> : public QUndoCommand {
public:
    using Sorter = std::function<void(Reach&, bool)>;

    SortCommand(std::shared_ptr<Reach> reach, bool reverse, Sorter sorter = &ListOps<Reach>::sort)
        : _reach(std::move(reach))
        , _reverse(reverse)
        , _sorter(std::move(sorter))
        , _before(_reach->profiles())
    {
    }

    void redo() override { _sorter(*_reach, _reverse); }
    void undo() override
    {
        std::unordered_map<const ProfileXYZ*, int> position;
        for (size_t i = 0; i < _before.size(); ++i)
            position.emplace(_before[i].get(), int(i));
        std::vector<int> keys;
        keys.reserve(_before.size());
        for (const ProfileXYZPtr& p : _reach->profiles())
            keys.push_back(position.at(p.get()));
        _reach->sort_with_indexes(keys);
    }

private:
    std::shared_ptr<Reach> _reach;
    bool _reverse;
    Sorter _sorter;
    std::vector<ProfileXYZPtr> _before;
};
