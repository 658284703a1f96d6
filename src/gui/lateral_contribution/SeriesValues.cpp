/*
 * Turns the cells of a two-column series from text into stored values and back into the text
 * shown. A single cell goes through series_cell, which applies the converter the table gives for
 * its column; series_display goes the other way. series_rows takes a whole paste: it finds which
 * pasted cells feed the two columns, tries the quick LocalClock for dates, falls back on
 * series_cell, and turns an exception into one skipped line. A time column is known by its
 * converter, to_time_value, not by its key.
 */
#include "gui/lateral_contribution/SeriesValues.h"

#include "core/tools/DecimalText.h"
#include "core/tools/Logger.h"
#include "core/tools/TimeTools.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Only floating-point results are tested, so a text or a whole number passes; `text` serves the
// message alone.
void refuse_non_finite(const QVariant& value, const QString& text)
{
    if ((value.userType() == QMetaType::Double || value.userType() == QMetaType::Float)
        && !std::isfinite(value.toDouble()))
        throw std::invalid_argument(
            QCoreApplication::translate("Table", "“%1” is not a finite number").arg(text).toStdString());
}

// "31/12/2024 23:00" as "2024-12-31 23:00:00"; other texts unchanged.
QString four_digit_year_date(const QString& text)
{
    // The time is optional, but the year needs four digits: “31/12/24” does not match and reaches
    // the column's converter as typed.
    static const QRegularExpression dmy(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = dmy.match(text);
    if (!m.hasMatch())
        return text;
    // A group that did not match is empty and becomes “00”, and a single digit is padded:
    // “1/2/2024” gives “2024-02-01 00:00:00”.
    const auto two = [&](int i) {
        return m.captured(i).isEmpty() ? QStringLiteral("00") : m.captured(i).rightJustified(2, QLatin1Char('0'));
    };
    return QStringLiteral("%1-%2-%3 %4:%5:%6").arg(m.captured(3), two(2), two(1), two(4), two(5), two(6));
}

bool is_time_column(const ValueTable& table, int column) { return table.get_type_column(column) == &to_time_value; }

// Local wall times of a pasted series as timestamps. Each conversion by Qt
// asks the C library for the zone, which reads the zone file again: 100,000
// dates would spend most of a paste there. The offset is asked once per
// distinct hour; zones change their offset on whole hours.
class LocalClock {
public:
    // A date "yyyy-mm-dd hh:mm[:ss]" or "dd/mm/yyyy hh:mm[:ss]"; none for
    // any other text, left to the column's own conversion.
    std::optional<double> timestamp(const QString& text)
    {
        // Both patterns need a time: a date alone matches neither and goes through series_cell.
        static const QRegularExpression iso(
            QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?$"));
        static const QRegularExpression dmy(
            QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
        QRegularExpressionMatch m = iso.match(text);
        int year = 1, month = 2, day = 3;
        if (!m.hasMatch()) {
            m = dmy.match(text);
            if (!m.hasMatch())
                return std::nullopt;
            // The day-first pattern captures the day as group 1 and the year as group 3; swapping
            // the two indices lets the lines below serve both forms.
            std::swap(year, day);
        }
        const QDate date(m.captured(year).toInt(), m.captured(month).toInt(), m.captured(day).toInt());
        const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!date.isValid() || !time.isValid())
            return std::nullopt;
        // Hours counted on through the days, so one key stands for one local hour: 2024-01-01
        // 05:00 is 2460311 * 24 + 5 = 59047469.
        const qint64 hour = date.toJulianDay() * 24 + time.hour();
        auto offset = _offsets.constFind(hour);
        if (offset == _offsets.constEnd()) {
            const QTime start(time.hour(), 0);
            offset = _offsets.insert(hour,
                QDateTime(date, start, Qt::LocalTime).toSecsSinceEpoch()
                    - QDateTime(date, start, Qt::UTC).toSecsSinceEpoch());
        }
        // The time is read as if it were UTC, then shifted: one hour east of UTC, noon has an
        // offset of -3600 and gets the timestamp of 11:00 UTC.
        return double(QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() + *offset);
    }

private:
    QHash<qint64, qint64> _offsets;
};

}

QVariant to_finite_real(const QVariant& value)
{
    const double real = decimal_value(value.toString());
    if (!std::isfinite(real))
        throw std::invalid_argument(
            QCoreApplication::translate("Table", "“%1” is not a finite number").arg(value.toString()).toStdString());
    return real;
}

QVariant series_cell(const ValueTable& table, int column, const QString& text)
{
    // A column without a converter is refused here, before the null pointer could be called.
    const ValueTable::Conversion convert = table.get_type_column(column);
    if (!convert)
        throw std::invalid_argument("no column " + std::to_string(column));
    const QString cell = text.trimmed();
    const QVariant value = convert(is_time_column(table, column) ? four_digit_year_date(cell) : cell);
    refuse_non_finite(value, text);
    return value;
}

QString series_display(const ValueTable& table, int column, const QVariant& value, bool durations)
{
    if (is_time_column(table, column)) {
        if (durations)
            return timestamp_to_old_tavelo_date(qint64(std::floor(value.toDouble())));
        // Rounded to the millisecond first: 12.9999 becomes 13000 ms and shows second 13, where
        // cutting would show 12.
        return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(value.toDouble() * 1000.0)), Qt::LocalTime)
            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (table.get_type_column(column) == &to_float_value)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString();
}

