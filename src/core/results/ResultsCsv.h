#pragma once

#include <QString>
#include <QStringList>

class Results;

// Writes into `directory` (made when missing), for each results reach in
// order, "reach_<name, blanks made '-'>.csv" listing its cross-sections
// ("reach_<name>_<reach id>.csv" when reaches share that name, logged), and
// for each cross-section "cs_<geometry id>.csv" with its Z and Q at every
// time of "timestamps". Comma separated, CR LF, fields quoted with '|'.
// Returns the files written; FileWriteError when one cannot be written.
QStringList export_results_csv(const Results& results, const QString& directory);
