/*
 * Supplies the texts, the river's list and the disabled mark that turn the generic
 * EnabledListWindow into the REP line window.
 */
#include "gui/rep_lines/REPLineListWindow.h"

#include "core/model/river/River.h"
#include "gui/rep_lines/EditREPLineWindow.h"

#include <QCoreApplication>

REPLineTranslate::REPLineTranslate()
{
    // Both window titles dereference the looked-up text without a test, so these keys must match
    // theirs.
    add("REPLines", QStringLiteral("Orva REP lines"), "Orva REP lines");
    add("REPLines", QStringLiteral("Edit Orva REP lines"), "Edit Orva REP lines");
}

REPLineListWindow::REPLineListWindow(Study* study, QWidget* parent)
    : EnabledListWindow(window_class<REPLineListWindow>(), *REPLineTranslate()[QStringLiteral("Orva REP lines")], study,
        std::make_shared<REPLineTranslate>(), parent, study->river()->rep_lines(), QStringLiteral("line"),
        QCoreApplication::translate("REPLines", " (disabled)"))
{
}
