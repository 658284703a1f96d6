#include "gui/framework/DecimalSpinBox.h"

#include "core/tools/DecimalText.h"
#include "gui/framework/Refusal.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

namespace {

// What a number may be on the way to one: "-", "1,", "2e".
bool on_the_way(const QString& number)
{
    static const QRegularExpression typing(QStringLiteral("^[+-]?\\d*([.,]\\d*)?([eE][+-]?\\d*)?$"));
    return typing.match(number).hasMatch();
}

}

DecimalSpinBox::DecimalSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
    // The value changes when the typing is done, not at "1.234" on the way
    // to "1.234,5".
    setKeyboardTracking(false);
}

QString DecimalSpinBox::number_part(const QString& text) const
{
    QString number = text;
    if (!prefix().isEmpty() && number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (!suffix().isEmpty() && number.endsWith(suffix()))
        number.chop(suffix().size());
    return number.trimmed();
}

QString DecimalSpinBox::refusal(const QString& number) const
{
    const int marks = int(number.count(QLatin1Char('.')) + number.count(QLatin1Char(',')));
    if (marks > 1)
        return QCoreApplication::translate(
            "Table", "“%1” has two decimal marks: type one and a half as 1.5 or 1,5, without a thousands separator")
            .arg(number);
    const std::optional<double> value = read_decimal(number);
    if (value)
        return QCoreApplication::translate("Table", "%1 is outside %2 to %3")
            .arg(decimal_text(*value), decimal_text(minimum()), decimal_text(maximum()));
    return QCoreApplication::translate("Table", "“%1” is not a number (type 1.5 or 1,5)").arg(number);
}

bool DecimalSpinBox::readable() const
{
    const std::optional<double> value = read_decimal(number_part(text()));
    return value && *value >= minimum() && *value <= maximum();
}

void DecimalSpinBox::say_unreadable() { show_refusal(this, refusal(number_part(text()))); }

QValidator::State DecimalSpinBox::validate(QString& text, int&) const
{
    const QString number = number_part(text);
    const std::optional<double> value = read_decimal(number);
    if (value && *value >= minimum() && *value <= maximum())
        return QValidator::Acceptable;
    // Said as soon as it is typed, and left in the box to be mended: a
    // keystroke refused without a word would turn "1.234,5" into 1.2345.
    if (!on_the_way(number))
        show_refusal(const_cast<DecimalSpinBox*>(this), refusal(number));
    return QValidator::Intermediate;
}

double DecimalSpinBox::valueFromText(const QString& text) const
{
    return read_decimal(number_part(text)).value_or(value());
}

void DecimalSpinBox::fixup(QString&) const { }

void DecimalSpinBox::focusOutEvent(QFocusEvent* event)
{
    if (readable() || number_part(text()).isEmpty()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    // Qt's box would put the previous value back in silence: the text stays,
    // the value with it, and the box says why.
    say_unreadable();
    QCoreApplication::sendEvent(lineEdit(), event);
    QWidget::focusOutEvent(event);
}

void DecimalSpinBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !readable()) {
        // Kept from the dialog's default button, which would take the old value.
        say_unreadable();
        event->accept();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}
