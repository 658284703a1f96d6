#pragma once

#include <QDateTime>
#include <QString>

// Times are seconds since 1970-01-01 00:00 UTC; dates without a zone are
// local time. Readers throw std::invalid_argument for a text they cannot read.

double timestamp(const QDateTime& local);
// "yyyy-MM-dd HH:mm:ss", with the microseconds when they are not zero.
QString date_time_iso(const QDateTime& local);
double date_iso_to_timestamp(const QString& text);
double date_dmy_to_timestamp(const QString& text);

// The solver's duration text "DDD:HH:MM:SS".
qint64 old_tavelo_date_to_timestamp(const QString& text);
QString timestamp_to_old_tavelo_date(qint64 seconds);
