#pragma once

#include <QString>
#include <QVector>

// The identity of an open window: its class's registry name and form, then
// the identities of the data objects it shows. Objects compare by address,
// so two windows on equal but distinct objects are two windows.
using HashData = QVector<const void*>;

struct WindowKey {
    QString name;
    QString ui;
    HashData data;

    bool operator==(const WindowKey& other) const { return name == other.name && ui == other.ui && data == other.data; }
    bool operator!=(const WindowKey& other) const { return !(*this == other); }
    QString text() const;
};

// The pieces of a window class the key needs.
struct WindowClass {
    QString name;
    QString ui;
};

template <class W> WindowClass window_class()
{
    return { QString::fromLatin1(W::_tavelo_name), QString::fromLatin1(W::_tavelo_ui) };
}
