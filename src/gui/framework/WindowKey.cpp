/*
 * Writes a window's identity as one comma-separated text, with object addresses in hexadecimal and
 * None for null.
 */
#include "gui/framework/WindowKey.h"

#include <QStringList>

QString WindowKey::text() const
{
    QStringList parts { name, ui };
    for (const void* object : data)
        parts << (object ? QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(object), 0, 16)
                         : QStringLiteral("None"));
    return parts.join(QStringLiteral(", "));
}
