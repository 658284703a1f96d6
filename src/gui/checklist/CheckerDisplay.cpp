#include "gui/checklist/CheckerDisplay.h"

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
    for (const STATUS& status : { STATUS::OK, STATUS::WARNING, STATUS::ERROR })
        if (status.value() == value)
            return status;
    return STATUS::UNKNOWN;
}

QString check_line(const QString& name, const STATUS& status, const QString& summary)
{
    if (status == STATUS::ERROR || status == STATUS::WARNING)
        return name + QStringLiteral(": ") + summary;
    return name;
}
