/*
 * Packs each change to a list or an element into a QUndoCommand whose constructor alters nothing:
 * QUndoStack::push calls redo, and that first call makes the change. List access goes through
 * ListOps<List>, so the same templates serve lists with different method names. Rows are kept as
 * plain numbers, which stay right only while changes to the list go through the stack, undone and
 * redone in order. SetCommand and DelCommand capture the former state when built, SortCommand and
 * MultiSetCommand at the first redo, so push a command right after building it.
 */
#pragma once

#include "gui/framework/table/ListOps.h"
#include "gui/framework/table/ValueConversion.h"

#include <QUndoCommand>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

// The undo commands every editor instantiates. They hold the lists and
// elements they change, never widgets or indexes; a removed element is kept
// so that undo brings back the same object.

// A value edit: redo and undo swap the value through a getter/setter pair.
template <class Value> class SetCommand : public QUndoCommand {
public:
    using Getter = std::function<Value()>;
    using Setter = std::function<void(const Value&)>;

    // Null when the new value is the current one: nothing to push.
    static std::unique_ptr<SetCommand> make(Getter get, Setter set, const Value& new_value)
    {
        Value old = get();
        if (old == new_value)
            return nullptr;
        // The constructor is private, so std::make_unique could not reach it.
        return std::unique_ptr<SetCommand>(new SetCommand(std::move(set), std::move(old), new_value));
    }

    void redo() override { _set(_new); }
    void undo() override { _set(_old); }

private:
    SetCommand(Setter set, Value old_value, Value new_value)
        : _set(std::move(set))
        , _old(std::move(old_value))
        , _new(std::move(new_value))
    {
    }

    Setter _set;
    Value _old;
    Value _new;
};

// A keyed field of an element; the edited value is converted when the command
// is built, so a value that does not convert throws and nothing is pushed.
template <class List>
std::unique_ptr<QUndoCommand> make_field_set_command(const typename ListOps<List>::Element& element, const QString& key,
    const QVariant& edited, const Conversion& convert)
{
    using Ops = ListOps<List>;
    // make compares the converted value with the stored one, so the same value entered in another
    // form can still yield null.
    const QVariant value = convert(edited);
    // Both lambdas copy the element, a shared pointer, so it lives as long as the command.
    return SetCommand<QVariant>::make([element, key] { return Ops::field(element, key); },
        [element, key](const QVariant& v) { Ops::set_field(element, key, v); }, value);
}

template <class List> class AddCommand : public QUndoCommand {
public:
    using Ops = ListOps<List>;
    AddCommand(std::shared_ptr<List> list, int row)
        : _list(std::move(list))
        , _row(row)
    {
    }

    void redo() override
    {
        // The first redo lets the list create the element; later ones reinsert that same object,
        // so commands further up the stack that hold it still edit the one in the list.
        if (!_element)
            _element = Ops::new_at(*_list, _row);
        else
            Ops::insert(*_list, _row, _element);
    }
    void undo() override { Ops::remove(*_list, { _element }); }

private:
    std::shared_ptr<List> _list;
    int _row;
    typename Ops::Element _element {};
};

template <class List> class DelCommand : public QUndoCommand {
public:
    using Ops = ListOps<List>;
    DelCommand(std::shared_ptr<List> list, QVector<int> rows)
        : _list(std::move(list))
    {
        // Rows 4, 1, 4 become 1, 4, as a duplicate would be inserted twice at undo. Rows out of
        // range, such as -1, are dropped.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        for (int row : rows)
            if (row >= 0 && row < Ops::size(*_list))
                _removed << qMakePair(row, Ops::get(*_list, row));
    }

    void redo() override
    {
        // Removal goes by element rather than by row, so taking one out cannot shift the place of
        // the next.
        QVector<typename Ops::Element> elements;
        for (const auto& [row, element] : _removed)
            elements << element;
        Ops::remove(*_list, elements);
    }
    // Ascending rows: each element goes back to its former place.
    void undo() override
    {
        // Taking rows 1 and 4 out of five leaves three elements; putting row 1 back makes four,
        // and only then is 4 a valid place to insert.
        for (const auto& [row, element] : _removed)
            Ops::insert(*_list, row, element);
    }

private:
    std::shared_ptr<List> _list;
    QVector<QPair<int, typename Ops::Element>> _removed;
};

