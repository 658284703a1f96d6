#pragma once

#include <QString>
#include <QStringList>

class Results;

// Writes into `directory` (made when missing), for each results reach in
// order, "reach_<name>.csv" listing its cross-sections ("reach_<name>_<reach
// id>.csv" when reaches share that name, logged), and in the folder
// "<name>" one file per cross-section, "<section name>.csv" ("KP_<kp>.csv"
// when it has none, "_2", "_3" for a name met again), with its Z and Q at
// every time of "timestamps". Names go through safe_file_name; the reach
// file names its cross-sections' files relative to `directory`. Comma
// separated, CR LF, fields quoted with '|'. Returns the files written;
// FileWriteError when one cannot be written.
QStringList export_results_csv(const Results& results, const QString& directory);
