#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

// The text form of tables exchanged with spreadsheets through the clipboard.

// One line per row ended by CR LF, cells separated by a tab; cells holding a
// tab, a double quote or a line end are quoted.
QString table_to_text(const QVector<QVariantList>& rows);

// A real in the shortest form that reads back to the same value, always with
// a decimal point or an exponent ("100.0", "0.1", "1e-05").
QString real_to_text(double value);

struct ParsedTable {
    QStringList header; // empty when the first record is not a header
    QVector<QStringList> rows;
};

// Reads text pasted from anywhere: the delimiter is guessed (tab, else
// semicolon, else space), quoted cells may hold delimiters and line ends, and
// the first record is a header when the columns below it vote so.
ParsedTable parse_table_text(const QString& text);
