#include "core/tools/DecimalText.h"

#include <QLocale>
#include <cmath>

QString decimal_text(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const QString scientific = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const int exponent = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
    if (exponent < -4 || exponent >= 16)
        return scientific;
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}
