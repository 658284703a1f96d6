#pragma once

#include "core/model/hydraulic_structures/HydraulicStructureList.h"
#include "core/tools/Exceptions.h"
#include "gui/framework/table/ListOps.h"
#include "gui/framework/table/ModelListOps.h"

#include <stdexcept>
#include <vector>

// The table framework's view of the three lists of the hydraulic-structure
// editors: the study's structures, the basic structures of one structure and
// the parameters of one basic structure. Only the name (and a parameter's
// value) goes through the keyed fields; the other columns have commands of
// their own.

// The stored name, so that an undone rename gives back an empty name.
template <class Element> struct NameField {
    static QVariant field(const Element& e, const QString& key)
    {
        check(key);
        return e->stored_name();
    }
    static void set_field(const Element& e, const QString& key, const QVariant& value)
    {
        check(key);
        e->set_name(value.toString());
    }
    static void check(const QString& key)
    {
        if (key != QLatin1String("name"))
            throw std::invalid_argument("no keyed field " + key.toStdString());
    }
};

template <>
struct ListOps<HydraulicStructureList> : ModelListOps<HydraulicStructureList>, NameField<HydraulicStructurePtr> {
    using NameField<HydraulicStructurePtr>::field;
    using NameField<HydraulicStructurePtr>::set_field;
    static void sort(HydraulicStructureList& list, bool reverse)
    {
        list.sort(
            reverse, [](const HydraulicStructure& a, const HydraulicStructure& b) { return a.name() < b.name(); });
    }
};

template <> struct ListOps<HydraulicStructure> : NameField<BasicHSPtr> {
    using List = HydraulicStructure;
    using Element = BasicHSPtr;

    static int size(const List& list) { return list.len(); }
    static Element get(const List& list, int i) { return list.basic_structure(i); }
    static void insert(List& list, int i, const Element& e) { list.insert(i, e); }
    static Element new_at(List& list, int i) { return list.add(i); }
    static void remove(List& list, const QVector<Element>& elements)
    {
        list.delete_(std::vector<Element>(elements.begin(), elements.end()));
    }
    static void sort(List& list, bool reverse) { list.sort(reverse); }
};

template <> struct ListOps<BasicHS> {
    using List = BasicHS;
    using Element = BHSValuePtr;

    static int size(const List& list) { return list.len(); }
    static Element get(const List& list, int i) { return list.parameters().at(size_t(i)); }
    // The solver reads the parameters by position: they keep their order.
    static void sort(List& list, bool) { throw NotImplementedMethodeError::of(list, QStringLiteral("sort")); }

    static QVariant field(const Element& e, const QString& key)
    {
        if (key != QLatin1String("value"))
            throw std::invalid_argument("no keyed field " + key.toStdString());
        return e->value();
    }
    static void set_field(const Element& e, const QString& key, const QVariant& value)
    {
        if (key != QLatin1String("value"))
            throw std::invalid_argument("no keyed field " + key.toStdString());
        e->set_value(value);
    }
};
