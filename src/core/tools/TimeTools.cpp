/*
 * Converts date texts and QDateTime values to seconds since the epoch, and durations to and from a
 * day:hour:minute:second text. The date parsers match a text against a pattern, check the fields
 * through QDate and QTime, let Qt apply the time zone and add the fraction separately. Text that
 * does not fit usually raises std::invalid_argument, but some inputs yield a fallback value
 * instead, so callers cannot rely on an exception alone.
 */
#include "core/tools/TimeTools.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& text, const char* layout)
{
    throw std::invalid_argument(
        QStringLiteral("time data '%1' does not match format '%2'").arg(text, QLatin1String(layout)).toStdString());
}

// Microseconds from a fraction text of up to six digits ("5" is half a second).
int microseconds(const QString& fraction) { return fraction.isEmpty() ? 0 : fraction.leftJustified(6, '0').toInt(); }

double local_timestamp(const QString& text, const char* layout, int year, int month, int day, int hour = 0,
    int minute = 0, int second = 0, int micro = 0)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // Patterns only check digits; this catches values such as 31/02 or hour 24.
    if (!date.isValid() || !time.isValid())
        fail(text, layout);
    const QDateTime local(date, time, Qt::LocalTime);
    // QTime holds milliseconds at best, so the microseconds are added after the conversion. No
    // fraction went into local, so the integer division loses nothing.
    return double(local.toMSecsSinceEpoch() / 1000) + micro / 1e6;
}

// Two-digit years by the POSIX rule: 69–99 are 19xx, 00–68 are 20xx.
int posix_year(int yy) { return yy >= 69 ? 1900 + yy : 2000 + yy; }

}

double timestamp(const QDateTime& local) { return local.toMSecsSinceEpoch() / 1000.0; }

QString date_time_iso(const QDateTime& local)
{
    QString text = local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The fraction appears only when it is not zero, and with six digits: 250 ms gives ".250000".
    if (const int ms = local.time().msec())
        text += QStringLiteral(".%1").arg(ms * 1000, 6, 10, QLatin1Char('0'));
    return text;
}

double date_iso_to_timestamp(const QString& text)
{
    // The time may stop after the hours, minutes or seconds. One character of any kind may stand
    // between date and hour, and a fraction has three or six digits.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:.(\\d{2})(?::(\\d{2})(?::(\\d{2})(?:\\.(\\d{6}|\\d{3}))?)?)?)?"
                       "(?:([+-])(\\d{2}):(\\d{2}))?$"));
    const auto m = iso.match(text);
    if (!m.hasMatch())
        throw std::invalid_argument(QStringLiteral("Invalid isoformat string: '%1'").arg(text).toStdString());
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Groups that did not take part are empty and toInt() reads them as 0, so a date alone means
    // midnight.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        throw std::invalid_argument(QStringLiteral("Invalid isoformat string: '%1'").arg(text).toStdString());
    const double fraction = microseconds(m.captured(7)) / 1e6;
    // Without an offset the text is taken as local time.
    if (m.captured(8).isEmpty())
        return double(QDateTime(date, time, Qt::LocalTime).toMSecsSinceEpoch() / 1000) + fraction;
    const int sign = m.captured(8) == QLatin1String("-") ? -1 : 1;
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800 seconds.
    const int offset = sign * (m.captured(9).toInt() * 3600 + m.captured(10).toInt() * 60);
    return double(QDateTime(date, time, Qt::OffsetFromUTC, offset).toMSecsSinceEpoch() / 1000) + fraction;
}

double date_dmy_to_timestamp(const QString& text)
{
    static const QRegularExpression date_only(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})$"));
    static const QRegularExpression with_fraction(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2}):(\\d{1,2})\\.(\\d{1,6})$"));
    static const QRegularExpression with_minutes(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2})$"));
    static const QRegularExpression with_seconds(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{1,2})\\s+(\\d{1,2}):(\\d{1,2}):(\\d{1,2})$"));

    // The separators are counted to choose one layout before anything is matched, so an error can
    // quote the expected format. A single dot decides before the number of colons does.
    const int colons = text.count(QLatin1Char(':'));
    const QRegularExpression* layout = nullptr;
    const char* name = nullptr;
    if (colons == 0) {
        layout = &date_only;
        name = "%d/%m/%y";
    } else if (text.count(QLatin1Char('.')) == 1) {
        layout = &with_fraction;
        name = "%d/%m/%y %H:%M:%S.%f";
    } else if (colons == 1) {
        layout = &with_minutes;
        name = "%d/%m/%y %H:%M";
    } else if (colons == 2) {
        layout = &with_seconds;
        name = "%d/%m/%y %H:%M:%S";
    } else {
        // Reached with three or more colons, unless there is exactly one dot: the result is the
        // current time, not an error.
        return QDateTime::currentMSecsSinceEpoch() / 1000.0;
    }

    const auto m = layout->match(text);
    if (!m.hasMatch())
        fail(text, name);
    // Layouts without a time or fraction lack the later groups; these read as empty and count as
    // 0.
    auto field = [&](int i) { return m.captured(i).isEmpty() ? 0 : m.captured(i).toInt(); };
    return local_timestamp(text, name, posix_year(field(3)), field(2), field(1), field(4), field(5), field(6),
        microseconds(m.captured(7)));
}

qint64 old_tavelo_date_to_timestamp(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(':'));
    // A wrong number of fields yields 0, whereas a field that is not an integer throws below.
    if (fields.size() != 4)
        return 0;
    // "001:02:03:04" adds up to 86400 + 7200 + 180 + 4 = 93784 seconds.
    static const qint64 factors[4] = { 86400, 3600, 60, 1 };
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    qint64 total = 0;
    for (int i = 0; i < 4; ++i) {
        if (!integer.match(fields[i]).hasMatch())
            throw std::invalid_argument(
                QStringLiteral("invalid literal for int() with base 10: '%1'").arg(fields[i]).toStdString());
        total += fields[i].trimmed().toLongLong() * factors[i];
    }
    return total;
}

QString timestamp_to_old_tavelo_date(qint64 seconds)
{
    // Floor division keeps hours, minutes and seconds non-negative for negative durations.
    qint64 days = seconds / 86400;
    // In C++ the remainder takes the sign of the dividend: -1 gives day 0 and rest -1, corrected
    // to day -1 and rest 86399, that is 23:59:59.
    qint64 rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        days -= 1;
    }
    // The widths pad with blanks, which the replacement turns into zeros: 93784 ends as
    // "001:02:03:04".
    QString text
        = QStringLiteral("%1:%2:%3:%4").arg(days, 3).arg(rest / 3600, 2).arg((rest % 3600) / 60, 2).arg(rest % 60, 2);
    return text.replace(QLatin1Char(' '), QLatin1Char('0'));
}