Pasted<ValueTable::Row> series_rows(const ValueTable& table, const ParsedTable& pasted)
{
    const QStringList keys = table.header();
    Pasted<ValueTable::Row> result;
    const PastedLines lines = pasted_lines(pasted, result.skipped);
    QStringList header;
    for (const QString& cell : lines.header)
        header << cell.trimmed();
    // A header that names both columns places them; any other header (its
    // cells are no numbers, whatever they say) is only skipped, and the
    // columns are read in order: a column it does not name is never left
    // at the model's zeros.
    const bool named = keys.size() >= 2 && header.contains(keys[0]) && header.contains(keys[1]);
    const ValueTable::Row defaults = table.default_row();
    int source[2] = { 0, 1 };
    // lastIndexOf takes the rightmost of two equal titles; a header with a foreign title before
    // the two keys gives the indices 1 and 2.
    if (named)
        for (int column = 0; column < 2; ++column)
            source[column] = header.lastIndexOf(keys.value(column));

    LocalClock clock;
    result.rows.reserve(size_t(lines.records.size()));
    for (const auto& [line, cells] : lines.records) {
        try {
            // Without a named header, cells 0 and 1 are both needed; further cells of a longer
            // line are ignored.
            if (!named && cells.size() < 2)
                throw std::invalid_argument(
                    QCoreApplication::translate("Series", "one cell where two are needed").toStdString());
            ValueTable::Row row = defaults;
            for (int column = 0; column < 2; ++column) {
                if (source[column] >= cells.size())
                    throw std::invalid_argument(QCoreApplication::translate("Series", "no cell for the column “%1”")
                                                    .arg(keys.value(column))
                                                    .toStdString());
                const QString& text = cells[source[column]];
                // A date that LocalClock does not take, such as an impossible day, gets its value
                // or its refusal from series_cell.
                const std::optional<double> date
                    = is_time_column(table, column) ? clock.timestamp(text.trimmed()) : std::nullopt;
                (column == 0 ? row.first : row.second) = date ? QVariant(*date) : series_cell(table, column, text);
            }
            result.rows.push_back(std::move(row));
        } catch (const std::exception& error) {
            // The error ends this line alone, and its half-filled row is dropped.
            result.skipped.add(line, cells, QString::fromUtf8(error.what()));
        }
    }
    if (result.skipped.count)
        logger::info(QStringLiteral("Paste: %1 of %2 lines skipped, the first %3")
                         .arg(QString::number(result.skipped.count), QString::number(lines.records.size()),
                             result.skipped.first));
    return result;
}
