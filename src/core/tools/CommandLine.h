#pragma once

#include <QString>
#include <QStringList>

// Splits a configured command line into words. Quotes group words; a quote
// inside a word opens a nested quoted part that keeps its quotes; a
// backslash escapes the next separator and stays in the word.
QStringList parse_command_line(const QString& command_line);
