/*
 * Splits a duration between a day spin box and a time-of-day editor, and joins the two again into
 * seconds.
 */
#include "gui/framework/TaveloExtendedTimeEdit.h"

#include <QSpinBox>
#include <QTimeEdit>

QVector<FormObject> TaveloExtendedTimeEdit::form_objects()
{
    return {
        { &QSpinBox::staticMetaObject, QStringLiteral("spinBox_days") },
        { &QTimeEdit::staticMetaObject, QStringLiteral("timeEdit") },
    };
}

TaveloExtendedTimeEdit::TaveloExtendedTimeEdit(QWidget* parent)
    : AWidget(QString::fromLatin1(_tavelo_ui), parent)
{
}

void TaveloExtendedTimeEdit::set_time(const QString& text)
{
    int days = 0;
    QString time = text.trimmed();
    // A comma marks the form with days: "2 days, 3:04:05" splits into "2", "days," and "3:04:05",
    // of which the first and last are used. Without one, days stays 0.
    if (time.contains(QLatin1Char(','))) {
        const QStringList words = time.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        days = words.value(0).toInt();
        time = words.value(words.size() - 1);
    }
    set_spin_box(QStringLiteral("spinBox_days"), days);
    if (auto* edit = find<QTimeEdit>(QStringLiteral("timeEdit")))
        edit->setTime(QTime::fromString(time, QStringLiteral("H:mm:ss")));
}

qint64 TaveloExtendedTimeEdit::get_time() const
{
    const qint64 days = get_spin_box(QStringLiteral("spinBox_days"));
    const auto* edit = find<QTimeEdit>(QStringLiteral("timeEdit"));
    const QTime t = edit ? edit->time() : QTime(0, 0);
    // 2 days and 3:04:05 give 172800 + 10800 + 240 + 5 = 183845. The 64-bit days keep the product
    // from overflowing an int.
    return days * 86400 + t.hour() * 3600 + t.minute() * 60 + t.second();
}
