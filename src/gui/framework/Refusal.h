#pragma once

#include <QString>
#include <exception>

class QWidget;

// Says why an edit, a paste or an entry was turned down where the user is
// looking: the status bar of the window holding `near`, or a tool tip at
// `near` in a dialog, which has none. Logged too.
void show_refusal(QWidget* near, const QString& message);

// After an edit that went through: a refusal still shown in the window
// would seem to be about it.
void clear_refusal(QWidget* near);

// "Not changed: <the error's reason>", for a table cell's edit.
void show_refused_edit(QWidget* near, const std::exception& error);
