/*
 * Stores shared keys and elements as pairs in a vector and finds them by a linear search that
 * compares key pointers, so two distinct objects with equal content are two keys. A `get` that
 * misses calls the virtual `new_` and passes the result to `set`, which stores it and marks the
 * status.
 */
#pragma once

#include "core/model/tools/ModelContainer.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/Exceptions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A map from a model object (by identity) to an element, which it creates
// on first access. Keys keep their insertion order, which is the save order.
template <class Derived, class K, class V> class TaveloModelDict : public ModelContainer<Derived> {
public:
    using Key = std::shared_ptr<K>;
    using Element = std::shared_ptr<V>;

    explicit TaveloModelDict(SavedStatusPtr status)
        : ModelContainer<Derived>(std::move(status))
    {
    }

    int len() const { return int(_dict.size()); }
    bool contains(const Key& key) const { return find(key) != _dict.end(); }

    void set(const Key& key, Element element)
    {
        // Replacing an element leaves its key where it is, so the save order does not change.
        auto it = find(key);
        if (it == _dict.end())
            _dict.emplace_back(key, std::move(element));
        else
            it->second = std::move(element);
        this->modified();
    }

    virtual Element get(const Key& key)
    {
        auto it = find(key);
        if (it != _dict.end())
            return it->second;
        // Reading an absent key therefore counts as a change to the study. If `new_` throws,
        // nothing has been stored or marked.
        Element element = new_(key);
        set(key, element);
        return element;
    }

    virtual Element new_(const Key& /*key*/) { throw NotImplementedMethodeError::of(*this, QStringLiteral("new")); }

protected:
    using Entries = std::vector<std::pair<Key, Element>>;

    typename Entries::iterator find(const Key& key)
    {
        return std::find_if(_dict.begin(), _dict.end(), [&](const auto& entry) { return entry.first == key; });
    }
    typename Entries::const_iterator find(const Key& key) const
    {
        return std::find_if(_dict.begin(), _dict.end(), [&](const auto& entry) { return entry.first == key; });
    }

    Entries _dict;
};
