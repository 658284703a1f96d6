#pragma once

#include "core/model/tools/ModelContainer.h"
#include "core/model/tools/ModelSequence.h"
#include "core/sql/SavedStatus.h"
#include "core/tools/Exceptions.h"

#include <memory>
#include <set>
#include <vector>

// An ordered list of model objects that tells the study's status of every
// change. `Derived` gives `_sub_classes()` (the element classes whose tables
// it owns), `new_`, its load and its save.
template <class Derived, class T> class TaveloModelList : public ModelContainer<Derived> {
public:
    using Element = std::shared_ptr<T>;
    using Less = model_sequence::Less<T>;

    explicit TaveloModelList(SavedStatusPtr status = nullptr)
        : ModelContainer<Derived>(std::move(status))
    {
    }

    // The live sequence: copy it before changing it.
    const std::vector<Element>& lst() const { return _lst; }
    int len() const { return int(_lst.size()); }
    int index(const Element& element) const { return model_sequence::index(_lst, element); }
    const Element& get(int i) const { return _lst.at(size_t(i)); }

    void set(int i, Element element)
    {
        _lst.at(size_t(i)) = std::move(element);
        this->modified();
    }

    virtual Element new_(int /*i*/) { throw NotImplementedMethodeError::of(*this, QStringLiteral("new")); }

    void insert(int i, Element element)
    {
        model_sequence::insert(_lst, i, std::move(element));
        this->modified();
    }

    void delete_(const std::vector<Element>& elements)
    {
        model_sequence::remove(_lst, elements);
        this->modified();
    }

    void delete_i(const std::set<int>& positions) { delete_(model_sequence::at_positions(_lst, positions)); }

    // Without `less`, the derived list's default order.
    void sort(bool reverse = false, Less less = {})
    {
        model_sequence::sort(_lst, reverse, less ? less : default_less());
        this->modified();
    }

    void move_up(int i)
    {
        if (model_sequence::move_up(_lst, i))
            this->modified();
    }

    void move_down(int i)
    {
        if (model_sequence::move_down(_lst, i))
            this->modified();
    }

protected:
    virtual Less default_less() const { throw NotImplementedMethodeError::of(*this, QStringLiteral("sort key")); }

    std::vector<Element> _lst;
};
