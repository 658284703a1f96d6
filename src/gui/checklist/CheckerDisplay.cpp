/*
 * Turns a check's status and texts into what the windows show: a colour, a translated word, a line
 * of text or a complete list item. A status other than OK, WARNING or ERROR falls through to grey
 * and "UNKNOWN".
 */
#include "gui/checklist/CheckerDisplay.h"

#include <QCoreApplication>
#include <QStandardItem>

using checker::STATUS;

QColor status_color(const STATUS& status)
{
    if (status == STATUS::OK)
        return QColor(Qt::darkGreen);
    if (status == STATUS::WARNING)
        return QColor(255, 140, 0);
    if (status == STATUS::ERROR)
        return QColor(Qt::red);
    return QColor(Qt::gray);
}

STATUS status_of_value(int value)
{
    // Undoes status.value(), which the worker sends as an int. A number that matches none of the
    // three gives UNKNOWN.
    for (const STATUS& status : { STATUS::OK, STATUS::WARNING, STATUS::ERROR })
        if (status.value() == value)
            return status;
    return STATUS::UNKNOWN;
}

QString status_text(const STATUS& status)
{
    if (status == STATUS::OK)
        return QCoreApplication::translate("Checker", "OK");
    if (status == STATUS::WARNING)
        return QCoreApplication::translate("Checker", "WARNING");
    if (status == STATUS::ERROR)
        return QCoreApplication::translate("Checker", "ERROR");
    return QCoreApplication::translate("Checker", "UNKNOWN");
}

QString check_line(const QString& name, const STATUS& status, const QString& message)
{
    if (status == STATUS::ERROR || status == STATUS::WARNING)
        return QCoreApplication::translate("Checker", "%1: %2").arg(name, message);
    return name;
}

QStandardItem* check_item(const AbstractModelChecker& check)
{
    // The item belongs to no model yet: the caller has to append it to one, which then owns it.
    auto* item = new QStandardItem(check_line(check.name(), check.status(), check.message()));
    item->setForeground(status_color(check.status()));
    item->setToolTip(check.summary());
    return item;
}
