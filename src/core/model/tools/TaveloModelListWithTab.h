/*
 * Holds the elements in a vector of name and sub-list pairs, filled by the constructor from
 * `Derived::_tabs_list()`. The other methods find a sub-list by name and let `model_sequence` do
 * the edit. Both `sub_list` overloads end in one search that throws for an unknown name, so asking
 * for a name never creates a sub-list. Edits mark the status last, so one that throws leaves it as
 * it was.
 */
#pragma once

#include "core/model/tools/ModelContainer.h"
#include "core/model/tools/ModelSequence.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/Exceptions.h"

#include <QStringList>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

// A list split into named sub-lists; each name is also the value of the
// elements' `tab` column. `Derived` may hide `_tabs_list()`.
template <class Derived, class T> class TaveloModelListWithTab : public ModelContainer<Derived> {
public:
    using Element = std::shared_ptr<T>;
    using Less = model_sequence::Less<T>;

    static QStringList _tabs_list()
    {
        return { QStringLiteral("liquid"), QStringLiteral("solid"), QStringLiteral("suspenssion") };
    }

    explicit TaveloModelListWithTab(SavedStatusPtr status)
        : ModelContainer<Derived>(std::move(status))
    {
        // Called through `Derived`, so a static `_tabs_list()` that hides the base one is used; a
        // virtual call from this constructor would not reach the derived class.
        for (const QString& name : Derived::_tabs_list())
            _tabs.emplace_back(name, std::vector<Element>());
    }

    int len(const QString& tab) const { return int(sub_list(tab).size()); }
    std::vector<Element> get_tab(const QString& tab) const { return sub_list(tab); }
    const Element& get(const QString& tab, int i) const { return sub_list(tab).at(size_t(i)); }

    void set(const QString& tab, int i, Element element)
    {
        // A negative `i` becomes a huge size_t, so `at` throws for it as it does for one past the
        // end.
        sub_list(tab).at(size_t(i)) = std::move(element);
        this->modified();
    }

    virtual Element new_(const QString& /*tab*/, int /*i*/)
    {
        throw NotImplementedMethodeError::of(*this, QStringLiteral("new"));
    }

    void insert(const QString& tab, int i, Element element)
    {
        model_sequence::insert(sub_list(tab), i, std::move(element));
        this->modified();
    }

    void delete_(const QString& tab, const std::vector<Element>& elements)
    {
        // Throws before removing anything if one element is not in this sub-list, even if it is in
        // another.
        model_sequence::remove(sub_list(tab), elements);
        this->modified();
    }

    void delete_i(const QString& tab, const std::set<int>& positions)
    {
        delete_(tab, model_sequence::at_positions(sub_list(tab), positions));
    }

    void sort(const QString& tab, bool reverse = false, Less less = {})
    {
        // `default_less()` is called only when `less` is empty, so a class without a default order
        // can still sort with an explicit one.
        model_sequence::sort(sub_list(tab), reverse, less ? less : default_less());
        this->modified();
    }

    void move_up(const QString& tab, int i)
    {
        // A move that is out of range changes nothing and must not mark the study.
        if (model_sequence::move_up(sub_list(tab), i))
            this->modified();
    }

    void move_down(const QString& tab, int i)
    {
        if (model_sequence::move_down(sub_list(tab), i))
            this->modified();
    }

protected:
    virtual Less default_less() const { throw NotImplementedMethodeError::of(*this, QStringLiteral("sort key")); }

    std::vector<Element>& sub_list(const QString& tab)
    {
        // Casting const away is valid because this overload runs on a non-const object, whose
        // `_tabs` is itself non-const.
        return const_cast<std::vector<Element>&>(std::as_const(*this).sub_list(tab));
    }
    const std::vector<Element>& sub_list(const QString& tab) const
    {
        for (const auto& [name, elements] : _tabs)
            if (name == tab)
                return elements;
        throw std::invalid_argument("unknown sub-list '" + tab.toStdString() + "'");
    }

    // In the order of _tabs_list().
    std::vector<std::pair<QString, std::vector<Element>>> _tabs;
};
