/*
 * Loads, saves and searches a study's coefficient entries. Loading also leaves a pointer to the
 * list in the shared SqlData, so that objects loaded later can reach the entries. Saving rewrites
 * the whole table.
 */
#include "core/model/stricklers/StricklersList.h"

#include "core/sql/SqlReader.h"

const std::vector<SqlSchema>& StricklersList::_sub_classes()
{
    static const std::vector<SqlSchema> classes { schema_of<Stricklers>() };
    return classes;
}

std::shared_ptr<StricklersList> StricklersList::_db_load(const SqlExec& execute, SqlData& data)
{
    auto list = std::make_shared<StricklersList>(data.status);
    execute.each(QStringLiteral("SELECT id, name, comment, minor, medium FROM stricklers ORDER BY id"), {},
        [&](const SqlReader& row) {
            list->_lst.push_back(
                std::make_shared<Stricklers>(row.integer(0), row.text(1), row.text(2), row.real(3), row.real(4)));
        });
    // A plain pointer that owns nothing: the returned list must stay alive for as long as
    // data.stricklers is used.
    data.stricklers = list.get();
    return list;
}

bool StricklersList::_db_save(const SqlExec& execute, SqlData& data)
{
    // The old rows go first, since the inserts reuse the same ids as primary keys. The entries are
    // still written when this delete fails, but the result is then false.
    const bool ok = execute(QStringLiteral("DELETE FROM stricklers"));
    return _save_objects(execute, _lst, data) && ok;
}

StricklersList::Element StricklersList::new_(int index)
{
    auto entry = std::make_shared<Stricklers>();
    insert(index, entry);
    return entry;
}

StricklersList::Element StricklersList::by_id(qint64 id) const
{
    for (const Element& entry : _lst)
        if (entry->id() == id)
            return entry;
    return nullptr;
}

StricklersList::Element StricklersList::find(const QString& text) const
{
    // List order decides between equal texts. An unnamed entry with id 1 is found by "K2" or by
    // its bare coefficient pair.
    for (const Element& entry : _lst)
        if (entry->name() == text || entry->to_string() == text)
            return entry;
    return nullptr;
}

StricklersList::Less StricklersList::default_less() const
{
    return [](const Stricklers& a, const Stricklers& b) { return a.name() < b.name(); };
}
