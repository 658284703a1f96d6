/*
 * Holds the editable rows behind the default coefficient table and reaches their fields by key.
 * The constructor copies a StricklersList into rows, the table then adds, removes and reorders
 * them, and values() gathers the result into a fresh list. Each row wraps one Stricklers object.
 */
#include "gui/configure/DefaultStricklerList.h"

#include <algorithm>
#include <stdexcept>

QVariant strickler_field(const Stricklers& value, const QString& key)
{
    if (key == QLatin1String("name"))
        return value.name();
    if (key == QLatin1String("minor"))
        return value.minor();
    if (key == QLatin1String("medium"))
        return value.medium();
    if (key == QLatin1String("comment"))
        return value.comment();
    throw std::invalid_argument("no Strickler field " + key.toStdString());
}

void set_strickler_field(Stricklers& value, const QString& key, const QVariant& field)
{
    if (key == QLatin1String("name"))
        value.set_name(field.toString());
    else if (key == QLatin1String("minor"))
        value.set_minor(field);
    else if (key == QLatin1String("medium"))
        value.set_medium(field);
    else if (key == QLatin1String("comment"))
        value.set_comment(field.toString());
    else
        throw std::invalid_argument("no Strickler field " + key.toStdString());
}

DefaultStricklerList::DefaultStricklerList(const StricklersList& list)
{
    // The copy takes stored_name() and not the displayed name(), so that copying does not turn a
    // displayed text into a stored one.
    for (const StricklersPtr& s : list.stricklers())
        _rows << std::make_shared<DefaultStricklerRow>(
            std::make_shared<Stricklers>(s->id(), s->stored_name(), s->comment(), s->minor(), s->medium()));
}

std::shared_ptr<StricklersList> DefaultStricklerList::values() const
{
    auto list = std::make_shared<StricklersList>();
    for (const DefaultStricklerRowPtr& row : _rows)
        list->insert(list->len(), row->value());
    return list;
}

void DefaultStricklerList::insert(int i, const DefaultStricklerRowPtr& row)
{
    // With three rows, -1 inserts at 0 and 9 appends at 3.
    _rows.insert(std::clamp(i, 0, size()), row);
}

DefaultStricklerRowPtr DefaultStricklerList::new_(int i)
{
    auto row = std::make_shared<DefaultStricklerRow>();
    insert(i, row);
    return row;
}

void DefaultStricklerList::delete_(const QVector<DefaultStricklerRowPtr>& rows)
{
    // Rows are matched by pointer, not by content, so a twin with equal values stays and an
    // unknown row is ignored.
    for (const DefaultStricklerRowPtr& row : rows)
        _rows.removeOne(row);
}

void DefaultStricklerList::sort(bool reverse)
{
    // Swapping the operands, rather than negating the result, keeps the comparison strict; rows
    // with equal names keep their order in both directions.
    std::stable_sort(
        _rows.begin(), _rows.end(), [reverse](const DefaultStricklerRowPtr& a, const DefaultStricklerRowPtr& b) {
            return reverse ? b->value()->name() < a->value()->name() : a->value()->name() < b->value()->name();
        });
}

void DefaultStricklerList::move_up(int i)
{
    if (i > 0 && i < size())
        std::swap(_rows[i - 1], _rows[i]);
}

void DefaultStricklerList::move_down(int i)
{
    // With three rows, i = 2 fails the test 3 < 3, so the last row stays.
    if (i >= 0 && i + 1 < size())
        std::swap(_rows[i], _rows[i + 1]);
}
