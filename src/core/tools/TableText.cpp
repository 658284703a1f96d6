/*
 * Converts tables to tab-separated text and parses such text back into a header and rows. On the
 * way out each value becomes text, is quoted if it holds a separator, quote or line break, and is
 * joined into CRLF-ended records. On the way in one delimiter is chosen for the whole text, a
 * character-by-character scan splits it into records, and a vote among the columns decides whether
 * the first record is a header. Parsed cells stay text; numbers are recognised only for that vote.
 */
#include "core/tools/TableText.h"

#include "core/tools/DecimalText.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <optional>
#include <variant>

namespace {

QString quoted_cell(const QString& text)
{
    if (!text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\r'))
        && !text.contains(QLatin1Char('\n')))
        return text;
    // Inner quotes are doubled before the outer pair is added, so a"b becomes "a""b", which
    // split_records undoes.
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString cell_text(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // The stored type picks the form: a double 3 is written "3.0" and an int 3 is written "3". A
    // float is widened first, so 0.1f shows its double digits, 0.10000000149011612.
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return real_to_text(value.toDouble());
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return QString::number(value.toULongLong());
    default:
        return value.toString();
    }
}

bool reads_as_integer(const QString& text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return integer.match(text).hasMatch();
}

// Either decimal mark: a column of French numbers is a column of numbers.
bool reads_as_real(const QString& text) { return read_decimal(text).has_value(); }

// A column's kind: integer, real, or text of a given length.
enum class Numeric { Integer, Real };
using Kind = std::variant<Numeric, int>;

// Integer is tried first because a text like "12" also reads as a real. Any other cell is known
// only by its length, so "AB" and "CD" are of the same kind, and an empty cell is text of length
// 0.
Kind kind_of(const QString& cell)
{
    if (reads_as_integer(cell))
        return Numeric::Integer;
    if (reads_as_real(cell))
        return Numeric::Real;
    return static_cast<int>(cell.size());
}

}

QString real_to_text(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    // The shortest exact digits come in scientific form: "d.ddde±XX".
    const QString sci = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const int e_pos = sci.indexOf(QLatin1Char('e'));
    const int exponent = sci.mid(e_pos + 1).toInt();
    QString mantissa = sci.left(e_pos);
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    // The digits without their point, together with the exponent, are all the layouts below need:
    // 12.25 arrives as "1.225e+01" and gives "1225" and 1.
    const QString digits = QString(mantissa).remove(QLatin1Char('.'));
    const QString sign = negative ? QStringLiteral("-") : QString();

    // Same limits as put_decimal_text. The exponent is padded to two digits, as in "1e-05".
    if (exponent < -4 || exponent >= 16) {
        QString text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        const QString exp_digits = QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        return sign + text + QLatin1Char('e') + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+')) + exp_digits;
    }
    // 0.0025 has digits "25" and exponent -3, so two zeros go between the point and the digits.
    if (exponent < 0)
        return sign + QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    const int int_len = exponent + 1;
    // Too few digits to reach the point: 350 has "35" for three places, so one zero is added
    // before ".0".
    if (digits.size() <= int_len)
        return sign + digits + QString(int_len - digits.size(), QLatin1Char('0')) + QStringLiteral(".0");
    return sign + digits.left(int_len) + QLatin1Char('.') + digits.mid(int_len);
}

QString table_to_text(const QVector<QVariantList>& rows)
{
    QString text;
    for (const QVariantList& row : rows) {
        QStringList cells;
        cells.reserve(row.size());
        for (const QVariant& value : row)
            cells << quoted_cell(cell_text(value));
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return text;
}

// Splits text into records with a small state machine: inside quotes, delimiters and line breaks
// are content; outside, they end a cell or a record. Records may differ in length.
static QVector<QStringList> split_records(const QString& text, QChar delimiter)
{
    QVector<QStringList> records;
    QStringList record;
    QString cell;
    bool in_cell = false; // something was read since the last record end
    bool quoted = false;
    // Lets a quote open a quoted part only at the start of a cell, so the mark in 5" stays as it
    // is.
    bool cell_started = false;

    auto end_cell = [&] {
        record << cell;
        cell.clear();
        cell_started = false;
    };
    auto end_record = [&] {
        // After a trailing delimiter in_cell is still true, so the empty last cell is kept. A
        // blank line has read nothing and gives a record without cells.
        if (in_cell)
            end_cell();
        records << record;
        record.clear();
        in_cell = false;
    };

    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one literal quote; the second is skipped so that it
                // does not close the cell.
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF is one line end; without the skip, its "\n" would add an empty record.
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            end_record();
            continue;
        }
        in_cell = true;
        // Adjacent delimiters are not merged: with a space delimiter, two spaces in a row give an
        // empty cell.
        if (c == delimiter) {
            end_cell();
        } else if (c == QLatin1Char('"') && !cell_started) {
            quoted = true;
            cell_started = true;
        } else {
            cell += c;
            cell_started = true;
        }
    }
    // Text without a final line end still yields its last record, even with a quote left open.
    // After a final line end nothing is pending, so no extra record appears.
    if (in_cell || quoted)
        end_record();
    return records;
}

// Each column whose examined cells agree in kind votes for a header if its first cell differs from
// them, and against if it matches. A tie means no header.
static bool first_record_is_header(const QVector<QStringList>& records)
{
    if (records.isEmpty())
        return false;
    const QStringList& header = records.first();
    const int columns = header.size();
    // Per column: no kind yet, a kind, or removed from the vote.
    QVector<std::optional<Kind>> kinds(columns);
    QVector<bool> voting(columns, true);

    // At most 21 records after the first are examined, which bounds the work on a long table.
    const int examined = std::min<int>(records.size() - 1, 21);
    for (int r = 1; r <= examined; ++r) {
        const QStringList& row = records[r];
        // A record of another width cannot be matched to the header's columns, so it has no say.
        if (row.size() != columns)
            continue;
        for (int c = 0; c < columns; ++c) {
            if (!voting[c])
                continue;
            const Kind kind = kind_of(row[c]);
            if (!kinds[c])
                kinds[c] = kind;
            else if (*kinds[c] != kind)
                voting[c] = false;
        }
    }

    int votes = 0;
    for (int c = 0; c < columns; ++c) {
        if (!voting[c])
            continue;
        // No record could be compared, so nothing speaks against a header; a lone record with
        // cells is therefore taken as one.
        if (!kinds[c]) {
            ++votes;
        } else if (const int* length = std::get_if<int>(&*kinds[c])) {
            // Cells "AB" and "CD" under "Code" vote for a header, as 4 differs from 2.
            votes += header[c].size() != *length ? 1 : -1;
        } else {
            const bool fits = std::get<Numeric>(*kinds[c]) == Numeric::Integer ? reads_as_integer(header[c])
                                                                               : reads_as_real(header[c]);
            votes += fits ? -1 : 1;
        }
    }
    return votes > 0;
}

ParsedTable parse_table_text(const QString& text)
{
    // A tab anywhere wins over a semicolon, and a space is the last resort. A comma never
    // separates cells, so "1,5" stays whole.
    QChar delimiter = QLatin1Char(' ');
    if (text.contains(QLatin1Char('\t')))
        delimiter = QLatin1Char('\t');
    else if (text.contains(QLatin1Char(';')))
        delimiter = QLatin1Char(';');

    QVector<QStringList> records = split_records(text, delimiter);
    ParsedTable table;
    if (first_record_is_header(records))
        table.header = records.takeFirst();
    table.rows = std::move(records);
    return table;
}
