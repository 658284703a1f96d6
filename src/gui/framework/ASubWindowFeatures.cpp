/*
 * Gives form-built windows access to their widgets by object name and plain value. Nearly every
 * getter and setter goes the same way: required() looks the widget up by kind and name, and the
 * value is then read or written through Qt. Nothing is cached, so each call searches the children
 * again and sees the form as it is now. The form must therefore be loaded before the first call.
 */
#include "gui/framework/ASubWindowFeatures.h"

#include "core/tools/Logger.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QTimeEdit>

// The pointer is needed because this class is no QWidget itself; derived windows pass their own
// widget part.
ASubWindowFeatures::ASubWindowFeatures(QWidget* self)
    : _self_widget(self)
{
}

// Looks up a child of kind T and logs an error when there is none. A widget of that name but of
// another kind counts as missing too. The result can be null, so callers must test it. The
// template is defined here, so it can only be instantiated in this file.
template <class T> T* ASubWindowFeatures::required(const QString& name) const
{
    T* object = find<T>(name);
    if (!object)
        logger::error(QStringLiteral("%1: no %2 named '%3' in the form")
                          .arg(_self_widget->objectName(), QString::fromLatin1(T::staticMetaObject.className()), name));
    return object;
}

QObject* ASubWindowFeatures::find(const QString& name) const
{
    // The word may stand anywhere in the name and the first match decides: "pushButton_action" is
    // sought as a QAction, and a push button of that name is not found. A failed search returns
    // null without a log entry.
    if (name.contains(QLatin1String("action")))
        return find<QAction>(name);
    if (name.contains(QLatin1String("lineEdit")))
        return find<QLineEdit>(name);
    if (name.contains(QLatin1String("pushButton")))
        return find<QPushButton>(name);
    if (name.contains(QLatin1String("radioButton")))
        return find<QRadioButton>(name);
    if (name.contains(QLatin1String("tableView")))
        return find<QTableView>(name);
    return find<QObject>(name);
}

QString ASubWindowFeatures::get_label_text(const QString& name) const
{
    auto* w = required<QLabel>(name);
    return w ? w->text() : QString();
}

void ASubWindowFeatures::set_label_text(const QString& name, const QString& text)
{
    if (auto* w = required<QLabel>(name))
        w->setText(text);
}

QString ASubWindowFeatures::get_line_edit_text(const QString& name) const
{
    auto* w = required<QLineEdit>(name);
    return w ? w->text() : QString();
}

void ASubWindowFeatures::set_line_edit_text(const QString& name, const QString& text)
{
    if (auto* w = required<QLineEdit>(name))
        w->setText(text);
}

QString ASubWindowFeatures::get_text_edit_text(const QString& name) const
{
    auto* w = required<QTextEdit>(name);
    // Formatting survives as Markdown, so the text can differ from what toPlainText() would give.
    return w ? w->toMarkdown() : QString();
}

void ASubWindowFeatures::set_text_edit_text(const QString& name, const QString& markdown)
{
    if (auto* w = required<QTextEdit>(name))
        w->setMarkdown(markdown);
}

QString ASubWindowFeatures::get_plaintext_edit_text(const QString& name) const
{
    // QPlainTextEdit does not derive from QTextEdit, so the two kinds need separate accessors.
    auto* w = required<QPlainTextEdit>(name);
    return w ? w->toPlainText() : QString();
}

void ASubWindowFeatures::set_plaintext_edit_text(const QString& name, const QString& text)
{
    if (auto* w = required<QPlainTextEdit>(name))
        w->setPlainText(text);
}

bool ASubWindowFeatures::get_check_box(const QString& name) const
{
    // False means either unchecked or missing; only the log tells them apart.
    auto* w = required<QCheckBox>(name);
    return w && w->isChecked();
}

void ASubWindowFeatures::set_check_box(const QString& name, bool checked)
{
    if (auto* w = required<QCheckBox>(name))
        w->setChecked(checked);
}

