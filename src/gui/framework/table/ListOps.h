#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <type_traits>
#include <utility>

// What the table framework asks of a model list and of its elements. The
// default forwards to the operations the model lists provide:
//   list.size(), list.get(i), list.set(i, e), list.insert(i, e),
//   list.new_(i) (creates a default element at i and returns it),
//   list.delete_(QVector<Element>), list.sort(reverse),
//   list.move_up(i), list.move_down(i);
//   element->get(key) -> QVariant, element->set(key, QVariant).
// Elements are shared pointers compared by identity. A list with other
// names specialises ListOps instead of changing the framework.
template <class List> struct ListOps {
    using Element = std::decay_t<decltype(std::declval<const List&>().get(0))>;

    static int size(const List& list) { return static_cast<int>(list.size()); }
    static Element get(const List& list, int i) { return list.get(i); }
    static void set(List& list, int i, const Element& e) { list.set(i, e); }
    static void insert(List& list, int i, const Element& e) { list.insert(i, e); }
    static Element new_at(List& list, int i) { return list.new_(i); }
    static void remove(List& list, const QVector<Element>& elements) { list.delete_(elements); }
    static void sort(List& list, bool reverse) { list.sort(reverse); }
    static void move_up(List& list, int i) { list.move_up(i); }
    static void move_down(List& list, int i) { list.move_down(i); }

    static QVariant field(const Element& e, const QString& key) { return e->get(key); }
    static void set_field(const Element& e, const QString& key, const QVariant& value) { e->set(key, value); }
};
