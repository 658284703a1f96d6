/*
 * Keeps the windows that a window opened as named weak pointers, and finds one again by a key
 * computed from the live window at lookup time. Adding and removing adjust the stored count first,
 * then pass a list-changed call up through the parent widgets. Lookups and copies skip entries
 * whose window was destroyed; such entries stay stored until a removal or _close_sub_window()
 * purges them.
 */
#include "gui/framework/ListedSubWindow.h"

#include "core/tools/Logger.h"
#include "gui/framework/TaveloWindowTools.h"

ListedSubWindow::ListedSubWindow(QWidget* self)
    : _self(self)
{
}

WindowKey ListedSubWindow::key_of(const QWidget* window)
{
    // TaveloWindowTools is no QWidget, so this casts across the hierarchy. A null window gives
    // null here too and ends up with the key of empty parts below.
    if (const auto* tools = dynamic_cast<const TaveloWindowTools*>(window))
        return tools->hash();
    return { window ? window->objectName() : QString(), QString(), {} };
}

void ListedSubWindow::drop_destroyed()
{
    _sub_win_list.erase(
        std::remove_if(_sub_win_list.begin(), _sub_win_list.end(), [](const Entry& e) { return e.second.isNull(); }),
        _sub_win_list.end());
    _sub_win_cnt = _sub_win_list.size();
}

QVector<ListedSubWindow::Entry> ListedSubWindow::sub_win_list() const
{
    QVector<Entry> list;
    for (const Entry& e : _sub_win_list)
        if (!e.second.isNull())
            list << e;
    return list;
}

void ListedSubWindow::sub_win_add(const QString& name, QWidget* window)
{
    _sub_win_list << Entry(name, window);
    _sub_win_cnt += 1;
    _update_window_list();
    logger::debug(QStringLiteral("Open window: %1: %2").arg(name).arg(_sub_win_cnt));
}

void ListedSubWindow::sub_win_del(const WindowKey& key)
{
    // The key is read from the live window, so a window must be removed before its destruction
    // begins. Entries already null go at the same time.
    _sub_win_list.erase(std::remove_if(_sub_win_list.begin(), _sub_win_list.end(),
                            [&](const Entry& e) { return e.second.isNull() || key_of(e.second) == key; }),
        _sub_win_list.end());
    _sub_win_cnt = _sub_win_list.size();
    _update_window_list();
    logger::debug(QStringLiteral("Close window: (%1) %2").arg(key.text()).arg(_sub_win_cnt));
}

QWidget* ListedSubWindow::get_sub_win(const WindowKey& key) const
{
    for (const Entry& e : _sub_win_list)
        if (!e.second.isNull() && key_of(e.second) == key)
            return e.second;
    return nullptr;
}

bool ListedSubWindow::sub_win_exists(const WindowKey& key) const { return get_sub_win(key) != nullptr; }

QWidget* ListedSubWindow::get_sub_window(const WindowClass& cls, const HashData& data) const
{
    return get_sub_win(TaveloWindowTools::_hash(cls, data));
}

bool ListedSubWindow::sub_window_exists(const WindowClass& cls, const HashData& data) const
{
    QWidget* window = get_sub_window(cls, data);
    if (!window)
        return false;
    // Shown first, because a hidden window can be neither raised nor activated.
    window->show();
    window->raise();
    window->activateWindow();
    logger::debug(QStringLiteral("Activate window: %1").arg(key_of(window).text()));
    return true;
}

void ListedSubWindow::_update_window_list()
{
    // The climb ends at the first parent that is not a ListedSubWindow, or at an override that
    // does not pass the call on.
    if (auto* parent = dynamic_cast<ListedSubWindow*>(_self->parentWidget()))
        parent->_update_window_list();
}

void ListedSubWindow::_close_sub_window()
{
    drop_destroyed();
    // Each window leaves this list as it closes.
    const QVector<Entry> windows = _sub_win_list;
    // The copied entries are still weak pointers: a window destroyed by the closing of an earlier
    // one reads as null and is skipped.
    for (const Entry& e : windows)
        if (!e.second.isNull())
            e.second->close();
}