QString ASubWindowFeatures::get_time_edit(const QString& name) const
{
    auto* w = required<QTimeEdit>(name);
    return w ? w->time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

void ASubWindowFeatures::set_time_edit(const QString& name, const QString& time)
{
    auto* w = required<QTimeEdit>(name);
    if (!w)
        return;
    // "HH" expects two digits, so "7:05:00" fails here and is read by the "H" format below. If
    // both fail, the invalid time is passed on and Qt leaves the widget's time unchanged.
    QTime value = QTime::fromString(time, QStringLiteral("HH:mm:ss"));
    if (!value.isValid())
        value = QTime::fromString(time, QStringLiteral("H:mm:ss"));
    w->setTime(value);
}

int ASubWindowFeatures::get_spin_box(const QString& name) const
{
    auto* w = required<QSpinBox>(name);
    return w ? w->value() : 0;
}

void ASubWindowFeatures::set_spin_box(const QString& name, int value)
{
    // Qt clamps to the widget's range: with 0 to 10, setting 12 gives 10.
    if (auto* w = required<QSpinBox>(name))
        w->setValue(value);
}

double ASubWindowFeatures::get_double_spin_box(const QString& name) const
{
    auto* w = required<QDoubleSpinBox>(name);
    return w ? w->value() : 0.0;
}

void ASubWindowFeatures::set_double_spin_box(const QString& name, double value)
{
    // Besides clamping, Qt rounds to the widget's decimals: with two of them, 1.239 reads back as
    // 1.24.
    if (auto* w = required<QDoubleSpinBox>(name))
        w->setValue(value);
}

bool ASubWindowFeatures::get_action_checkable(const QString& name) const
{
    // This tells whether the action is checked, not whether it can be checked.
    auto* a = required<QAction>(name);
    return a && a->isChecked();
}

void ASubWindowFeatures::set_action_checkable(const QString& name, bool checked)
{
    if (auto* a = required<QAction>(name))
        a->setChecked(checked);
}

bool ASubWindowFeatures::get_push_button_checkable(const QString& name) const
{
    auto* w = required<QPushButton>(name);
    return w && w->isChecked();
}

void ASubWindowFeatures::set_push_button_checkable(const QString& name, bool checked)
{
    // Qt ignores this on a button that is not checkable.
    if (auto* w = required<QPushButton>(name))
        w->setChecked(checked);
}

bool ASubWindowFeatures::get_radio_button(const QString& name) const
{
    auto* w = required<QRadioButton>(name);
    return w && w->isChecked();
}

void ASubWindowFeatures::set_radio_button(const QString& name, bool checked)
{
    // In an exclusive group Qt does not let the checked button be cleared; to change the choice,
    // check another one.
    if (auto* w = required<QRadioButton>(name))
        w->setChecked(checked);
}

QString ASubWindowFeatures::get_combobox_text(const QString& name) const
{
    auto* w = required<QComboBox>(name);
    return w ? w->currentText() : QString();
}

void ASubWindowFeatures::set_combobox_text(const QString& name, const QString& text)
{
    // In a box that is not editable, Qt selects the item with this text and changes nothing if
    // there is none. An editable box takes any text.
    if (auto* w = required<QComboBox>(name))
        w->setCurrentText(text);
}

void ASubWindowFeatures::combobox_add_item(const QString& name, const QString& item)
{
    if (auto* w = required<QComboBox>(name))
        w->addItem(item);
}

void ASubWindowFeatures::combobox_add_items(const QString& name, const QStringList& items)
{
    // Items are appended and nothing is cleared, so filling a box twice lists them twice.
    if (auto* w = required<QComboBox>(name))
        w->addItems(items);
}

QDateTime ASubWindowFeatures::get_datetime_edit(const QString& name) const
{
    auto* w = required<QDateTimeEdit>(name);
    if (!w)
        return QDateTime();
    QDateTime value = w->dateTime();
    // Rebuilding the time from its parts drops the milliseconds: 12:30:45.678 becomes 12:30:45.
    value.setTime(QTime(value.time().hour(), value.time().minute(), value.time().second()));
    return value;
}

void ASubWindowFeatures::set_datetime_edit(const QString& name, const QDateTime& value)
{
    // The trip through text drops the milliseconds and the time zone: 12:00 UTC is shown as 12:00
    // local time, with no conversion.
    static const QString format = QStringLiteral("yyyy-MM-ddThh:mm:ss");
    if (auto* w = required<QDateTimeEdit>(name))
        w->setDateTime(QDateTime::fromString(value.toString(format), format));
}
