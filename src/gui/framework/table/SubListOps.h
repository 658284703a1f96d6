#pragma once

#include "gui/framework/table/ListOps.h"

#include <QString>
#include <memory>
#include <vector>

// One sub-list of a list with sub-lists (TaveloModelListWithTab), seen by
// the table framework as a list of its own. A family declares
//   template <> struct ListOps<SubList<XList>> : SubListOps<XList> { field, set_field };
template <class L> struct SubList {
    std::shared_ptr<L> list;
    QString tab;
};

template <class L> struct SubListOps {
    using List = SubList<L>;
    using Element = typename L::Element;

    static int size(const List& s) { return s.list->len(s.tab); }
    static Element get(const List& s, int i) { return s.list->get(s.tab, i); }
    static void set(List& s, int i, const Element& e) { s.list->set(s.tab, i, e); }
    static void insert(List& s, int i, const Element& e) { s.list->insert(s.tab, i, e); }
    static Element new_at(List& s, int i) { return s.list->new_(s.tab, i); }
    static void remove(List& s, const QVector<Element>& elements)
    {
        s.list->delete_(s.tab, std::vector<Element>(elements.begin(), elements.end()));
    }
    static void sort(List& s, bool reverse) { s.list->sort(s.tab, reverse); }
    static void move_up(List& s, int i) { s.list->move_up(s.tab, i); }
    static void move_down(List& s, int i) { s.list->move_down(s.tab, i); }
};
