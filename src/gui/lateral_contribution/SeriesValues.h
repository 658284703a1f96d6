#pragma once

#include "core/model/tools/ValueTable.h"
#include "core/tools/TableText.h"
#include "gui/series/SeriesModel.h"

#include <QString>
#include <QVariant>
#include <vector>

// The values of a two-column series (a lateral contribution, a boundary
// condition) as the user types, pastes and reads them.

// A real number; "nan", "inf" and overflowing texts are refused
// (std::invalid_argument) like any text that is no number.
QVariant to_finite_real(const QVariant& value);

// A typed or pasted cell in the column's type; a decimal comma reads as a
// point. Spreadsheets write dates "dd/mm/yyyy hh:mm[:ss]": those read as
// the same local time. Throws
// std::invalid_argument for what the column cannot take.
QVariant series_cell(const ValueTable& table, int column, const QString& text);

// A cell as the table shows it: reals with 4 decimals; times as durations
// "DDD:HH:MM:SS" in a study of the time system "time", else as local
// "yyyy-MM-dd HH:mm:ss".
QString series_display(const ValueTable& table, int column, const QVariant& value, bool durations);

// The rows of a pasted table that convert, in order. A header that does not
// name both of the table's column keys (a spreadsheet's own titles) places
// nothing: the first two cells are taken. Each line that does not convert
// is counted with the first one's reason.
Pasted<ValueTable::Row> series_rows(const ValueTable& table, const ParsedTable& pasted);
