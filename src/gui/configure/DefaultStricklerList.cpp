#include "gui/configure/DefaultStricklerList.h"

#include <algorithm>
#include <stdexcept>

QVariant DefaultStricklerRow::get(const QString& key) const
{
    if (key == QLatin1String("name"))
        return _value->name();
    if (key == QLatin1String("minor"))
        return _value->minor();
    if (key == QLatin1String("medium"))
        return _value->medium();
    if (key == QLatin1String("comment"))
        return _value->comment();
    throw std::invalid_argument("no Strickler field " + key.toStdString());
}

void DefaultStricklerRow::set(const QString& key, const QVariant& value)
{
    if (key == QLatin1String("name"))
        _value->set_name(value.toString());
    else if (key == QLatin1String("minor"))
        _value->set_minor(value);
    else if (key == QLatin1String("medium"))
        _value->set_medium(value);
    else if (key == QLatin1String("comment"))
        _value->set_comment(value.toString());
    else
        throw std::invalid_argument("no Strickler field " + key.toStdString());
}

DefaultStricklerList::DefaultStricklerList(const StricklersList& list)
{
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
    for (const DefaultStricklerRowPtr& row : rows)
        _rows.removeOne(row);
}

void DefaultStricklerList::sort(bool reverse)
{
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
    if (i >= 0 && i + 1 < size())
        std::swap(_rows[i], _rows[i + 1]);
}
