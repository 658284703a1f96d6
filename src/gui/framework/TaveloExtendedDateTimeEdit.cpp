/*
 * Reads and writes the one date-time field of a form, found by its object name at each call.
 */
#include "gui/framework/TaveloExtendedDateTimeEdit.h"

#include <QDateTimeEdit>

QVector<FormObject> TaveloExtendedDateTimeEdit::form_objects()
{
    return { { &QDateTimeEdit::staticMetaObject, QStringLiteral("dateTimeEdit") } };
}

TaveloExtendedDateTimeEdit::TaveloExtendedDateTimeEdit(QWidget* parent)
    : AWidget(QString::fromLatin1(_tavelo_ui), parent)
{
}

void TaveloExtendedDateTimeEdit::set_time(const QString& text)
{
    // Text that does not match the pattern gives an invalid QDateTime, which the editor ignores,
    // so the field keeps its previous value.
    if (auto* edit = find<QDateTimeEdit>(QStringLiteral("dateTimeEdit")))
        edit->setDateTime(QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

QDateTime TaveloExtendedDateTimeEdit::get_time() const { return get_datetime_edit(QStringLiteral("dateTimeEdit")); }
