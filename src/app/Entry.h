#pragma once

#include <QStringList>

class Config;

// The program's start: banner, help, script dispatch and the graphical
// interface. Returns the process status.
int tavelo_main(const QStringList& args, int argc, char** argv);

void print_banner();
void usage(const QString& argv0);
