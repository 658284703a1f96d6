#pragma once

#include <QHash>
#include <memory>
#include <vector>

// Loaded objects by id, so a loader resolves every stored reference with
// one lookup instead of a walk of the list. None given, none found.
template <class T> QHash<qint64, std::shared_ptr<T>> by_id(const std::vector<std::shared_ptr<T>>* objects)
{
    QHash<qint64, std::shared_ptr<T>> found;
    if (!objects)
        return found;
    found.reserve(int(objects->size()));
    for (const auto& object : *objects)
        found.insert(object->id(), object);
    return found;
}
