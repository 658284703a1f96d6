#pragma once

#include <QByteArray>
#include <QString>

// The solver reads its input by position and width, so every field of every
// file goes through these few forms.
namespace orva_format {

// The study name as the solver's file names use it.
QString base_name(const QString& study_name);
// "xx1" for node 1, "x12" for node 12, "1234" for node 1234.
QByteArray node_code(qint64 node_id);
// "Reach_001" for reach id 0: named after the id, so a file keeps its name
// when other reaches are disabled. std::runtime_error for an id that has no
// such name (negative, or the largest).
QString reach_stem(qint64 reach_id);
// The first line of every generated file; the geometry files take the
// comment character of the ST format.
QByteArray comment_line(const QString& full_path);

// The writing forms put the text at `at` and return its end; `at` must have
// room for `max_number` characters per number. The big geometry files are
// written this way, straight into one buffer.
constexpr int max_number = 400;
char* put_plain(char* at, double value, int width = 0);
char* put_fixed(char* at, double value, int decimals, int width = 0, bool left = false, bool cut = false);
char* put_right(char* at, qint64 value, int width);

// The shortest text that reads back as the same number, at least one
// decimal, exponent form below 1e-4 and from 1e16 ("1e-05", "1.5e+16").
void append_plain(QByteArray& out, double value, int width = 0);
QByteArray plain(double value);
// Rounded to `decimals`, padded to `width`; never cut unless `cut`.
void append_fixed(QByteArray& out, double value, int decimals, int width = 0, bool left = false, bool cut = false);
QByteArray fixed(double value, int decimals, int width = 0);
// The double that the fixed text of `decimals` decimals reads back as.
double rounded(double value, int decimals);
// A value that is no number (a damaged cell reads as NaN) or infinite
// would reach the solver as a number: the export stops, naming where it is,
// `row` counted from 1 as the user counts.
bool is_number(double value);
[[noreturn]] void no_number(const QString& series, qint64 row, const QString& column);
[[noreturn]] void no_number(const QString& owner, const QString& field);

// Padding only, never cutting.
void append_right(QByteArray& out, const QByteArray& text, int width);
void append_right(QByteArray& out, qint64 value, int width);
QByteArray right(const QByteArray& text, int width);
QByteArray right(qint64 value, int width);

}
