#pragma once

#include "gui/framework/WindowKey.h"

#include <QPair>
#include <QPointer>
#include <QVector>
#include <QWidget>

// The registry of the windows a window opened, so that asking again for a
// window on the same data brings the open one to the front.
class ListedSubWindow {
public:
    explicit ListedSubWindow(QWidget* self);
    virtual ~ListedSubWindow() = default;

    using Entry = QPair<QString, QPointer<QWidget>>;

    int sub_win_count() const { return _sub_win_cnt; }
    QVector<Entry> sub_win_list() const;

    void sub_win_add(const QString& name, QWidget* window);
    void sub_win_del(const WindowKey& key);
    bool sub_win_exists(const WindowKey& key) const;
    QWidget* get_sub_win(const WindowKey& key) const;

    QWidget* get_sub_window(const WindowClass& cls, const HashData& data) const;
    // Activates the registered window of that key; every opener calls this
    // first and opens nothing when it is true.
    bool sub_window_exists(const WindowClass& cls, const HashData& data) const;
    template <class W> bool sub_window_exists(const HashData& data) const
    {
        return sub_window_exists(window_class<W>(), data);
    }
    template <class W> W* get_sub_window(const HashData& data) const
    {
        return dynamic_cast<W*>(get_sub_window(window_class<W>(), data));
    }

    // The main window's version marks its window list for rebuilding.
    virtual void _update_window_list();
    void _close_sub_window();

    // The key of any window of the registry, computed at each lookup.
    static WindowKey key_of(const QWidget* window);

private:
    void drop_destroyed();

    QWidget* _self;
    QVector<Entry> _sub_win_list;
    int _sub_win_cnt = 0;
};
