#pragma once

#include "gui/framework/table/ListOps.h"

#include <vector>

// ListOps for the study's model lists (TaveloModelList): they count with
// len() and delete a std::vector. A model list's family declares
//   template <> struct ListOps<XList> : ModelListOps<XList> {};
// before its first table or command.
template <class List> struct ModelListOps {
    using Element = typename List::Element;

    static int size(const List& list) { return list.len(); }
    static Element get(const List& list, int i) { return list.get(i); }
    static void set(List& list, int i, const Element& e) { list.set(i, e); }
    static void insert(List& list, int i, const Element& e) { list.insert(i, e); }
    static Element new_at(List& list, int i) { return list.new_(i); }
    static void remove(List& list, const QVector<Element>& elements)
    {
        list.delete_(std::vector<Element>(elements.begin(), elements.end()));
    }
    static void sort(List& list, bool reverse) { list.sort(reverse); }
    static void move_up(List& list, int i) { list.move_up(i); }
    static void move_down(List& list, int i) { list.move_down(i); }

    static QVariant field(const Element& e, const QString& key) { return e->get(key); }
    static void set_field(const Element& e, const QString& key, const QVariant& value) { e->set(key, value); }
};
