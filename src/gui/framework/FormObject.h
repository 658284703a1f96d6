#pragma once

#include <QMetaObject>
#include <QString>
#include <QVector>

// An object a window looks up in its form: its kind and object name. Each
// window class keeps the table of its lookups next to its code, so that a
// test can check every form against the code that uses it.
struct FormObject {
    const QMetaObject* kind;
    QString name;
};

struct FormTable {
    QString form; // path below the forms directory, without ".ui"
    QVector<FormObject> objects;
};

template <class W> FormTable form_table_of() { return { QString::fromLatin1(W::_tavelo_ui), W::form_objects() }; }

// The tables of every window class of the program.
QVector<FormTable> form_catalogue();