template <class List> class SortCommand : public QUndoCommand {
public:
    using Ops = ListOps<List>;
    using Sorter = std::function<void(List&, bool)>;
    // The sorter defaults to the list's own key.
    SortCommand(std::shared_ptr<List> list, bool reverse, Sorter sorter = &Ops::sort)
        : _list(std::move(list))
        , _reverse(reverse)
        , _sorter(std::move(sorter))
    {
    }

    void redo() override
    {
        // The order is saved once, before the first sort. Undo writes it back slot by slot, so it
        // needs an earlier redo and a list of the same size.
        if (!_old_order) {
            _old_order.emplace();
            for (int i = 0; i < Ops::size(*_list); ++i)
                *_old_order << Ops::get(*_list, i);
        }
        _sorter(*_list, _reverse);
    }
    void undo() override
    {
        for (int i = 0; i < _old_order->size(); ++i)
            Ops::set(*_list, i, (*_old_order)[i]);
    }

private:
    std::shared_ptr<List> _list;
    bool _reverse;
    Sorter _sorter;
    std::optional<QVector<typename Ops::Element>> _old_order;
};

template <class List> class MoveCommand : public QUndoCommand {
public:
    using Ops = ListOps<List>;
    enum Direction { Up, Down };
    MoveCommand(std::shared_ptr<List> list, Direction direction, int row)
        : _list(std::move(list))
        , _direction(direction)
        , _row(row)
    {
    }

    // The same swap undoes itself.
    void redo() override { swap(); }
    void undo() override { swap(); }

private:
    void swap()
    {
        if (_direction == Up)
            Ops::move_up(*_list, _row);
        else
            Ops::move_down(*_list, _row);
    }

    std::shared_ptr<List> _list;
    Direction _direction;
    int _row;
};

template <class List> class PasteCommand : public QUndoCommand {
public:
    using Ops = ListOps<List>;
    PasteCommand(std::shared_ptr<List> list, int row, QVector<typename Ops::Element> elements)
        : _list(std::move(list))
        , _row(row)
        , _elements(std::move(elements))
    {
    }

    void redo() override
    {
        // Two elements pasted at row 3 land at 3 and 4, in their given order.
        for (int i = 0; i < _elements.size(); ++i)
            Ops::insert(*_list, _row + i, _elements[i]);
    }
    void undo() override { Ops::remove(*_list, _elements); }

private:
    std::shared_ptr<List> _list;
    int _row;
    QVector<typename Ops::Element> _elements;
};

// Several keyed fields of one element at once (dialog editors).
template <class Element> class MultiSetCommand : public QUndoCommand {
public:
    using Get = std::function<QVariant(const Element&, const QString&)>;
    using Set = std::function<void(const Element&, const QString&, const QVariant&)>;

    // The default accessors need an Element that acts as a pointer to something with get(key) and
    // set(key, value). Values are set as given, without the conversion that make_field_set_command
    // does.
    MultiSetCommand(
        Element element, QVariantMap values, Get get = [](const Element& e, const QString& k) { return e->get(k); },
        Set set = [](const Element& e, const QString& k, const QVariant& v) { e->set(k, v); })
        : _element(std::move(element))
        , _new(std::move(values))
        , _get(std::move(get))
        , _set(std::move(set))
    {
    }

    void redo() override
    {
        // Only the keys of _new are saved, so undo leaves the other fields alone.
        if (!_old) {
            _old.emplace();
            for (auto it = _new.constBegin(); it != _new.constEnd(); ++it)
                _old->insert(it.key(), _get(_element, it.key()));
        }
        apply(_new);
    }
    void undo() override { apply(*_old); }

private:
    void apply(const QVariantMap& values)
    {
        // QVariantMap iterates in ascending key order, so a setter must not depend on the order in
        // which the caller added the fields.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it)
            _set(_element, it.key(), it.value());
    }

    Element _element;
    QVariantMap _new;
    Get _get;
    Set _set;
    std::optional<QVariantMap> _old;
};
