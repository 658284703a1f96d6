#pragma once

#include "core/sql/SQLSubModel.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/Exceptions.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A map from a model object (by identity) to an element, which it creates
// on first access. Keys keep their insertion order, which is the save order.
template <class Derived, class K, class V> class TaveloModelDict : public SQLSubModel {
public:
    using Key = std::shared_ptr<K>;
    using Element = std::shared_ptr<V>;

    explicit TaveloModelDict(SavedStatusPtr status)
        : _status(std::move(status)) { }

    static bool _db_create(const SqlExec& execute) {
        return _create_submodel(execute, Derived::_sub_classes());
    }
    static bool _db_update(const SqlExec& execute, const QString& version) {
        return _update_submodel(execute, version, Derived::_sub_classes());
    }
    static std::shared_ptr<Derived> _db_load(const SqlExec&, SqlData&) {
        throw NotImplementedMethodeError(
            QStringLiteral("TaveloModelDict"), QStringLiteral("_db_load"));
    }

    int len() const { return int(_dict.size()); }
    bool contains(const Key& key) const { return find(key) != _dict.end(); }

    void set(const Key& key, Element element) {
        auto it = find(key);
        if (it == _dict.end())
            _dict.emplace_back(key, std::move(element));
        else
            it->second = std::move(element);
        mark_modified(_status);
    }

    virtual Element get(const Key& key) {
        auto it = find(key);
        if (it != _dict.end()) return it->second;
        Element element = new_(key);
        set(key, element);
        return element;
    }

    virtual Element new_(const Key& /*key*/) {
        throw NotImplementedMethodeError::of(*this, QStringLiteral("new"));
    }

    const SavedStatusPtr& status() const { return _status; }

protected:
    using Entries = std::vector<std::pair<Key, Element>>;

    typename Entries::iterator find(const Key& key) {
        return std::find_if(
            _dict.begin(), _dict.end(), [&](const auto& entry) { return entry.first == key; });
    }
    typename Entries::const_iterator find(const Key& key) const {
        return std::find_if(
            _dict.begin(), _dict.end(), [&](const auto& entry) { return entry.first == key; });
    }

    SavedStatusPtr _status;
    Entries _dict;
};
